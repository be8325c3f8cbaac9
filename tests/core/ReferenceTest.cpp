// A typical analysis and design against values computed independently, in
// 50-digit decimal arithmetic, by reference/reference.py (inputs as quoted
// there and below): the stages of the runs, as the screens run them, with
// every value they work out on the way.
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "MeasuredEfficiency.h"
#include "Runs.h"

namespace korvan {
namespace {

using test::near;

// Extended intermediates and double results against exact decimals.
constexpr double kClose = 1e-13;

#define EXPECT_REF(actual, expected) EXPECT_PRED3(near, actual, expected, kClose)

// 20 °C, 101.3 kPa, 500 kPa gauge, 90 % oxygen saturation of the recycle.
TEST(Reference, SolubilityAndWater)
{
    const Global_Var g = test::typicalConditions();
    EXPECT_REF(g.TK, 2.93150000000000000E+2);
    EXPECT_REF(g.Psabs, 6.01300000000000000E+2);
    EXPECT_REF(g.HO, 3.13330000000000000E+1);
    EXPECT_REF(g.HN, 6.23320000000000000E+1);
    EXPECT_REF(g.CaOeq, 8.87034376059287845E+0);
    EXPECT_REF(g.CaNeq, 1.47662296307737008E+1);
    EXPECT_REF(g.Caeq, 2.36365733913665793E+1);
    EXPECT_REF(g.CaO, 7.98330938453359060E+0);
    EXPECT_REF(g.Ca, 2.27495390153072914E+1);
    EXPECT_REF(g.ysO, 1.29595949299378571E-1);
    EXPECT_REF(g.ysN, 8.70404050700621429E-1);
    EXPECT_REF(g.CsOeq, 3.26488095413149555E+1);
    EXPECT_REF(g.CsNeq, 9.64485707600191657E+1);
    EXPECT_REF(g.Cseq, 1.29097380301334121E+2);
    EXPECT_REF(g.rho, 9.98187679425837321E+2);
    EXPECT_REF(g.vis, 1.00440000000000000E-3);
    EXPECT_REF(g.sig, 7.27639320000000000E-2);
    EXPECT_REF(g.DTO, 2.17908183699920918E-9);
    EXPECT_REF(g.DTN, 1.65610219611939898E-9);
}

// Assumed efficiency 80 %, recycle 10 %, raw water 90 % saturated.
TEST(Reference, AssumedEfficiency)
{
    Global_Var g = test::typicalConditions();
    g.ns = 0.8;
    ASSERT_TRUE(runAssumedEfficiency(g).ok());
    ASSERT_TRUE(runAirSupplied(g).ok());
    EXPECT_REF(g.CsO, 2.77157095099586825E+1);
    EXPECT_REF(g.CsN, 8.01121025341700727E+1);
    EXPECT_REF(g.Cs, 1.07827812044128755E+2);
    EXPECT_REF(g.asup, 7.53208948921692975E+0);
}

// Predicted: 5 m3/h through a saturator of 0.5 m with 1500 mm of packing.
TEST(Reference, PredictedEfficiency)
{
    Global_Var g = test::typicalConditions();
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = 1.5;
    ASSERT_TRUE(runPredictedEfficiency(g).ok());
    EXPECT_REF(g.L, 7.06073348062445349E+0);
    EXPECT_REF(g.aw, 4.83856346743435289E+1);
    EXPECT_REF(g.kLO, 2.02990003447168569E-4);
    EXPECT_REF(g.kLN, 1.76962582315036152E-4);
    EXPECT_REF(g.CsO, 2.95759176975787327E+1);
    EXPECT_REF(g.CsN, 8.31573101053343912E+1);
    EXPECT_REF(g.Cs, 1.12733227802913124E+2);
    EXPECT_REF(g.ns, 8.46126143224581815E-1);
    EXPECT_REF(g.asup, 8.02263106509536662E+0);
}

// Measured: 60 mL/L of air read in the unit, DO 12 mg/L.
TEST(Reference, MeasuredEfficiency)
{
    Global_Var g = test::typicalConditions();
    calcpm(g);
    correctVp(g, 60);
    readDOm(g, "12");
    ASSERT_TRUE(acceptedDO(g));
    const RunOutcome run = runMeasuredEfficiency(g);
    ASSERT_TRUE(run.ok());
    ASSERT_EQ(run.search, SearchOutcome::Stopped);
    EXPECT_REF(g.pw, 2.34372123613879734E+0);
    EXPECT_REF(g.pm, 9.89562787638612027E+1);
    EXPECT_REF(g.Vp, 5.86118136804706037E+1);
    EXPECT_REF(g.ap, 6.89755722327335842E+1);
    // The search's values carry the rounding of every stored working value.
    EXPECT_PRED3(near, g.ns, 7.96510893009350995E-1, 1e-11);
    EXPECT_PRED3(near, g.CsO, 2.76296489409338025E+1, 1e-11);
    EXPECT_PRED3(near, g.CsN, 7.98625211022092731E+1, 1e-11);
    EXPECT_PRED3(near, g.Cs, 1.07492170043143076E+2, 1e-11);
}

// Design, fixed recycle ratio and efficiency, three loadings: 1000 m3/h of
// raw water on 2 saturators, recycle 10 %, efficiency 80 %, loadings 10, 20
// and 30 kg/(m2 s).
TEST(Reference, DesignRecnsL)
{
    Global_Var g = test::typicalConditions();
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.ns = 0.8;
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    ASSERT_TRUE(runDesignPathChain(g, *pathByName("RecnsL")).ok());
    EXPECT_REF(g.asup, 7.53208948921692975E+0);
    EXPECT_REF(g.qs, 1.38888888888888889E-2);
    EXPECT_REF(g.DSat1, 1.32860203603491191E+0);
    EXPECT_REF(g.DSat2, 9.39463509178539987E-1);
    EXPECT_REF(g.DSat3, 7.67068743150641263E-1);
    EXPECT_REF(g.aw1, 5.32408108948763233E+1);
    EXPECT_REF(g.aw2, 6.33235868167426106E+1);
    EXPECT_REF(g.aw3, 6.92613690916041743E+1);
    EXPECT_REF(g.z1, 1.40752976569550446E+0);
    EXPECT_REF(g.z2, 1.67376303171867037E+0);
    EXPECT_REF(g.z3, 1.85958429294823154E+0);
}

// Design, fixed air requirement and depth, three diameters: 8 mg/L of air,
// 1500 mm of packing, diameters 1.0, 1.5 and 2.0 m, otherwise as above.
TEST(Reference, DesignAirZD)
{
    Global_Var g = test::typicalConditions();
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.areq = 8;
    g.z = 1.5;
    g.DSat1 = 1.0, g.DSat2 = 1.5, g.DSat3 = 2.0;
    const RunOutcome run = runDesignPathChain(g, *pathByName("AirZD"));
    ASSERT_TRUE(run.ok());
    const LoadingIteration& it = run.loadings;
    ASSERT_TRUE(it.converged);
    EXPECT_EQ(it.passes, 4);
    // Four passes of the bed relations compound their roundings.
    constexpr double kPasses = 1e-12;
    EXPECT_PRED3(near, g.L1, 1.94301815817892499E+1, kPasses);
    EXPECT_PRED3(near, g.L2, 7.89938802488514245E+0, kPasses);
    EXPECT_PRED3(near, g.L3, 4.23660408374398846E+0, kPasses);
    EXPECT_PRED3(near, it.Lprev[0], 1.94151179417740971E+1, kPasses);
    EXPECT_PRED3(near, it.Lprev[1], 7.90262310638062948E+0, kPasses);
    EXPECT_PRED3(near, it.Lprev[2], 4.23924860602685663E+0, kPasses);
    EXPECT_PRED3(near, g.ns1, 7.67514569171306408E-1, kPasses);
    EXPECT_PRED3(near, g.ns2, 8.38271985743645932E-1, kPasses);
    EXPECT_PRED3(near, g.ns3, 8.78783476591378823E-1, kPasses);
    EXPECT_PRED3(near, g.r1, 1.10074578711167206E-1, kPasses);
    EXPECT_PRED3(near, g.r2, 1.00689952990094540E-1, kPasses);
    EXPECT_PRED3(near, g.r3, 9.60037162228488899E-2, kPasses);
}

} // namespace
} // namespace korvan
