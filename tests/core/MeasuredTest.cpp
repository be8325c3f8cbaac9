// The efficiency from measurements: the readings, the DO test and the search
// with its stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Checked.h"
#include "CoreFixtures.h"
#include "MeasuredEfficiency.h"

namespace korvan {
namespace {

using test::near;

// The typical conditions of the reference values with a reading taken:
// typed volume in mL/L as read in the unit, DO in mg/L.
Global_Var afterReadings(double typed, double DO)
{
    Global_Var g = test::typicalConditions();
    calcpm(g);
    correctVp(g, typed);
    g.DOm = DO;
    calcpm(g);
    calcap(g);
    return g;
}

std::string exactText(double x)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

TEST(MeasuredReadings, DOAtTheAtmosphericSolubilityIsAccepted)
{
    Global_Var g = test::typicalConditions();
    readDOm(g, exactText(g.CaOeq));
    EXPECT_EQ(g.DOm, g.CaOeq);
    EXPECT_TRUE(acceptedDO(g));
    readDOm(g, exactText(std::nextafter(g.CaOeq, 0.0)));
    EXPECT_LT(g.DOm, g.CaOeq);
    EXPECT_FALSE(acceptedDO(g));
    readDOm(g, "12");
    EXPECT_TRUE(acceptedDO(g));
}

TEST(MeasuredReadings, VolumeStoredDryAndShownAsRead)
{
    Global_Var g = afterReadings(60, 12);
    EXPECT_PRED3(near, g.Vp, 60 * (1 - g.pw / g.Pa), 1e-15);
    EXPECT_LT(g.Vp, 60);
    EXPECT_PRED3(near, typedVolume(g), 60, 1e-15);
}

// Readings that stop, with the efficiency the reference script finds for
// them: a typical one, and one whose two efficiencies step over the band
// between two trials (its stop is the sign change).
struct Reading {
    const char* name;
    double typed, DO;
    double ns;
    bool withinBand;
};

class MeasuredSearch : public ::testing::TestWithParam<Reading> {};

TEST_P(MeasuredSearch, StopsWithTheBalanceEfficiency)
{
    const Reading& r = GetParam();
    Global_Var g = afterReadings(r.typed, r.DO);
    ASSERT_EQ(calcnsMeasured(g), SearchOutcome::Stopped);
    EXPECT_PRED3(near, g.ns, r.ns, 1e-11);
    // The trial efficiency, recovered from the nitrogen it gave.
    const double nsg = (g.CsN - g.CaNeq) / (g.CsNeq - g.CaNeq);
    EXPECT_EQ(std::fabs(g.ns - nsg) < 0.001, r.withinBand) << g.ns << " against " << nsg;
    // The stored efficiency is the balance one, from the stored oxygen.
    EXPECT_PRED3(near, g.ns, (g.CsO - g.CaO) / (g.CsOeq - g.CaO), 1e-14);
    EXPECT_EQ(g.Cs, g.CsO + g.CsN);
    EXPECT_EQ(g.ymN, 1 - g.ymO);

    // The search depends only on the fields it reads.
    Global_Var again = afterReadings(r.typed, r.DO);
    calcnsMeasured(again);
    EXPECT_TRUE(test::sameRecord(g, again));
}

INSTANTIATE_TEST_SUITE_P(Readings, MeasuredSearch,
                         ::testing::Values(Reading{"Typical", 60, 12, 7.96510893009350995E-1, true},
                                           Reading{"StepsOverTheBand", 2, 10, 1.00476374624390804E-1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Readings whose search stops at an efficiency above 100 %: a large volume
// with a high DO reading (in the band), and a DO reading eleven times the
// atmospheric solubility (on the change of sign).  No efficiency agrees with
// them: ns and Cs stay as they were, and the record holds the working values
// of the trial stopped at, whose oxygen gives the efficiency the reference
// script finds.
class MeasuredOutOfRange : public ::testing::TestWithParam<Reading> {};

TEST_P(MeasuredOutOfRange, StopsWithoutAResult)
{
    const Reading& r = GetParam();
    Global_Var g = afterReadings(r.typed, r.DO);
    g.ns = 0.55, g.Cs = 100;
    EXPECT_EQ(calcnsMeasured(g), SearchOutcome::OutOfRange);
    EXPECT_EQ(g.ns, 0.55);
    EXPECT_EQ(g.Cs, 100);
    EXPECT_PRED3(near, (g.CsO - g.CaO) / (g.CsOeq - g.CaO), r.ns, 1e-11);
    const double nsg = (g.CsN - g.CaNeq) / (g.CsNeq - g.CaNeq);
    EXPECT_EQ(std::fabs(r.ns - nsg) < 0.001, r.withinBand) << r.ns << " against " << nsg;
    EXPECT_EQ(g.ymN, 1 - g.ymO);
}

INSTANTIATE_TEST_SUITE_P(Readings, MeasuredOutOfRange,
                         ::testing::Values(Reading{"AboveOne", 100, 12, 1.22563032823290219E+0, true},
                                           Reading{"FarAboveSaturation", 30, 99.9, 4.04626824229088555E+0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without precipitated air the two efficiencies only move apart; the search
// ends at its bound with no result, the working values of its last trial
// left in the record as every trial leaves its own.
class MeasuredNoStop : public ::testing::TestWithParam<double> {};

TEST_P(MeasuredNoStop, EndsAtItsBoundWithoutAResult)
{
    Global_Var g = afterReadings(0, GetParam());
    ASSERT_EQ(g.ap, 0);
    g.ns = 0.55;
    g.CsO = 25, g.CsN = 75, g.Cs = 100;
    Global_Var expected = g;
    EXPECT_EQ(calcnsMeasured(g), SearchOutcome::NoStop);
    EXPECT_EQ(g.ns, 0.55);
    EXPECT_EQ(g.Cs, 100);
    // The last trial, some 200 mg/L above the start, by the nitrogen balance
    // of its working values (no air precipitated).
    EXPECT_NEAR(g.Crem - g.CsN + g.DOm, g.CaOeq + 200, 1e-9);
    EXPECT_EQ(g.ymN, 1 - g.ymO);
    expected.CsN = g.CsN, expected.Crem = g.Crem, expected.ymO = g.ymO, expected.ymN = g.ymN;
    expected.CmOeq = g.CmOeq, expected.CmNeq = g.CmNeq, expected.CsO = g.CsO;
    EXPECT_TRUE(test::sameRecord(g, expected)); // and nothing else
}

INSTANTIATE_TEST_SUITE_P(DO, MeasuredNoStop, ::testing::Values(0.0, 9.5));

// A fault in a later trial leaves the working values of the trial before it.
// With equal, large nitrogen solubilities every trial leaves CsN = 2^40, and
// no precipitated air with a DO reading at the second trial makes that
// trial's remaining nitrogen round to CsN: no nitrogen came out, and the gas
// composition of the second trial divides by zero.  The first trial, 0.01
// mg/L short of the reading, is ordinary (its oxygen share is near -7, the
// nitrogen that came out being 0.01 rounded to the spacing of 2^40).
TEST(MeasuredSearchFault, KeepsTheWorkingValuesOfTheTrialBefore)
{
    Global_Var g = test::typicalConditions();
    calcpm(g);
    g.ap = 0;
    g.CaNeq = g.CsNeq = 0x1p40;
    g.DOm = g.CaOeq + 0.02;
    g.ns = 0.55, g.Cs = 100, g.ymO = 0.3, g.Crem = 5;
    try {
        calcnsMeasured(g);
        FAIL() << "no fault";
    } catch (const FloatFault& f) {
        EXPECT_EQ(f.kind(), FpFault::DivisionByZero);
    }
    EXPECT_NEAR(g.ymO, -7, 0.1);
    EXPECT_EQ(g.CsN, 0x1p40);
    EXPECT_NEAR(g.CsN - g.Crem, 0.01, 1e-3);
    EXPECT_EQ(g.ns, 0.55); // no result
    EXPECT_EQ(g.Cs, 100);
}

} // namespace
} // namespace korvan
