// What the explorer draws, without drawing: the results each kind of run
// offers, the worst point of a set, and the site calibration's factor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Explore.h"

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
                    FactorRow{"predicted_nan", 0.8, std::nan(""), false, 0}),
    [](const testing::TestParamInfo<FactorRow>& info) { return std::string(info.param.name); });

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
        const RunType kind{Road::Design, AnalysisMethod::Assumed, pathByCode(int(row.code))};
        const std::vector<PlotDef> plots = plotsFor(kind);
        ASSERT_EQ(plots.size(), 5u) << kind.path->name;
        EXPECT_EQ(plots[0].id, row.first) << kind.path->name;
        EXPECT_EQ(plots[0].curves(), row.firstCurves) << kind.path->name;
        EXPECT_EQ(plots[1].id, row.second) << kind.path->name;
        EXPECT_EQ(plots[1].curves(), row.secondCurves) << kind.path->name;
        EXPECT_EQ(plots[2].id, row.flow) << kind.path->name;
        EXPECT_EQ(plots[2].curves(), row.flowCurves) << kind.path->name;
        EXPECT_EQ(plots[3].id, row.size) << kind.path->name;
        EXPECT_EQ(plots[4].id, PlotId::SaturatorSolubility) << kind.path->name;
    }
    const std::vector<PlotDef> analysis = plotsFor({Road::Analysis, AnalysisMethod::Measured});
    ASSERT_EQ(analysis.size(), 3u);
    EXPECT_EQ(analysis[0].id, PlotId::Efficiency);
    EXPECT_EQ(analysis[0].curves(), 1);
}

TEST(ExplorePlots, ShowValuesInTheScreensUnits)
{
    Global_Var g;
    g.ns2 = 0.875;
    g.z3 = 0.412;
    g.qs = 10.0 / 3600;
    const RunType kind{Road::Design, AnalysisMethod::Assumed, pathByCode(int(PathCode::RecZL))};
    EXPECT_DOUBLE_EQ(plotById(kind, PlotId::Efficiency)->value(g, 1), 87.5);
    EXPECT_DOUBLE_EQ(plotById(kind, PlotId::FlowPerSaturator)->value(g, 0), 10.0);
    const RunType fixedNs{Road::Design, AnalysisMethod::Assumed, pathByCode(int(PathCode::RecnsL))};
    EXPECT_DOUBLE_EQ(plotById(fixedNs, PlotId::PackingDepth)->value(g, 2), 412.0);
}

TEST(ExploreWorstPoint, IsTheLeastEfficiencyOrTheDeepestBedOfThePointsThatRan)
{
    const RunType kind{Road::Design, AnalysisMethod::Assumed, pathByCode(int(PathCode::RecZL))};
    const PlotDef& efficiency = *plotById(kind, PlotId::Efficiency);
    const std::vector<std::vector<double>> values = {
        {90, 88, 85}, {70, 60, 50}, {80, 79, 78}, {95, 94, std::nan("")}};
    const bool ran[] = {true, false, true, true};
    const auto worst = worstPoint(efficiency, values, ran);
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->point, 2u);
    EXPECT_EQ(worst->curve, 2);
    EXPECT_EQ(worst->value, 78);

    const RunType depthKind{Road::Design, AnalysisMethod::Assumed,
                            pathByCode(int(PathCode::RecnsD))};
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
    finishCalibratedRun(g, {Road::Design, AnalysisMethod::Assumed, pathByCode(3)}, 1.25);
    EXPECT_DOUBLE_EQ(g.z, 0.8);

    Global_Var h;
    h.z1 = 1.0, h.z2 = 2.0, h.z3 = 0.5;
    finishCalibratedRun(h, {Road::Design, AnalysisMethod::Assumed, pathByCode(1)}, 2.0);
    EXPECT_DOUBLE_EQ(h.z1, 0.5);
    EXPECT_DOUBLE_EQ(h.z2, 1.0);
    EXPECT_DOUBLE_EQ(h.z3, 0.25);
    EXPECT_TRUE(depthGiven({Road::Analysis, AnalysisMethod::Predicted}));
    EXPECT_FALSE(depthGiven({Road::Analysis, AnalysisMethod::Measured}));
}

} // namespace
} // namespace korvan
