// What the explorer draws, without any drawing: the results a run can be
// plotted by (each in the unit the screens show it, one curve for a single
// saturator or a value common to the three design cases, three curves for a
// design's case family), the plant figures among them (worked out from the
// run with the engineer's plant inputs), the worst point of a set of runs,
// and the site calibration of the Onda model by a measured efficiency.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GlobalVar.h"
#include "PathTable.h"
#include "Quantities.h"
#include "Units.h"

namespace korvan {

struct PlantFigureDef;
struct PlantInputs;
enum class PlantFigureId;

enum class PlotId {
    Efficiency,
    PackingDepth,
    AirSupplied,
    RecycleRatio,
    FlowPerSaturator,
    SaturatorSolubility, // the air the water can hold at saturator conditions
    Diameter,            // a loading path's derived diameters
    Loading,             // a diameter path's derived loadings
    // The plant figures follow, one id each: plantPlotId().
    PlantFigure = 100,
};
PlotId plantPlotId(PlantFigureId figure);

// Which of a set of values is the worst for a design.
enum class Worse { Lower, Higher };

struct PlotDef {
    PlotId id;
    const char* key;   // in exported tables: "efficiency_pct"
    const char* title; // "Saturator efficiency"
    const char* unit;  // "%"
    double factor;     // shown = stored × factor
    RealField field = nullptr;          // one value
    const RealField* caseFields = nullptr; // or one per design case
    Worse worse = Worse::Lower;
    UnitKind unitKind = UnitKind::Ratio; // what its unit converts as (Units.h)
    // A plant figure (PlantFigures.h): worked out from the run and the
    // engineer's plant inputs rather than read from a field, one per design
    // case where perCase.
    const PlantFigureDef* figure = nullptr;
    bool perCase = false;
    // The significant figures it is shown with (0: three decimals).
    int significant = 0;

    int curves() const { return caseFields || perCase ? 3 : 1; }
    // The value of curve 0..curves()-1, as shown (a plant figure: NaN, as it
    // needs values()).
    double value(const Global_Var& g, int curve) const;
    // Every curve's value, as shown: a plant figure's with the plant inputs
    // given, NaN where the run or the inputs cannot give it (the air-to-
    // solids ratio without the suspended solids: a gap, not a zero).
    void values(const Global_Var& g, const RunType& kind, const PlantInputs& plant,
                std::vector<double>& out) const;
};

// A value as a plot shows it: in its significant figures, else with three
// decimals; "." always.
std::string plotValueText(const PlotDef& plot, double v);
// v rounded to digits significant figures, in fixed notation ("5600",
// "0.01234"), and in exponent form below 1E-6 and from 1E15 ("1.235E-13"),
// where a fixed text would read as zeros or carry digits no double holds;
// "." always.
std::string significantText(double v, int digits);
// v in exponent form with digits significant figures ("1.235E-13") where it
// is beyond a fixed text's reach, nonzero below 1E-6 or from 1E15: none
// elsewhere (nor for 0 or a value that is no number).
std::optional<std::string> exponentFormText(double v, int digits);

// The unit kind whose SI unit is written so ("oC", "kPa"); none for a unit
// that is no kind's (the critical surface tension's kg/s2).
std::optional<UnitKind> unitKindOf(std::string_view siUnit);

// The results a run of this kind computes, in the order the explorer offers
// them, the plant figures last; what a run only takes from the engineer is
// no result (the recycle ratio among the plant figures is the run's own),
// nor is a figure the road cannot give (an analysis has no raw-water flow,
// and so no power, daily amount or yearly cost).
std::vector<PlotDef> plotsFor(const RunType& kind);
// The result of that id, made once for the kind (a pointer that stays good
// for the thread's life); null where the kind has none.
const PlotDef* plotById(const RunType& kind, PlotId id);

// The worst of a set of points: the lowest efficiency or air supplied, the
// deepest bed or the largest recycle ratio, over every curve of every point
// that ran.  values[point][curve]; ran[point] says whether the point ran to
// the end.  Empty when none ran.
struct WorstPoint {
    std::size_t point = 0;
    int curve = 0;
    double value = 0;
};
std::optional<WorstPoint> worstPoint(const PlotDef& plot,
                                     std::span<const std::vector<double>> values,
                                     std::span<const bool> ran);

// The site calibration: the transfer units a measured saturator achieved
// over those the Onda model predicts for it, each ln(1/(1 − ns)).  An
// efficiency of 0 has no transfer units and one of 100 % infinitely many, so
// neither calibrates; the message says why.
//
// Near 100 % the factor is ill-conditioned: a point of measured efficiency
// moves it by some 4 % at 90 %, 13 % at 98 %.  So it carries a band, from
// the measured efficiency's own band: that of the readings of a measuring
// unit where they are known, else ±2 points.
struct EfficiencyBand {
    double low = 0, high = 0; // efficiencies (0..1)
    std::string basis;        // what the band rests on, for the texts
};
// The measured efficiency ±2 points, held within 0..1.
EfficiencyBand efficiencyPointsBand(double measuredNs);
// The band of a measured analysis's efficiency from its readings' own
// uncertainty, precipitated air ±2 mL/L and DO ±0.2 mg/L, each corner run
// by the measured analysis's own steps on a copy of its record; none where
// no corner finds an efficiency.
std::optional<EfficiencyBand> readingBand(const Global_Var& measured);

inline constexpr double kCalibrationWarnAbove = 0.95;

struct CalibrationFactor {
    bool ok = false;
    double factor = 0;
    // The factor at the ends of the measured efficiency's band; high is
    // infinite where the band reaches 100 %.
    double low = 0, high = 0;
    std::string basis;
    std::string warning; // above 95 % measured, why the band is wide
    std::string message; // why there is no factor
};
// With the band of the measured efficiency ±2 points.
CalibrationFactor calibrationFactor(double measuredNs, double predictedNs);
CalibrationFactor calibrationFactor(double measuredNs, double predictedNs, const EfficiencyBand& band);
// "0.851 (0.80–0.91 for the measured efficiency ±2 points)", "." always.
std::string calibrationFactorText(double factor, double low, double high, const std::string& basis);

// The conditions a calibration was measured under: its packing, and the
// loading, temperature and depth of the saturator it was measured on.
struct CalibrationConditions {
    double a = 0, dp = 0, sigc = 0; // m2/m3, m, kg/s2
    double L = 0, TC = 0, z = 0;    // kg/(m2 s), °C, m
};
CalibrationConditions calibrationConditions(const Global_Var& predicted);
// Empty where the run has the packing the calibration was measured on (area,
// size and critical surface tension within 0.5 %); else a sentence that
// says how the two differ.
std::string packingMismatch(const CalibrationConditions& measured, const Global_Var& run);

// A calibrated run is the model's run with every bed's transfer units
// multiplied by the factor.  The transfer units grow with the depth, so a
// bed of given depth performs as the model's bed of factor × depth does, and
// the depth an efficiency needs is the model's divided by the factor.
double calibratedDepthInput(double depth, double factor);
// After a calibrated run (whose given depth went in as
// calibratedDepthInput()): the depths a fixed efficiency needs, and on a
// fixed depth the depth as the engineer gave it back.
void finishCalibratedRun(Global_Var& g, const RunType& kind, double factor);
// Whether a run of this kind is given its depth (and so takes a calibration
// through calibratedDepthInput()).
bool depthGiven(const RunType& kind);

} // namespace korvan
