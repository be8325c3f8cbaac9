// Where the steps fault, with which kind, and that a faulting step stores
// nothing.  Every row starts from one complete, fault-free run record and
// changes only what its case needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AirSupply.h"
#include "Checked.h"
#include "CoreFixtures.h"
#include "MeasuredEfficiency.h"
#include "Onda.h"

namespace korvan {
namespace {

using Step = std::function<void(Global_Var&)>;

Global_Var completeRecord()
{
    Global_Var g = test::typicalConditions();
    g.qs = 5.0 / 3600, g.D = 0.5, g.z = 1.5;
    calcL(g);
    calcaw(g);
    calckL(g);
    calcCsFromDepth(g);
    calcnsFromCs(g);
    g.Q = 1000.0 / 3600, g.NSat = 2, g.areq = 8, g.ns = 0.8;
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    calcDSat(g, CaseFlow::Common);
    calcawCases(g);
    calckLCases(g);
    calcCsFromDepthCases(g);
    calcnsFromCsCases(g);
    calcrCases(g);
    calcqsCases(g);
    calcpm(g);
    correctVp(g, 60);
    g.DOm = 12;
    calcap(g);
    return g;
}

struct FaultCase {
    const char* name;
    Step setup;
    Step step;
    FpFault kind;
};

class StepFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StepFault, FaultsAndStoresNothing)
{
    const FaultCase& c = GetParam();
    Global_Var g = completeRecord();
    c.setup(g);
    const Global_Var before = g;
    try {
        c.step(g);
        FAIL() << "no fault";
    } catch (const FloatFault& f) {
        EXPECT_EQ(f.kind(), c.kind);
    }
    EXPECT_TRUE(test::sameRecord(g, before));
}

constexpr FpFault kInvalid = FpFault::InvalidOperation;
constexpr FpFault kDivision = FpFault::DivisionByZero;
constexpr FpFault kOverflow = FpFault::Overflow;
constexpr double k2p60 = 0x1p60;

// The case of measured readings that drive a trial's gas composition to an
// exact zero denominator: a first trial of exactly 2^60 (where 0.01 is below
// half the spacing of extended numbers).
void trialAt2p60(Global_Var& g)
{
    g.CaOeq = k2p60;
}

const FaultCase kCases[] = {
    // Solubility.
    {"calcCaeq_TK0", [](Global_Var& g) { g.TK = 0; }, calcCaeq, kDivision},
    {"calcCaeq_HO0", [](Global_Var& g) { g.HO = 0; }, calcCaeq, kDivision},
    {"calcCaeq_HN0", [](Global_Var& g) { g.HN = 0; }, calcCaeq, kDivision},
    {"calcCa_HO0", [](Global_Var& g) { g.HO = 0; }, calcCa, kDivision},
    {"calcys_NoPressures", [](Global_Var& g) { g.Pa = 0, g.Psabs = 0; }, calcys, kInvalid},
    {"calcys_Psabs0", [](Global_Var& g) { g.Psabs = 0; }, calcys, kDivision},
    {"calcCseq_TK0", [](Global_Var& g) { g.TK = 0; }, calcCseq, kDivision},
    // Water properties: the viscosity cubic has a root a little above 64 °C.
    {"calcDT_vis0", [](Global_Var& g) { g.vis = 0; }, calcDT, kDivision},
    {"calckL_Above64C",
     [](Global_Var& g) {
         g.TC = 70;
         calcvis(g);
         calcDT(g);
     },
     calckL, kInvalid},
    // The bed.
    {"calcL_D0", [](Global_Var& g) { g.D = 0; }, calcL, kDivision},
    {"calcL_D0_qs0", [](Global_Var& g) { g.D = 0, g.qs = 0; }, calcL, kInvalid},
    {"calcaw_L0", [](Global_Var& g) { g.L = 0; }, calcaw, kDivision},
    {"calcaw_a0", [](Global_Var& g) { g.a = 0; }, calcaw, kDivision},
    {"calcaw_sigc0", [](Global_Var& g) { g.sigc = 0; }, calcaw, kDivision},
    {"calcaw_LNegative", [](Global_Var& g) { g.L = -1; }, calcaw, kInvalid},
    {"calcaw_sigcNegative", [](Global_Var& g) { g.sigc = -0.033; }, calcaw, kInvalid},
    {"calckL_dp0", [](Global_Var& g) { g.dp = 0; }, calckL, kDivision},
    {"calckL_dpNegative", [](Global_Var& g) { g.dp = -0.025; }, calckL, kInvalid},
    {"calcCsFromDepth_VeryDeep", [](Global_Var& g) { g.z = 1e9; }, calcCsFromDepth, kOverflow},
    {"calcns_NoRisePossible", [](Global_Var& g) { g.Cseq = g.Ca; }, calcnsFromCs, kDivision},
    {"calcDSat_Case2Loading0", [](Global_Var& g) { g.L2 = 0; }, [](Global_Var& g) { calcDSat(g, CaseFlow::Common); },
     kDivision},
    {"calcDSat_FlowNegative", [](Global_Var& g) { g.qs = -0.01; },
     [](Global_Var& g) { calcDSat(g, CaseFlow::Common); }, kInvalid},
    {"calcLCases_Case3Diameter0", [](Global_Var& g) { g.DSat3 = 0; },
     [](Global_Var& g) { calcLCases(g, CaseFlow::PerCase); }, kDivision},
    {"calcawCases_Case3Loading0", [](Global_Var& g) { g.L3 = 0; }, calcawCases, kDivision},
    {"calckLCases_dp0", [](Global_Var& g) { g.dp = 0; }, calckLCases, kDivision},
    {"calcz_Efficiency100",
     [](Global_Var& g) {
         g.ns = 1;
         calcCsFromEfficiency(g);
     },
     calcz, kDivision},
    {"calcz_EfficiencyAbove100",
     [](Global_Var& g) {
         g.ns = 1.1;
         calcCsFromEfficiency(g);
     },
     calcz, kInvalid},
    // Air supply and recycle.
    {"calcasup_RecMinus100", [](Global_Var& g) { g.Rec = -1; }, calcasup, kDivision},
    {"calcr_EffluentAtAtmosphericSaturation", [](Global_Var& g) { g.Cs = g.Caeq; }, calcr, kDivision},
    {"calcr_SaturatedRawWater", [](Global_Var& g) { g.fQ = 1, g.Cs = g.Caeq; }, calcr, kDivision},
    {"calcr_Efficiency0",
     [](Global_Var& g) {
         g.ns = 0;
         calcCsFromEfficiency(g);
     },
     calcr, kDivision},
    {"calcr_BlendTestAtRecMinus1",
     // Step 2 gives (0.5 * 8 + 6) / (13 - 23) = -1, and the test divides by
     // 1 + Rec.
     [](Global_Var& g) { g.fQ = 0.5, g.CaOeq = 8, g.areq = 6, g.Caeq = 23, g.Cs = 13, g.CsO = 12; }, calcr,
     kDivision},
    {"calcrCases_Case2AtSaturation", [](Global_Var& g) { g.Cs2 = g.Caeq; }, calcrCases, kDivision},
    {"calcqs_NSat0", [](Global_Var& g) { g.NSat = 0; }, calcqs, kDivision},
    {"calcqsCases_NSat0", [](Global_Var& g) { g.NSat = 0; }, calcqsCases, kDivision},
    {"calcVreq_Pa0", [](Global_Var& g) { g.Pa = 0; }, calcVreq, kDivision},
    // Measurements.
    {"correctVp_Pa0", [](Global_Var& g) { g.Pa = 0; }, [](Global_Var& g) { correctVp(g, 60); }, kDivision},
    {"correctVp_Pa0_pw0", [](Global_Var& g) { g.Pa = 0, g.pw = 0; }, [](Global_Var& g) { correctVp(g, 60); },
     kInvalid},
    {"typedVolume_Pa0", [](Global_Var& g) { g.Pa = 0; }, [](Global_Var& g) { (void)typedVolume(g); }, kDivision},
    {"calcap_TK0", [](Global_Var& g) { g.TK = 0; }, calcap, kDivision},
    {"calcnsMeasured_NoOxygenRise", [](Global_Var& g) { g.CsOeq = g.CaO; },
     [](Global_Var& g) { (void)calcnsMeasured(g); }, kDivision},
    {"calcnsMeasured_NoMolesCameOut",
     // DOm equal to the trial and no precipitated air: 0 / 0 in the
     // oxygen share.
     [](Global_Var& g) {
         trialAt2p60(g);
         g.DOm = k2p60, g.ap = 0;
     },
     [](Global_Var& g) { (void)calcnsMeasured(g); }, kInvalid},
    {"calcnsMeasured_NoNitrogenCameOut",
     // A trial efficiency of exactly 0.5 and equal nitrogen solubilities
     // leave CsN = Crem = 16, so the gas is all oxygen: 1 / (1 - ymO).
     [](Global_Var& g) {
         trialAt2p60(g);
         g.CaO = 0, g.CsOeq = 2 * k2p60, g.CsNeq = 16, g.CaNeq = 16, g.ap = k2p60, g.DOm = 0;
     },
     [](Global_Var& g) { (void)calcnsMeasured(g); }, kDivision},
};

INSTANTIATE_TEST_SUITE_P(Steps, StepFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvan
