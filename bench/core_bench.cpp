// The whole runs of the methods and paths, on typical inputs:
// 20 °C, 101.3 kPa, 500 kPa gauge, 90 % saturation of the recycle and of the
// raw water, 10 % recycle; packing a = 100 m2/m3, dp = 25 mm,
// sigc = 0.033 kg/s2.  Each chain starts at the solubility screen.
#include <benchmark/benchmark.h>

#include "AirSolubility.h"
#include "CoreFixtures.h"
#include "MeasuredEfficiency.h"
#include "Onda.h"
#include "Runs.h"
#include "SearchReference.h"
#include "WaterProperties.h"

using namespace korvan;

namespace {

Global_Var designConditions()
{
    Global_Var g = test::typicalInputs();
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.ns = 0.8;
    g.areq = 8;
    g.z = 1.5;
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    g.DSat1 = 1.0, g.DSat2 = 1.5, g.DSat3 = 2.0;
    return g;
}

// The analyses as the wizard walks them: the method's own inputs as typed,
// then the whole run of the method.
void assumed(Global_Var& g)
{
    g.ns = 0.8;
    benchmark::DoNotOptimize(runAssumed(g));
}

void predicted(Global_Var& g)
{
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = 1.5;
    benchmark::DoNotOptimize(runPredicted(g));
}

void measured(Global_Var& g)
{
    // The reading is stored dry, from the conditions it was read at.
    calcpm(g);
    correctVp(g, 60);
    readDOm(g, "12");
    benchmark::DoNotOptimize(runMeasured(g));
}

// The design start (solubility and water properties), as the whole runs of
// the paths begin.
void designStart(Global_Var& g)
{
    runAirSolubility(g);
    runWaterProperties(g);
}

// The whole run of one design path, from the conditions to its results.
template <PathCode P>
void designPath(Global_Var& g)
{
    benchmark::DoNotOptimize(runDesign(g, *pathByCode(static_cast<int>(P))));
}

constexpr auto RecnsL = designPath<PathCode::RecnsL>;
constexpr auto RecnsD = designPath<PathCode::RecnsD>;
constexpr auto AirnsL = designPath<PathCode::AirnsL>;
constexpr auto AirnsD = designPath<PathCode::AirnsD>;
constexpr auto RecZL = designPath<PathCode::RecZL>;
constexpr auto RecZD = designPath<PathCode::RecZD>;
constexpr auto AirZL = designPath<PathCode::AirZL>;
constexpr auto AirZD = designPath<PathCode::AirZD>;

template <void (*Chain)(Global_Var&), Global_Var (*Inputs)()>
void runChain(benchmark::State& state)
{
    const Global_Var start = Inputs();
    for (auto _ : state) {
        Global_Var g = start;
        Chain(g);
        benchmark::DoNotOptimize(g);
    }
}

// The measured search alone, from the record the measurement screen's Next
// hands it, on the typical reading (60 mL/L, DO 12 mg/L: it stops in the
// band at trial 1877) and at its bound (no precipitated air and no DO
// reading, a fresh analysis: no trial stops).  Each against the search that
// runs every trial, the yardstick it must match bit for bit.
Global_Var typicalReading()
{
    Global_Var g = test::typicalInputs();
    runAirSolubility(g);
    calcpm(g);
    correctVp(g, 60);
    g.DOm = 12;
    calcap(g);
    return g;
}

Global_Var readingWithoutAir()
{
    Global_Var g = test::typicalInputs();
    runAirSolubility(g);
    calcpm(g);
    g.Vp = 0;
    g.DOm = 0;
    calcap(g);
    return g;
}

// No precipitated air at a gauge pressure of 0.1 or 1 kPa and the DO
// reading at its least: no run of trials can be passed over, and no trial
// stops.
template <int PsgTenths>
Global_Var readingWithoutAirAtLowPressure()
{
    Global_Var g = test::typicalInputs();
    return test::reference::withoutAirAtLowPressure(g, PsgTenths / 10.0);
}

SearchOutcome everyTrial(Global_Var& g) { return test::reference::search(g).outcome; }

template <SearchOutcome (*Search)(Global_Var&), Global_Var (*Reading)(), SearchOutcome expected>
void measuredSearch(benchmark::State& state)
{
    const Global_Var start = Reading();
    for (auto _ : state) {
        Global_Var g = start;
        if (Search(g) != expected)
            state.SkipWithError("unexpected end of the search");
        benchmark::DoNotOptimize(g);
    }
}

// No input lets the loading iteration run on without either settling or
// faulting long before its bound, so the bound is timed as that many
// single-pass runs, each a full pass of the three cases.
void AirZDIterationAtBound(benchmark::State& state)
{
    Global_Var start = designConditions();
    designStart(start);
    for (auto _ : state) {
        Global_Var g = start;
        for (int pass = 0; pass < kMaxLoadingPasses; ++pass)
            benchmark::DoNotOptimize(iterateLoadings(g, 1));
        benchmark::DoNotOptimize(g);
    }
}

} // namespace

BENCHMARK(runChain<assumed, test::typicalInputs>)->Name("Analysis/Assumed");
BENCHMARK(runChain<predicted, test::typicalInputs>)->Name("Analysis/Predicted");
BENCHMARK(runChain<measured, test::typicalInputs>)->Name("Analysis/Measured");
BENCHMARK(runChain<RecnsL, designConditions>)->Name("Design/RecnsL");
BENCHMARK(runChain<RecnsD, designConditions>)->Name("Design/RecnsD");
BENCHMARK(runChain<AirnsL, designConditions>)->Name("Design/AirnsL");
BENCHMARK(runChain<AirnsD, designConditions>)->Name("Design/AirnsD");
BENCHMARK(runChain<RecZL, designConditions>)->Name("Design/RecZL");
BENCHMARK(runChain<RecZD, designConditions>)->Name("Design/RecZD");
BENCHMARK(runChain<AirZL, designConditions>)->Name("Design/AirZL");
BENCHMARK(runChain<AirZD, designConditions>)->Name("Design/AirZD");
BENCHMARK(measuredSearch<calcnsMeasured, typicalReading, SearchOutcome::Stopped>)
    ->Name("MeasuredSearch/Typical")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<everyTrial, typicalReading, SearchOutcome::Stopped>)
    ->Name("MeasuredSearch/Typical/EveryTrial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<calcnsMeasured, readingWithoutAir, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/AtBound")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<everyTrial, readingWithoutAir, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/AtBound/EveryTrial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<calcnsMeasured, readingWithoutAirAtLowPressure<1>, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/LowPressure0.1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<everyTrial, readingWithoutAirAtLowPressure<1>, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/LowPressure0.1/EveryTrial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<calcnsMeasured, readingWithoutAirAtLowPressure<10>, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/LowPressure1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(measuredSearch<everyTrial, readingWithoutAirAtLowPressure<10>, SearchOutcome::NoStop>)
    ->Name("MeasuredSearch/LowPressure1/EveryTrial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(AirZDIterationAtBound)->Unit(benchmark::kMicrosecond);
