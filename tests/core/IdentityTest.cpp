// The identities and limits the models must keep, whatever the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "AirSupply.h"
#include "Checked.h"
#include "CoreFixtures.h"
#include "MeasuredEfficiency.h"
#include "Onda.h"
#include "SearchReference.h"

namespace korvan {
namespace {

using test::near;

Global_Var conditions(double TC, double Pa, double Psg, double fr)
{
    Global_Var g;
    g.TC = TC, g.Pa = Pa, g.Psg = Psg, g.fr = fr;
    runAirSolubility(g);
    return g;
}

TEST(SolubilityIdentity, SaturatedInletHoldsTheAtmosphericSolubility)
{
    const Global_Var g = conditions(12.5, 95, 450, 1);
    EXPECT_EQ(g.CaO, g.CaOeq);
    EXPECT_EQ(g.Ca, g.Caeq);
}

TEST(SolubilityIdentity, NoGaugePressureHoldsPlainAir)
{
    for (double TC : {0.0, 20.0, 45.0}) {
        const Global_Var g = conditions(TC, 101.3, 0, 1);
        EXPECT_NEAR(g.ysO, 0.209, 1e-15);
        EXPECT_PRED3(near, g.Cseq, g.Caeq, 1e-14);
    }
}

// The oxygen and nitrogen that the recycle takes up stand in the molar ratio
// of the air fed, 0.209 : 0.791, for any accepted conditions.
TEST(SolubilityIdentity, MolarUptakeRatioOfAir)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> TC(0, 99.9), Pa(60, 110), Psg(1, 1000), fr(0.01, 1);
    for (int i = 0; i < 500; ++i) {
        const Global_Var g = conditions(TC(random), Pa(random), Psg(random), fr(random));
        const double oxygen = (g.CsOeq - g.CaO) / 32, nitrogen = (g.CsNeq - g.CaNeq) / 28;
        EXPECT_PRED3(near, oxygen * 0.791, nitrogen * 0.209, 1e-12)
            << "TC " << g.TC << " Pa " << g.Pa << " Psg " << g.Psg << " fr " << g.fr;
    }
}

TEST(WaterIdentity, ZeroCelsiusGivesTheConstantTerms)
{
    Global_Var g = conditions(0, 101.3, 500, 0.9);
    runWaterProperties(g);
    EXPECT_EQ(g.rho, 999.84);
    EXPECT_EQ(g.vis, 0.001787);
    EXPECT_EQ(g.sig, 0.075583);
}

TEST(WaterIdentity, DiffusivityNearButNotAtItsReference)
{
    Global_Var g = conditions(25, 101.3, 500, 0.9);
    runWaterProperties(g);
    EXPECT_NE(g.DTO, 2.5e-9);
    EXPECT_NEAR(g.DTO, 2.5e-9, 0.05e-9);
    // Above the root of the viscosity cubic (a little over 64 °C) the
    // viscosity and so the diffusivities turn negative.
    g = conditions(70, 101.3, 500, 0.9);
    runWaterProperties(g);
    EXPECT_LT(g.vis, 0);
    EXPECT_LT(g.DTO, 0);
    EXPECT_LT(g.DTN, 0);
}

// The analysis saturator of the reference values: 5 m3/h, 0.5 m, 1500 mm.
Global_Var predicted(double z)
{
    Global_Var g = test::typicalConditions();
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = z;
    calcL(g);
    calcaw(g);
    calckL(g);
    calcCsFromDepth(g);
    calcnsFromCs(g);
    return g;
}

TEST(OndaIdentity, NoPackingChangesNothing)
{
    const Global_Var g = predicted(0);
    EXPECT_EQ(g.CsO, g.CaO);
    EXPECT_EQ(g.CsN, g.CaNeq);
    EXPECT_EQ(g.Cs, g.Ca);
    EXPECT_EQ(g.ns, 0);

    Global_Var d = test::typicalConditions();
    d.z = 0;
    d.L1 = 5, d.L2 = 25, d.L3 = 60;
    calcawCases(d);
    calckLCases(d);
    calcCsFromDepthCases(d);
    calcnsFromCsCases(d);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.*cases::Cs[i], d.Ca);
        EXPECT_EQ(d.*cases::ns[i], 0);
    }
}

TEST(OndaIdentity, DeepBedApproachesSaturationNeverBeyond)
{
    double previous = 0;
    for (double z : {0.5, 1.5, 5.0, 15.0, 50.0, 150.0}) {
        const Global_Var g = predicted(z);
        EXPECT_GE(g.ns, previous) << z;
        EXPECT_LE(g.ns, 1) << z;
        EXPECT_LE(g.CsO, g.CsOeq);
        EXPECT_LE(g.CsN, g.CsNeq);
        previous = g.ns;
    }
    EXPECT_GT(previous, 1 - 1e-12);
    EXPECT_GT(predicted(5).ns, predicted(1.5).ns);
}

TEST(OndaIdentity, LoadingFromTheDiameterItGave)
{
    for (CaseFlow flow : {CaseFlow::Common, CaseFlow::PerCase}) {
        Global_Var g = test::typicalConditions();
        g.qs = 0.0139;
        g.qs1 = 0.002, g.qs2 = 0.03, g.qs3 = 0.5;
        g.L1 = 7.5, g.L2 = 22, g.L3 = 61.25;
        calcDSat(g, flow);
        calcLCases(g, flow);
        EXPECT_PRED3(near, g.L1, 7.5, 1e-15);
        EXPECT_PRED3(near, g.L2, 22, 1e-15);
        EXPECT_PRED3(near, g.L3, 61.25, 1e-15);
    }
    // The analysis form with its own constant for pi/4 agrees with the
    // design form.
    Global_Var g = test::typicalConditions();
    g.qs = 0.0139;
    g.L1 = 7.5, g.L2 = 22, g.L3 = 61.25;
    calcDSat(g, CaseFlow::Common);
    g.D = g.DSat2;
    calcL(g);
    EXPECT_PRED3(near, g.L, 22, 1e-15);
}

TEST(OndaIdentity, EfficiencyFromItsOwnConcentrations)
{
    for (double ns : {0.0, 0.25, 0.8, 1.0, 1.2}) {
        Global_Var g = test::typicalConditions();
        g.ns = ns;
        calcCsFromEfficiency(g);
        calcnsFromCs(g);
        EXPECT_NEAR(g.ns, ns, 1e-15);
    }
}

TEST(OndaIdentity, DepthForAnEfficiency)
{
    double previous = -1;
    for (double ns : {0.0, 0.5, 0.9, 0.99, 0.999}) {
        Global_Var g = test::typicalConditions();
        g.ns = ns;
        g.L1 = g.L2 = g.L3 = 10;
        calcCsFromEfficiency(g);
        calcawCases(g);
        calckLCases(g);
        calcz(g);
        if (ns == 0) {
            EXPECT_EQ(g.z1, 0);
        }
        EXPECT_GT(g.z1, previous);
        previous = g.z1;
    }
    EXPECT_GT(previous, 5); // grows without bound towards 100 %
}

// The blend and recycle balances, at given concentrations.
struct Blend {
    double CaOeq = 8, CaNeq = 15, Caeq = 23, fQ = 0.5;
};

Global_Var blend(double Rec, double CsO, double CsN, double Cs)
{
    Global_Var g;
    const Blend b;
    g.CaOeq = b.CaOeq, g.CaNeq = b.CaNeq, g.Caeq = b.Caeq, g.fQ = b.fQ;
    g.Rec = Rec, g.CsO = CsO, g.CsN = CsN, g.Cs = Cs;
    return g;
}

TEST(AirSupplyIdentity, NoRecycleSuppliesNoAir)
{
    for (double fQ : {0.0, 0.5, 0.9, 1.0}) {
        Global_Var g = test::typicalConditions();
        g.ns = 0.8;
        calcCsFromEfficiency(g);
        g.Rec = 0;
        g.fQ = fQ;
        calcasup(g);
        EXPECT_EQ(g.asup, 0) << fQ;
    }
}

// Rec 1, CsO 12, fQ 0.5 and CaOeq 8 make the blend exactly 8.  The record's
// Caeq of 23 is deliberately not CaOeq + CaNeq, so that the two branches give
// different answers.
TEST(AirSupplyIdentity, BlendAtSaturationTakesTheOxygenBranch)
{
    Global_Var g = blend(1, 12, 19, 40);
    calcasup(g);
    EXPECT_EQ(g.asup, 1 * (40 - 23) + 8 * (0.5 - 1)); // not 1 * (19 - 15)
}

TEST(AirSupplyIdentity, RecycleAtSaturationTakesTheNitrogenBranch)
{
    // Step 2 gives ((1 - 0.5) * 8 + 6) / (33 - 23) = 1, whose blend is
    // (12 + 4) / 2 = 8: not above CaOeq, so areq / (CsN - CaNeq) = 6 / 3.
    Global_Var g = blend(0, 12, 18, 33);
    g.areq = 6;
    calcr(g);
    EXPECT_EQ(g.Rec, 2);
    // Just above saturation the oxygen branch stays.
    g = blend(0, 12.5, 18, 33);
    g.areq = 6;
    calcr(g);
    EXPECT_EQ(g.Rec, 1);
}

TEST(AirSupplyIdentity, SaturatedRawWaterSkipsTheOxygenTest)
{
    Global_Var g = blend(0, 5, 40, 45); // effluent oxygen below CaOeq
    g.fQ = 1;
    g.areq = 11;
    calcr(g);
    EXPECT_EQ(g.Rec, 11.0 / (45 - 23));
}

// Each case takes its own branch from its own concentrations, exactly as the
// single form would.
TEST(AirSupplyIdentity, CasesAreTheSingleFormCaseByCase)
{
    Global_Var g = blend(0.4, 0, 0, 0);
    g.areq = 6;
    const double effluent[3][3] = {{5, 30, 35}, {12, 18, 33}, {30, 90, 120}};
    for (int i = 0; i < 3; ++i) {
        g.*cases::CsO[i] = effluent[i][0];
        g.*cases::CsN[i] = effluent[i][1];
        g.*cases::Cs[i] = effluent[i][2];
    }
    calcasupCases(g);
    calcrCases(g);
    for (int i = 0; i < 3; ++i) {
        Global_Var single = blend(0.4, effluent[i][0], effluent[i][1], effluent[i][2]);
        single.areq = 6;
        calcasup(single);
        EXPECT_EQ(g.*cases::asup[i], single.asup) << i;
        calcr(single);
        EXPECT_EQ(g.*cases::r[i], single.Rec) << i;
    }
}

TEST(AirSupplyIdentity, AirRequirementAsVolume)
{
    Global_Var g;
    g.areq = 8;
    g.TK = 273.15;
    g.Pa = 101.3;
    calcVreq(g);
    EXPECT_PRED3(near, g.Vreq, 8 / 1.2929, 1e-15);
    const double atZero = g.Vreq;
    g.TK = 2 * 273.15;
    g.Pa = 101.3 / 2;
    calcVreq(g);
    EXPECT_PRED3(near, g.Vreq, 4 * atZero, 1e-15);
}

TEST(AirSupplyIdentity, FlowsPerSaturator)
{
    Global_Var g;
    g.Q = 1000.0 / 3600, g.Rec = 0.1, g.NSat = 2;
    g.r1 = 0.1, g.r2 = 0.2, g.r3 = 0.05;
    calcqs(g);
    calcqsCases(g);
    EXPECT_PRED3(near, g.qs, 100.0 / 3600 / 2, 1e-15);
    EXPECT_EQ(g.qs1, g.qs);
    EXPECT_PRED3(near, g.Qr2, 200.0 / 3600, 1e-15);
    EXPECT_PRED3(near, g.qs3, 50.0 / 3600 / 2, 1e-15);
}

// The measured search passes over runs of trials that cannot end it; it must
// still end exactly where the search that runs every trial ends: at the same
// trial, with the same outcome or fault, and every field of the record equal
// to the last bit.  The readings are generated: ordinary ones (mostly stops
// in the band), high DO readings (steps over the band, stops outside
// 0-100 %), no precipitated air (the bound; also at a low gauge pressure with
// the least DO, where no run of trials can be passed over), and two families built to fault
// in a late trial (no nitrogen comes out of the gas, or values near the end
// of the double range).
struct SearchRun {
    bool faulted = false;
    FpFault kind = FpFault::InvalidOperation;
    SearchOutcome outcome = SearchOutcome::NoStop;
};

template <class Search>
SearchRun runSearch(Global_Var& g, Search search)
{
    SearchRun r;
    try {
        r.outcome = search(g);
    } catch (const FloatFault& f) {
        r.faulted = true;
        r.kind = f.kind();
    }
    return r;
}

class GeneratedReadings {
public:
    explicit GeneratedReadings(unsigned seed) : m_random(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_random); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    // Accepted conditions, with the precipitated volume read (as typed) and
    // the DO reading stored.
    Global_Var reading(double typed, double DO)
    {
        Global_Var g;
        g.TC = uniform(0, 45), g.Pa = uniform(85, 105), g.Psg = uniform(20, 1000), g.fr = uniform(0.05, 1);
        runAirSolubility(g);
        calcpm(g);
        correctVp(g, typed);
        calcap(g);
        g.DOm = DO;
        // Whatever the record held before: the search must leave it alike.
        g.ns = uniform(0, 1), g.Cs = uniform(0, 100), g.CsO = uniform(0, 30), g.ymO = uniform(-1, 1);
        return g;
    }

    Global_Var ordinary()
    {
        Global_Var g = reading(uniform(0.5, 150), 0);
        g.DOm = g.CaOeq + uniform(0, 12);
        return g;
    }
    Global_Var highDO()
    {
        Global_Var g = reading(uniform(0, 60), 0);
        g.DOm = g.CaOeq * uniform(1.5, 12);
        return g;
    }
    Global_Var noAir() { return reading(0, uniform(0, 20)); }
    Global_Var noAirAtLowPressure() { return test::reference::withoutAirAtLowPressure(reading(0, 0), uniform(0.1, 1)); }
    // Equal, large nitrogen solubilities and no precipitated air: at the trial
    // that meets the DO reading no nitrogen comes out (0/0 or a division by
    // 1 - ymO = 0).
    Global_Var noNitrogenOut()
    {
        Global_Var g = reading(0, 0);
        g.CaNeq = g.CsNeq = std::ldexp(1.0, whole(36, 46));
        g.DOm = g.CaOeq + 0.01 * whole(1, 1500) + (whole(0, 1) ? 0 : uniform(-1e-9, 1e-9));
        return g;
    }
    // One input near the end of the double range: products and roundings
    // overflow in some trial, or the search runs on with huge values.
    Global_Var nearOverflow()
    {
        Global_Var g = ordinary();
        double* fields[] = {&g.CaNeq, &g.CsNeq, &g.ap, &g.DOm};
        *fields[whole(0, 3)] *= std::pow(10.0, uniform(290, 307)) * (whole(0, 1) ? 1 : -1);
        return g;
    }

private:
    std::mt19937_64 m_random;
};

TEST(MeasuredSearchIdentity, EndsWhereEveryTrialWouldEndIt)
{
    GeneratedReadings gen(20261220);
    using Make = Global_Var (GeneratedReadings::*)();
    const struct {
        const char* name;
        Make make;
        int count;
        bool sweep;
    } families[] = {
        {"ordinary", &GeneratedReadings::ordinary, 4000, false},
        {"ordinary, start swept", &GeneratedReadings::ordinary, 16 * 128, true},
        {"high DO", &GeneratedReadings::highDO, 2000, false},
        {"high DO, start swept", &GeneratedReadings::highDO, 16 * 128, true},
        {"no precipitated air", &GeneratedReadings::noAir, 150, false},
        {"no precipitated air, low pressure, least DO", &GeneratedReadings::noAirAtLowPressure, 60, false},
        {"no nitrogen out", &GeneratedReadings::noNitrogenOut, 1000, false},
        {"near overflow", &GeneratedReadings::nearOverflow, 600, false},
    };
    Global_Var swept;
    int band = 0, sign = 0, bound = 0, faults = 0, outOfRange = 0, total = 0;
    for (const auto& family : families) {
        for (int i = 0; i < family.count; ++i, ++total) {
            Global_Var start = (gen.*family.make)();
            // A few readings again and again with their trials started one
            // to 127 steps lower: the same stop then falls at every place of
            // a run of trials that the search may pass over.
            if (family.sweep && i % 128 != 0)
                start = swept, start.CaOeq -= 0.01 * (i % 128);
            else
                swept = start;
            Global_Var expected = start, actual = start;
            test::reference::Ending ending{};
            const SearchRun want = runSearch(expected, [&](Global_Var& g) {
                ending = test::reference::search(g);
                return ending.outcome;
            });
            const SearchRun got = runSearch(actual, calcnsMeasured);
            SCOPED_TRACE(testing::Message() << family.name << " reading " << i << ": TC " << start.TC
                                            << " Pa " << start.Pa << " Psg " << start.Psg << " fr " << start.fr
                                            << " ap " << start.ap << " DOm " << start.DOm);
            ASSERT_EQ(got.faulted, want.faulted);
            if (want.faulted) {
                ASSERT_EQ(got.kind, want.kind);
                ++faults;
            } else {
                ASSERT_EQ(got.outcome, want.outcome);
                band += ending.how == test::reference::Ending::Band;
                sign += ending.how == test::reference::Ending::Sign;
                bound += ending.how == test::reference::Ending::Bound;
                outOfRange += want.outcome == SearchOutcome::OutOfRange;
            }
            ASSERT_TRUE(test::sameRecord(actual, expected));
        }
    }
    // Every way the search can end is among them, often.
    EXPECT_GE(total, 10000);
    EXPECT_GE(band, 1000);
    EXPECT_GE(sign, 500);
    EXPECT_GE(bound, 100);
    EXPECT_GE(faults, 500);
    EXPECT_GE(outOfRange, 500);
    std::printf("%d readings: %d stops in the band, %d on a change of sign (%d outside 0-100 %%), %d at the "
                "bound, %d faults\n",
                total, band, sign, outOfRange, bound, faults);
}

} // namespace
} // namespace korvan
