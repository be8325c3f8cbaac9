// The loading iteration of the fixed air requirement, fixed depth, fixed
// diameter design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "AirSupply.h"
#include "Checked.h"
#include "CoreFixtures.h"
#include "Onda.h"

namespace korvan {
namespace {

// The design of the reference values: 1000 m3/h on 2 saturators, 8 mg/L of
// air, 1500 mm of packing, diameters 1.0, 1.5 and 2.0 m.
Global_Var designInputs()
{
    Global_Var g = test::typicalConditions();
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.areq = 8;
    g.z = 1.5;
    g.DSat1 = 1.0, g.DSat2 = 1.5, g.DSat3 = 2.0;
    return g;
}

TEST(LoadingIteration, SettlesInAFewPasses)
{
    Global_Var g = designInputs();
    const LoadingIteration it = iterateLoadings(g);
    ASSERT_TRUE(it.converged);
    EXPECT_LE(it.passes, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(std::fabs(g.*cases::L[i] - it.Lprev[i]), 0.1) << i;
        EXPECT_EQ(g.*cases::ns[i], (g.*cases::Cs[i] - g.Ca) / (g.Cseq - g.Ca)) << i;
    }

    // The bed values and recycle ratios belong to the loadings the last pass
    // started from, not to the loadings shown.
    Global_Var h = g;
    for (int i = 0; i < 3; ++i)
        h.*cases::L[i] = it.Lprev[i];
    calcawCases(h);
    calckLCases(h);
    calcCsFromDepthCases(h);
    calcrCases(h);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.*cases::aw[i], g.*cases::aw[i]) << i;
        EXPECT_EQ(h.*cases::Cs[i], g.*cases::Cs[i]) << i;
        EXPECT_EQ(h.*cases::r[i], g.*cases::r[i]) << i;
    }
}

TEST(LoadingIteration, SameInputsSameDesignWhateverTheStoredLoadings)
{
    Global_Var first = designInputs();
    iterateLoadings(first);
    Global_Var second = designInputs();
    second.L1 = 99, second.L2 = 0.5, second.L3 = 42;
    iterateLoadings(second);
    EXPECT_TRUE(test::sameRecord(first, second));
    iterateLoadings(second);
    EXPECT_TRUE(test::sameRecord(first, second));
}

struct Movement {
    double L, Lprev;
    bool settled;
};

class LoadingSettled : public ::testing::TestWithParam<Movement> {};

TEST_P(LoadingSettled, StrictlyLessThanATenth)
{
    EXPECT_EQ(loadingSettled(GetParam().L, GetParam().Lprev), GetParam().settled);
}

INSTANTIATE_TEST_SUITE_P(
    Movements, LoadingSettled,
    ::testing::Values(Movement{0.2, 0.1, false}, // exactly the tenth (0.2 - 0.1 is the double 0.1)
                      Movement{0.1, 0.2, false}, Movement{20.125, 20.0, false}, Movement{5.0999, 5, true},
                      Movement{5, 5.0999, true}, Movement{7.25, 7.25, true},
                      Movement{std::numeric_limits<double>::quiet_NaN(), 5, false},
                      Movement{5, std::numeric_limits<double>::infinity(), false}));

TEST(LoadingIteration, BoundReachedIsReported)
{
    Global_Var g = designInputs();
    g.ns1 = g.ns2 = g.ns3 = 0.123;
    // The reference design settles in its fourth pass.
    const LoadingIteration it = iterateLoadings(g, 3);
    EXPECT_FALSE(it.converged);
    EXPECT_EQ(it.passes, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.*cases::ns[i], 0.123); // no efficiencies for an unsettled design
    bool moved = false;
    for (int i = 0; i < 3; ++i)
        moved = moved || !loadingSettled(g.*cases::L[i], it.Lprev[i]);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(iterateLoadings(g, 4).converged);
}

// A fault in a pass leaves what the steps of that pass stored before it.
TEST(LoadingIteration, FaultKeepsThePassSoFar)
{
    Global_Var g = designInputs();
    g.NSat = 0;
    EXPECT_THROW(iterateLoadings(g), FloatFault);
    EXPECT_EQ(g.L1, 10); // the start values
    EXPECT_EQ(g.L3, 20);
    EXPECT_GT(g.aw1, 0);
    EXPECT_GT(g.r3, 0);
    EXPECT_EQ(g.qs1, 0); // calcqs faulted
    EXPECT_EQ(g.Qr1, 0);

    // A depth never entered adds no air: the recycle ratio needs a division
    // by a nitrogen rise of zero.
    g = designInputs();
    g.z = 0;
    try {
        iterateLoadings(g);
        FAIL() << "no fault";
    } catch (const FloatFault& f) {
        EXPECT_EQ(f.kind(), FpFault::DivisionByZero);
    }
    EXPECT_EQ(g.Cs1, g.Ca);
    EXPECT_EQ(g.r1, 0);
}

// The bound of 500 passes is for inputs that never settle; none is known.
// Over designs drawn from far beyond the screens' usual ranges every
// iteration either settles in a few dozen passes or faults, so a bound
// twenty times the longest settling run cuts off no design.
TEST(LoadingIteration, SettlesWellWithinItsBound)
{
    std::mt19937_64 random(20261220);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int longest = 0, settled = 0;
    for (int i = 0; i < 20000; ++i) {
        Global_Var g;
        g.TC = uniform(0, 60), g.Pa = uniform(60, 110), g.Psg = uniform(1, 1000), g.fr = uniform(0.01, 1);
        g.fQ = uniform(0, 1), g.a = uniform(10, 1000), g.dp = uniform(0.001, 0.2), g.sigc = uniform(0.01, 0.1);
        g.Q = uniform(1, 20000) / 3600, g.NSat = std::floor(uniform(1, 20)), g.areq = uniform(0.1, 50);
        g.z = uniform(0.1, 10), g.DSat1 = uniform(0.1, 5), g.DSat2 = uniform(0.1, 5), g.DSat3 = uniform(0.1, 5);
        try {
            runAirSolubility(g);
            runWaterProperties(g);
            const LoadingIteration it = iterateLoadings(g);
            ASSERT_TRUE(it.converged) << "design " << i;
            longest = std::max(longest, it.passes);
            ++settled;
        } catch (const FloatFault&) {
        }
    }
    EXPECT_GT(settled, 19000);
    EXPECT_LE(longest, kMaxLoadingPasses / 20);
}

} // namespace
} // namespace korvan
