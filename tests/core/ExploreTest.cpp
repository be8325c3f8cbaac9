// What the explorer draws, without drawing: the results each kind of run
// offers, the worst point of a set, and the site calibration's factor.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Explore.h"
#include "PlantFigures.h"

namespace korvan {
namespace {

struct FactorRow {
    const char* name;
    double measured, predicted;
    bool ok;
    double factor;
};

class CalibrationFactorTest : public testing::TestWithParam<FactorRow> {};

TEST_P(CalibrationFactorTest, IsTheRatioOfTransferUnits)
{
    const FactorRow& row = GetParam();
    const CalibrationFactor f = calibrationFactor(row.measured, row.predicted);
    EXPECT_EQ(f.ok, row.ok);
    if (row.ok)
        EXPECT_NEAR(f.factor, row.factor, 1e-12 * row.factor);
    else
        EXPECT_FALSE(f.message.empty());
}

// ln(1/(1 − ns)): 1 − 0.19 = 0.81 = 0.9², so 0.19 against 0.1 is 2; 0.5
// against 0.75 is ln 2 / ln 4 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalibrationFactorTest,
    testing::Values(FactorRow{"same", 0.9, 0.9, true, 1.0},
                    FactorRow{"twice", 0.19, 0.1, true, 2.0},
                    FactorRow{"half", 0.5, 0.75, true, 0.5},
                    FactorRow{"measured_zero", 0.0, 0.8, false, 0},
                    FactorRow{"measured_full", 1.0, 0.8, false, 0},
                    FactorRow{"measured_negative", -0.05, 0.8, false, 0},
                    FactorRow{"predicted_zero", 0.8, 0.0, false, 0},
                    FactorRow{"predicted_full", 0.8, 1.0, false, 0},
                    FactorRow{"predicted_nan", 0.8, std::nan(""), false, 0},
                    // ln 10 / 1e-17: log1p keeps the transfer units of a
                    // tiny efficiency, which 1/(1 − ns) rounds to none.
                    FactorRow{"predicted_tiny", 0.9, 1e-17, true, 2.302585092994045684e17},
                    // The smallest double: the factor would be infinite.
                    FactorRow{"predicted_smallest", 0.9, 5e-324, false, 0}),
    [](const testing::TestParamInfo<FactorRow>& info) { return std::string(info.param.name); });

// The factor's band from the measured efficiency ±2 points (reference.py,
// explorer_sweep): at 90 % against 85 % it is 1.118–1.331 about 1.214; at
// 98 % the band reaches 100 % and has no upper bound, and the measured
// efficiency above 95 % is warned of.
TEST(CalibrationBand, FromTwoPointsOfEfficiency)
{
    const CalibrationFactor at90 = calibrationFactor(0.9, 0.85);
    ASSERT_TRUE(at90.ok);
    EXPECT_NEAR(at90.factor, 1.21372665479171292, 1e-14);
    EXPECT_NEAR(at90.low, 1.11762226590408970, 1e-14);
    EXPECT_NEAR(at90.high, 1.33134892069580261, 1e-14);
    EXPECT_TRUE(at90.warning.empty());
    EXPECT_EQ(calibrationFactorText(at90.factor, at90.low, at90.high, at90.basis),
              "1.214 (1.12\u20131.33 for the measured efficiency \u00b12 points)");

    const CalibrationFactor at98 = calibrationFactor(0.98, 0.85);
    ASSERT_TRUE(at98.ok);
    EXPECT_NEAR(at98.low, 1.69671705032501035, 1e-14);
    EXPECT_TRUE(std::isinf(at98.high));
    EXPECT_NE(at98.warning.find("above 95 %"), std::string::npos);
    // One point of efficiency at 98 % moves the factor by 1/(0.02·ln 50) =
    // 12.8 % of itself, at 96 % by 1/(0.04·ln 25) = 7.8 %.
    EXPECT_NE(at98.warning.find("one point of efficiency moves the factor by about 13 %"), std::string::npos)
        << at98.warning;
    EXPECT_NE(calibrationFactor(0.96, 0.85).warning.find("about 8 %"), std::string::npos);
    EXPECT_EQ(calibrationFactorText(at98.factor, at98.low, at98.high, at98.basis),
              "2.062 (from 1.70, no upper bound, for the measured efficiency \u00b12 points)");
    EXPECT_TRUE(calibrationFactor(0.95, 0.85).warning.empty());
}

// A calibration measured on one packing and loaded onto a run with another
// says so; the same packing (to 0.5 %) says nothing.
TEST(CalibrationBand, PackingMismatchSaysSo)
{
    const CalibrationConditions rings{.a = 206, .dp = 0.025, .sigc = 0.033, .L = 12, .TC = 20, .z = 1.5};
    Global_Var run;
    run.a = 206.5, run.dp = 0.025, run.sigc = 0.033;
    EXPECT_EQ(packingMismatch(rings, run), "");
    run.a = 340, run.dp = 0.015;
    EXPECT_EQ(packingMismatch(rings, run), "Measured on another packing (a = 206 m2/m3 against this run's "
                                           "340, 25 mm against 15): the factor need not hold for this one.");
    run.a = 206, run.dp = 0.025, run.sigc = 0.061;
    EXPECT_EQ(packingMismatch(rings, run), "Measured on another packing (\u03c3c = 0.033 kg/s2 against "
                                           "0.061): the factor need not hold for this one.");
    // Values that round alike at their usual digits take as many as tell them apart.
    run.a = 206, run.dp = 0.0252, run.sigc = 0.0332;
    EXPECT_EQ(packingMismatch(rings, run), "Measured on another packing (25.0 mm against 25.2, \u03c3c = 0.0330 "
                                           "kg/s2 against 0.0332): the factor need not hold for this one.");
}

TEST(ExplorePlots, EachPathOffersWhatItComputes)
{
    struct Row {
        PathCode code;
        PlotId first, second, flow, size;
        int firstCurves, secondCurves, flowCurves;
    };
    const Row rows[] = {
        {PathCode::RecnsL, PlotId::PackingDepth, PlotId::AirSupplied, PlotId::FlowPerSaturator,
         PlotId::Diameter, 3, 1, 1},
        {PathCode::RecnsD, PlotId::PackingDepth, PlotId::AirSupplied, PlotId::FlowPerSaturator,
         PlotId::Loading, 3, 1, 1},
        {PathCode::RecZL, PlotId::Efficiency, PlotId::AirSupplied, PlotId::FlowPerSaturator,
         PlotId::Diameter, 3, 3, 1},
        {PathCode::AirnsD, PlotId::PackingDepth, PlotId::RecycleRatio, PlotId::FlowPerSaturator,
         PlotId::Loading, 3, 1, 1},
        {PathCode::AirZL, PlotId::Efficiency, PlotId::RecycleRatio, PlotId::FlowPerSaturator,
         PlotId::Diameter, 3, 3, 3},
        {PathCode::AirZD, PlotId::Efficiency, PlotId::RecycleRatio, PlotId::FlowPerSaturator,
         PlotId::Loading, 3, 3, 3},
    };
    for (const Row& row : rows) {
        const RunType kind = RunType::design(row.code);
        const std::vector<PlotDef> all = plotsFor(kind);
        // The plant figures follow the run's own results.
        const auto own = std::find_if(all.begin(), all.end(), [](const PlotDef& p) { return p.figure; });
        const std::vector<PlotDef> plots(all.begin(), own);
        EXPECT_TRUE(std::all_of(own, all.end(), [](const PlotDef& p) { return p.figure && p.curves() == 3; }));
        ASSERT_EQ(plots.size(), 5u) << pathOf(kind.path).name;
        EXPECT_EQ(plots[0].id, row.first) << pathOf(kind.path).name;
        EXPECT_EQ(plots[0].curves(), row.firstCurves) << pathOf(kind.path).name;
        EXPECT_EQ(plots[1].id, row.second) << pathOf(kind.path).name;
        EXPECT_EQ(plots[1].curves(), row.secondCurves) << pathOf(kind.path).name;
        EXPECT_EQ(plots[2].id, row.flow) << pathOf(kind.path).name;
        EXPECT_EQ(plots[2].curves(), row.flowCurves) << pathOf(kind.path).name;
        EXPECT_EQ(plots[3].id, row.size) << pathOf(kind.path).name;
        EXPECT_EQ(plots[4].id, PlotId::SaturatorSolubility) << pathOf(kind.path).name;
    }
    std::vector<PlotDef> analysis = plotsFor(RunType::analysis(AnalysisMethod::Measured));
    std::erase_if(analysis, [](const PlotDef& p) { return p.figure; });
    ASSERT_EQ(analysis.size(), 3u);
    EXPECT_EQ(analysis[0].id, PlotId::Efficiency);
    EXPECT_EQ(analysis[0].curves(), 1);
}

// A plant figure is shown in four significant figures, whatever its size
// (in exponent form below 1E-6 and from 1E15);
// the screens' own results keep their three decimals.
TEST(ExplorePlots, PlantFiguresShowInSignificantFigures)
{
    struct Row {
        double v;
        int digits;
        const char* text;
    };
    const Row rows[] = {{5564.3, 4, "5564"},      {0.0533333, 4, "0.05333"}, {187715.0, 4, "187700"},
                        {9.99996, 4, "10.00"},    {0, 4, "0"},              {-0.012345, 3, "-0.0123"},
                        {0.99996, 4, "1.000"},    {12.5, 2, "13"},
                        // Never zeros for a tiny value, nor one figure of a huge one.
                        {1.2345678e-6, 4, "0.000001235"}, {1.23456e-13, 4, "1.235E-13"},
                        {-4.56789e-9, 3, "-4.57E-09"},    {2.5e15, 4, "2.500E+15"},
                        {1.23456e36, 4, "1.235E+36"},     {3.968253968253969e306, 4, "3.968E+306"}};
    for (const Row& r : rows)
        EXPECT_EQ(significantText(r.v, r.digits), r.text) << r.v;
    const RunType kind = RunType::design(PathCode::RecZL);
    EXPECT_EQ(plotValueText(*plotById(kind, plantPlotId(PlantFigureId::BubbleNumber)), 192281.8), "192300");
    EXPECT_EQ(plotValueText(*plotById(kind, PlotId::Efficiency), 82.11161), "82.112");
    // The units the axes convert by are the screens' units.
    EXPECT_EQ(unitKindOf("oC"), UnitKind::Temperature);
    EXPECT_EQ(unitKindOf("kg/m2s"), UnitKind::Loading);
    EXPECT_EQ(unitKindOf("kg/s2"), std::nullopt);
    EXPECT_EQ(unitKindOf(""), std::nullopt);
}

TEST(ExplorePlots, ShowValuesInTheScreensUnits)
{
    Global_Var g;
    g.ns2 = 0.875;
    g.z3 = 0.412;
    g.qs = 10.0 / 3600;
    const RunType kind = RunType::design(PathCode::RecZL);
    EXPECT_DOUBLE_EQ(plotById(kind, PlotId::Efficiency)->value(g, 1), 87.5);
    EXPECT_DOUBLE_EQ(plotById(kind, PlotId::FlowPerSaturator)->value(g, 0), 10.0);
    const RunType fixedNs = RunType::design(PathCode::RecnsL);
    EXPECT_DOUBLE_EQ(plotById(fixedNs, PlotId::PackingDepth)->value(g, 2), 412.0);
}

TEST(ExploreWorstPoint, IsTheLeastEfficiencyOrTheDeepestBedOfThePointsThatRan)
{
    const RunType kind = RunType::design(PathCode::RecZL);
    const PlotDef& efficiency = *plotById(kind, PlotId::Efficiency);
    const std::vector<std::vector<double>> values = {
        {90, 88, 85}, {70, 60, 50}, {80, 79, 78}, {95, 94, std::nan("")}};
    const bool ran[] = {true, false, true, true};
    const auto worst = worstPoint(efficiency, values, ran);
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->point, 2u);
    EXPECT_EQ(worst->curve, 2);
    EXPECT_EQ(worst->value, 78);

    const RunType depthKind = RunType::design(PathCode::RecnsD);
    const auto deepest = worstPoint(*plotById(depthKind, PlotId::PackingDepth), values, ran);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->point, 3u);
    EXPECT_EQ(deepest->curve, 0);
    EXPECT_EQ(deepest->value, 95);

    const bool none[] = {false, false, false, false};
    EXPECT_FALSE(worstPoint(efficiency, values, none));
}

TEST(ExploreCalibratedRun, GivesBackTheDepthAsGivenOrTheDepthsOverTheFactor)
{
    Global_Var g;
    g.z = calibratedDepthInput(0.8, 1.25);
    EXPECT_DOUBLE_EQ(g.z, 1.0);
    finishCalibratedRun(g, RunType::design(PathCode::RecZL), 1.25);
    EXPECT_DOUBLE_EQ(g.z, 0.8);

    Global_Var h;
    h.z1 = 1.0, h.z2 = 2.0, h.z3 = 0.5;
    finishCalibratedRun(h, RunType::design(PathCode::RecnsL), 2.0);
    EXPECT_DOUBLE_EQ(h.z1, 0.5);
    EXPECT_DOUBLE_EQ(h.z2, 1.0);
    EXPECT_DOUBLE_EQ(h.z3, 0.25);
    EXPECT_TRUE(depthGiven({Road::Analysis, AnalysisMethod::Predicted}));
    EXPECT_FALSE(depthGiven({Road::Analysis, AnalysisMethod::Measured}));
}

} // namespace
} // namespace korvan
