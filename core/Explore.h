// What the explorer draws, without any drawing: the results a run can be
// plotted by (each in the unit the screens show it, one curve for a single
// saturator or a value common to the three design cases, three curves for a
// design's case family), the worst point of a set of runs, and the site
// calibration of the Onda model by a measured efficiency.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GlobalVar.h"
#include "PathTable.h"
#include "Quantities.h"

namespace korvan {

// Which run a set of results belongs to: an analysis by one method, or a
// design along one path.
struct RunType {
    Road road = Road::Analysis;
    AnalysisMethod method = AnalysisMethod::Assumed;
    const PathInfo* path = nullptr; // the design's path
};

// A typed quantity's name as an axis or a list of inputs shows it.
const char* quantityTitle(QuantityId id);

enum class PlotId {
    Efficiency,
    PackingDepth,
    AirSupplied,
    RecycleRatio,
    FlowPerSaturator,
    SaturatorSolubility, // the air the water can hold at saturator conditions
    Diameter,            // a loading path's derived diameters
    Loading,             // a diameter path's derived loadings
};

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

    int curves() const { return caseFields ? 3 : 1; }
    // The value of curve 0..curves()-1, as shown.
    double value(const Global_Var& g, int curve) const;
};

// The results a run of this kind computes, in the order the explorer offers
// them; what a run only takes from the engineer is no result.
std::vector<PlotDef> plotsFor(const RunType& kind);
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
struct CalibrationFactor {
    bool ok = false;
    double factor = 0;
    std::string message;
};
CalibrationFactor calibrationFactor(double measuredNs, double predictedNs);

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
