// The exploration of one run, without a window: the points of a sweep of
// one of its inputs, one value per design case and plotted result, drawn
// from copies of the run (the wizard's record is never written); the
// temperature envelope and its worst points; and for a measured analysis
// the site calibration of the Onda model by the measured efficiency, which
// the design curves can then be drawn with beside the model's; the curves
// of other cases of the same road over the same input and range, laid over
// the run's; and the unit system they are all shown in.  The
// explorer's window shows one of these (ExplorationChart.h says what its
// chart draws).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "CaseFile.h"
#include "CaseRun.h"
#include "Explore.h"

namespace korvan {

// A site calibration, as kept in a case file's "calibration" object:
//   { "factor": 0.851, "factor_low": 0.80, "factor_high": 0.91,
//     "band": "the measured efficiency ±2 points",
//     "measured_efficiency_pct": 79.7, "predicted_efficiency_pct": 84.6,
//     "date": "2027-01-03", "source": "Northbank",
//     "conditions": { "specific_area_m2_m3": 206, "nominal_packing_size_mm": 25,
//                     "critical_surface_tension_kg_s2": 0.033,
//                     "hydraulic_loading_kg_m2s": 12.5, "temperature_C": 20,
//                     "packing_depth_mm": 1500 } }
// "factor_high" is null where the band has no upper bound (a measured
// efficiency whose band reaches 100 %).  A calibration saved before the band
// and the conditions were kept reads with the band of its measured
// efficiency ±2 points and no conditions.
struct SiteCalibration {
    double factor = 1;
    // The factor's band; both 0 where it has none.  factorHigh is infinite
    // where the band has no upper bound.
    double factorLow = 0, factorHigh = 0;
    QString band; // what the band rests on
    double measuredEfficiencyPct = 0;
    double predictedEfficiencyPct = 0;
    QString date;   // ISO 8601, the day it was made
    QString source; // the measured run it came from
    std::optional<CalibrationConditions> conditions;

    bool hasBand() const { return factorLow > 0 && factorHigh > factorLow; }
    QJsonObject toJson() const;
    static std::optional<SiteCalibration> fromJson(const QJsonObject& o, QString* why);
    // "0.851 (0.80–0.91 for the measured efficiency ±2 points)".
    QString factorText() const;
    // Why the band is wide, where the measured efficiency is above 95 %.
    QString warning() const;
    // Empty where the run has the packing the calibration was measured on,
    // or where that packing is not known; else says how the two differ.
    QString packingMismatch(const Global_Var& run) const;
};

// One point of a sweep: the value of the varied input, how its run ended and,
// where it ran, each curve's value and whether the design check finds it
// outside a range.
struct ExplorePoint {
    double x = 0;
    CaseStatus status = CaseStatus::Ok;
    QString message;
    std::vector<double> values; // one per curve
    // Where the design check finds the run outside the ground of the model,
    // or outside common practice (the ids of its findings, notes aside,
    // each once with the cases that leave it: "onda_weber (cases 1, 3)").
    bool outsideModel = false, outsidePractice = false;
    QStringList findings;
    // The water's density at the point's temperature, kg/m3, where a
    // loading is plotted (its US customary unit goes through it); else 0.
    double density = 0;
    bool ran() const { return status == CaseStatus::Ok; }
    // Shaded as outside common practice (and not the model's ground), and
    // as outside the model's ground.
    bool shadedPractice() const { return ran() && outsidePractice && !outsideModel; }
    bool shadedModel() const { return ran() && outsideModel; }
};

// The inputs whose keys a calibration needs: the packing of the measured
// saturator, as a predicted analysis takes it.
inline constexpr const char* packingKeys[] = {"flow_per_saturator_m3_h", "saturator_diameter_m",
                                              "packing_depth_mm",        "specific_area_m2_m3",
                                              "nominal_packing_size_mm", "critical_surface_tension_kg_s2"};

// An input's title and unit as an axis shows it, "Temperature [oC]" (the key
// itself where it is no quantity of the road), in the unit system's unit.
QString inputTitle(const QString& key, Road road, UnitSystem units = UnitSystem::SI);
// A result's title alone, in the unit system's words ("Pump energy per Mgal
// of raw water"), and with its unit, "Saturator efficiency [%]".
QString resultName(const PlotDef& plot, UnitSystem units = UnitSystem::SI);
QString plotTitle(const PlotDef& plot, UnitSystem units = UnitSystem::SI);
// The same as the value axis and the Show list have it, short enough for
// them: a plant figure's "per ..." left to its unit, "Pump energy [Wh/m3]",
// "Air dissolved [kg/h]"; every other result as plotTitle().
QString plotShortTitle(const PlotDef& plot, UnitSystem units = UnitSystem::SI);
// The unit an input is shown in, in the unit system ("oF"); its conversion
// from the case's own unit, through the water's density for a loading (none
// where the input converts in neither system, or a loading has no density).
QString inputUnit(const QString& key, Road road, UnitSystem units);
std::optional<UnitConversion> inputConversion(const QString& key, Road road, UnitSystem units,
                                              double density);

// Another case laid over the run's curves: its own inputs, the run's varied
// input and range.
struct ExploreOverlay {
    Case run;
    QString file; // the path it was read from
    QString name; // as the legend names it: its file's, with its folder's where two clash
    // Over the last sweep's inputs; empty where it draws no curve.
    std::vector<ExplorePoint> points;
    QString why; // why it draws none: the input or the result is none of its own
};
// A curve's name: its case, or the one curve of all cases or of the
// analysed saturator.
QString curveName(const PlotDef& plot, int curve, Road road);

// The property model the explorer's curves are drawn in: the classic one,
// the published one, or both (the classic curves, the published ones beside
// them).
enum class ExplorerModel { Classic, Published, Both };

class Exploration {
public:
    // Starts again from a copy of the run; source names it (a project, a
    // file).  A calibration kept with the case is taken, and the model is
    // the case's own.
    void setRun(const Case& run, const QString& source = {});
    const Case& run() const { return m_run; }
    const QString& source() const { return m_source; }
    // Which run: the case says it.
    RunType kind() const { return m_run; }
    // The run itself, whole, in the model of the last sweep's curves (both:
    // the classic).
    const CaseResult& base() const { return m_base; }
    // Every curve's value of the run itself (empty where it did not run).
    std::vector<double> baseValues() const;
    // A measured analysis: the one run that calibrates the model.
    bool measured() const;
    // Whether the run's efficiency or depth comes from the Onda model (and
    // so can be drawn calibrated).
    bool depthOrEfficiencyModel() const;

    // The inputs that can be varied, by case-file key, and what can be
    // plotted.
    QStringList inputKeys() const { return caseInputKeys(m_run); }
    std::vector<PlotDef> plots() const { return plotsFor(kind()); }
    // The run's own value of an input (0 where it has none that reads).
    double baseValue(const QString& key) const;

    // Sweeps the input (key) from..to in steps equal steps (steps + 1
    // points) for the result plot.
    void sweep(const QString& key, double from, double to, int steps, PlotId plot);
    // The temperature envelope: the sweep over from..to oC, its worst point
    // of the result plotted, and the worst of the bed and of the air.
    std::optional<WorstPoint> envelope(double fromC, double toC, int steps, PlotId plot);
    // The model the next sweep is drawn in.
    void setModel(ExplorerModel model) { m_model = model; }
    ExplorerModel model() const { return m_model; }
    // The published model's points of the last sweep, drawn beside the
    // classic ones (empty unless it was of both models).
    const std::vector<ExplorePoint>& publishedPoints() const { return m_published; }

    // Lays another case of the run's road over the curves, run over the
    // last sweep's inputs at once and over every later sweep's.  file is
    // the path it was read from: its file's name names it in the legend,
    // the read-out and the table, with the folder's name before it where
    // two overlays' files have the same name ("site-a/plant.korvan.json").
    // A case of the other road is refused: why says so, and nothing changes.
    bool addOverlay(const Case& other, const QString& file, QString* why);
    void removeOverlay(std::size_t index);
    const std::vector<ExploreOverlay>& overlays() const { return m_overlays; }
    // The run's own name in the table beside the overlays: its source or
    // project.
    QString runName() const;

    // The run's plant inputs from now on (as the plant window takes them
    // for the run): the plant figures of the last sweep are worked out
    // again with them; the overlays keep their own.
    void setPlantInputs(const std::optional<PlantInputs>& inputs);

    // The unit system the plot, the read-out and the notes show values in
    // (SI: the case's own units).
    void setUnits(UnitSystem units) { m_units = units; }
    UnitSystem units() const { return m_units; }
    // The varied input's value as shown (x), and its value in the case's own
    // unit for one shown; a value as the result plotted shows it at a point.
    double shownX(double x) const;
    double inputValue(double shown) const { return inputValue(m_key, shown); }
    double shownInput(const QString& key, double x) const;
    double inputValue(const QString& key, double shown) const;
    double shownValue(const ExplorePoint& at, double v) const;
    // The points as shown: x and values in the unit system.
    std::vector<ExplorePoint> shown(const std::vector<ExplorePoint>& points) const;
    // The axes' titles with their units.
    QString inputAxisTitle() const;
    QString plotAxisTitle() const;

    // The input swept last (empty before the first sweep) and the result.
    const QString& key() const { return m_key; }
    PlotId plotId() const { return m_plot; }
    const PlotDef* plot() const { return plotById(kind(), m_plot); }

    const std::vector<ExplorePoint>& points() const { return m_points; }
    const std::vector<ExplorePoint>& calibratedPoints() const { return m_calibrated; }
    // The calibrated curves at the ends of the factor's band (empty where it
    // has none, or none with an upper bound).
    const std::vector<ExplorePoint>& calibratedLowPoints() const { return m_calibratedLow; }
    const std::vector<ExplorePoint>& calibratedHighPoints() const { return m_calibratedHigh; }
    // The envelope's worst point of the result plotted (none after a plain
    // sweep), and the worst of a result over the last sweep's runs.
    const std::optional<WorstPoint>& worst() const { return m_worst; }
    std::optional<WorstPoint> worstOf(const PlotDef& plot) const;
    // Whether some point that ran is shaded as outside practice, or as
    // outside the model's ground.
    bool anyShadedPractice() const;
    bool anyShadedModel() const;

    // What the notes under the plot say: the points that did not run, the
    // envelope's worst case, the shading, and a run that did not finish.
    QString notes() const;
    // Every curve's value at a point, the calibrated curves' where they are
    // drawn, and the checks it leaves: one line each.
    QString readoutText(std::size_t point, bool calibratedDrawn) const;
    // What the plot shows, for a screen reader; cursor is the read-out at
    // the cursor, if any.
    QString plotName() const;
    QString plotDescription(const QString& cursor) const;
    // The run the explorer's pictures are of: its project, road, and path or
    // method, and the plot.
    QString title() const;
    // A file name for an export, from the run and the plot.
    QString suggestedFileName(const QString& suffix) const;

    // The points as a table: the command line's sweep (writeSweepTable) in
    // the model of the last sweep, both models' columns for both.  With
    // overlays, every run's rows one after the other under a first column
    // "run" that names it, in the columns of all of them (a cell of a
    // column another run alone has is blank).
    QByteArray csv() const;

    // The site calibration of a measured analysis by the packing of its
    // saturator (case-file keys of a predicted analysis); kept as the
    // exploration's where it is made.
    std::optional<SiteCalibration> calibrate(const std::vector<CaseEntry>& packing, QString* why);
    // The calibration the design curves are drawn with (none to clear),
    // its curves run again over the sweep's inputs.
    void setCalibration(std::optional<SiteCalibration> calibration);
    const std::optional<SiteCalibration>& calibration() const { return m_calibration; }
    // The factor with its band and where it came from; why the band is wide;
    // and whether the run has the packing it was measured on.
    QString calibrationText() const;

private:
    // One point; its whole result where asked for.  `work`, where given, is
    // the run's case to sweep, kept from point to point (only the swept
    // input changes); else the point copies the run.  factor, where given,
    // in place of the calibration's.
    ExplorePoint runPoint(const Case& run, const PlotDef* def, double x, bool calibrated, CaseResult* result,
                          Case* work, double factor, PropertyModel model) const;
    // The points of the inputs xs, each result into results where given; in
    // the model of the curves (for both, the classic one) where none is given.
    std::vector<ExplorePoint> runPoints(const std::vector<double>& xs, bool calibrated, double factor = 0,
                                        std::vector<CaseResult>* results = nullptr,
                                        std::optional<PropertyModel> model = std::nullopt) const;
    // Another case's points over the inputs (none, with why, where it has no
    // such input or result).
    void runOverlay(ExploreOverlay& overlay, const std::vector<double>& xs) const;
    // Names every overlay by its file, apart where two files' names clash.
    void nameOverlays();
    // The inputs of the last sweep.
    std::vector<double> sweptInputs() const;
    // The model the curves are drawn in (both: the classic).
    PropertyModel curveModel() const;
    // The calibrated curves and their band over the points' inputs (none
    // without a calibration that draws).
    void runCalibrated(const std::vector<double>& xs);

    Case m_run;
    QString m_source;
    CaseResult m_base;
    QString m_key;
    PlotId m_plot = PlotId::Efficiency;
    std::vector<ExplorePoint> m_points, m_calibrated;
    std::vector<ExplorePoint> m_calibratedLow, m_calibratedHigh;
    ExplorerModel m_model = ExplorerModel::Classic;
    ExplorerModel m_sweptModel = ExplorerModel::Classic; // of the last sweep
    PropertyModel m_baseModel = PropertyModel::Classic;  // of m_base
    std::vector<ExplorePoint> m_published;
    std::vector<CaseResult> m_results; // of m_points
    std::optional<WorstPoint> m_worst;
    // The envelope's worst of the bed and of the air.
    std::vector<std::pair<PlotDef, WorstPoint>> m_envelopeWorst;
    std::optional<SiteCalibration> m_calibration;
    std::vector<ExploreOverlay> m_overlays;
    UnitSystem m_units = UnitSystem::SI;
};

} // namespace korvan
