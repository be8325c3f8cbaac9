// The explorer redrawing a sweep of 1,000 points of three design cases:
// every point run through the whole chain (the design check's ranges
// included), the chart drawn again and painted once into an image the size of the window's
// chart.  The target is one frame, 16 ms, on one core.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "CaseFile.h"
#include "ExplorerChartView.h"
#include "ExplorerWindow.h"

using namespace korvan;

namespace {

Case fixedDepthDesign() { return templateCase(RunType::design(PathCode::RecZL)); }

// Runs and draws; the image is painted as a screen would show it.  Every
// other sweep is a degree warmer, so that each redraw has new points to draw.
void sweepAndPaint(ExplorerWindow& w, QImage& image)
{
    static int round = 0;
    const double shift = (round++ % 2) ? 1 : 0;
    w.sweep(QStringLiteral("temperature_C"), 5 + shift, 35 + shift, 999, PlotId::Efficiency);
    QPainter painter(&image);
    w.chartView()->render(&painter);
}

void BM_ExplorerSweep1000(benchmark::State& state)
{
    ExplorerWindow w(fixedDepthDesign());
    w.resize(980, 600);
    w.show();
    QImage image(w.chartView()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sweepAndPaint(w, image);
        benchmark::DoNotOptimize(w.points().data());
    }
}
BENCHMARK(BM_ExplorerSweep1000)->Unit(benchmark::kMillisecond);

// The same 1,000 points with the calibrated curves beside the model's.
void BM_ExplorerSweep1000Calibrated(benchmark::State& state)
{
    ExplorerWindow w(fixedDepthDesign());
    w.resize(980, 600);
    w.show();
    SiteCalibration c;
    c.factor = 0.85;
    w.setCalibration(c);
    QImage image(w.chartView()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sweepAndPaint(w, image);
        benchmark::DoNotOptimize(w.points().data());
    }
}
BENCHMARK(BM_ExplorerSweep1000Calibrated)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

namespace {
void BM_RunCaseOnly(benchmark::State& state)
{
    const Case c = fixedDepthDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(runCase(c).record.ns1);
}
BENCHMARK(BM_RunCaseOnly)->Unit(benchmark::kMicrosecond);

void BM_CheckOnly(benchmark::State& state)
{
    const CaseResult r = runCase(fixedDepthDesign());
    for (auto _ : state)
        benchmark::DoNotOptimize(checkRun(r.record, Road::Design).size());
}
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMicrosecond);
} // namespace

namespace {
void BM_SweepNoPaint(benchmark::State& state)
{
    ExplorerWindow w(fixedDepthDesign());
    w.resize(980, 600);
    w.show();
    for (auto _ : state)
        w.sweep(QStringLiteral("temperature_C"), 5, 35, 999, PlotId::Efficiency);
}
BENCHMARK(BM_SweepNoPaint)->Unit(benchmark::kMillisecond);
void BM_PaintOnly(benchmark::State& state)
{
    ExplorerWindow w(fixedDepthDesign());
    w.resize(980, 600);
    w.show();
    w.sweep(QStringLiteral("temperature_C"), 5, 35, 999, PlotId::Efficiency);
    QImage image(w.chartView()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        w.chartView()->render(&painter);
    }
}
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);
} // namespace
