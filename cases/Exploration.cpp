/*
 * Sweeps one input of a case over a range, runs the case at each value and turns the results into
 * plotted points, notes, read-outs and CSV. setRun comes first and drops what the last run left;
 * sweep, or envelope for a sweep over temperature, then stores the input, plot and model that
 * later runs and texts read back. The plain, published and calibrated curves and the overlays are
 * run over the same list of inputs, so where they hold points, one index means the same x. Values
 * are kept in the core's units and converted when shown. A site calibration, read from JSON or
 * made from a measured analysis, adds its own curves beside the plain ones.
 */
#include "Exploration.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "Csv.h"
#include "NumText.h"
#include "PlantFigures.h"
#include "Quantities.h"
#include "Sweep.h"
#include "WaterProperties.h"

namespace korvan {

namespace {

// Ties a JSON key to the member that holds its value, so that one loop can write the conditions
// and another can read them.
struct ConditionKey {
    const char* key;
    double CalibrationConditions::*field;
    double factor; // in the file = field × factor
};
// toJson multiplies by the factor and fromJson divides by it: a packing size of 0.05 in the field
// is 50 in the file and comes back as 0.05. fromJson asks for each row's key, so a row added here
// makes it refuse conditions saved without that key.
const ConditionKey conditionKeys[] = {
    {"specific_area_m2_m3", &CalibrationConditions::a, 1},
    {"nominal_packing_size_mm", &CalibrationConditions::dp, 1000},
    {"critical_surface_tension_kg_s2", &CalibrationConditions::sigc, 1},
    {"hydraulic_loading_kg_m2s", &CalibrationConditions::L, 1},
    {"temperature_C", &CalibrationConditions::TC, 1},
    {"packing_depth_mm", &CalibrationConditions::z, 1000},
};

// An absent key, a null and a number held in a string all fail isDouble, so one test covers a
// missing value and a wrong type.
bool finiteNumber(const QJsonValue& v) { return v.isDouble() && std::isfinite(v.toDouble()); }

} // namespace

QJsonObject SiteCalibration::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("factor")] = factor;
    // Without a band its three keys are left out altogether. fromJson takes the absence of
    // factor_low as the sign to work a band out afresh.
    if (hasBand()) {
        o[QStringLiteral("factor_low")] = factorLow;
        // JSON has no infinity, so a band open at the top is written as null, which fromJson turns
        // back into infinity.
        o[QStringLiteral("factor_high")] = std::isfinite(factorHigh) ? QJsonValue(factorHigh) : QJsonValue();
        o[QStringLiteral("band")] = band;
    }
    o[QStringLiteral("measured_efficiency_pct")] = measuredEfficiencyPct;
    o[QStringLiteral("predicted_efficiency_pct")] = predictedEfficiencyPct;
    o[QStringLiteral("date")] = date;
    o[QStringLiteral("source")] = source;
    // Conditions that are not known are left out, not written as zeros; fromJson accepts a
    // calibration without them.
    if (conditions) {
        QJsonObject c;
        for (const ConditionKey& k : conditionKeys)
            c[QLatin1String(k.key)] = (*conditions).*k.field * k.factor;
        o[QStringLiteral("conditions")] = c;
    }
    return o;
}

// Reads what toJson writes and returns nothing at the first value it cannot accept. The reason
// goes to why when the caller gives one; a null why is allowed. The efficiencies, date and source
// are not checked: if absent they read as 0 or as empty text.
std::optional<SiteCalibration> SiteCalibration::fromJson(const QJsonObject& o, QString* why)
{
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    SiteCalibration c;
    const QJsonValue factor = o.value(QStringLiteral("factor"));
    // Written as a negated "above 0" so that zero and negative factors are refused together, after
    // finiteNumber has turned away what is no number.
    if (!finiteNumber(factor) || !(factor.toDouble() > 0))
        return refuse(QObject::tr("the calibration has no factor above 0"));
    c.factor = factor.toDouble();
    c.measuredEfficiencyPct = o.value(QStringLiteral("measured_efficiency_pct")).toDouble();
    c.predictedEfficiencyPct = o.value(QStringLiteral("predicted_efficiency_pct")).toDouble();
    c.date = o.value(QStringLiteral("date")).toString();
    c.source = o.value(QStringLiteral("source")).toString();
    const QJsonValue low = o.value(QStringLiteral("factor_low")), high = o.value(QStringLiteral("factor_high"));
    if (!low.isUndefined()) {
        // The band must enclose the factor: 0 < low <= factor <= high. With a factor of 1.2, edges
        // of 1.1 and 1.4 pass, while a low edge of 1.25 is refused. The upper edge may be an
        // explicit null, but an absent factor_high is neither null nor a number and is refused.
        if (!finiteNumber(low) || !(low.toDouble() > 0 && low.toDouble() <= c.factor)
            || !(high.isNull() || (finiteNumber(high) && high.toDouble() >= c.factor)))
            return refuse(QObject::tr("the calibration's band does not hold its factor"));
        c.factorLow = low.toDouble();
        c.factorHigh = high.isNull() ? std::numeric_limits<double>::infinity() : high.toDouble();
        c.band = o.value(QStringLiteral("band")).toString();
    } else {
        // Saved before the band was kept: that of its measured efficiency ±2 points.
        const CalibrationFactor f =
            calibrationFactor(c.measuredEfficiencyPct / 100, c.predictedEfficiencyPct / 100);
        // The recomputed band belongs to the recomputed factor, so both edges are scaled to the
        // stored one. If the recomputation gives 1.20 with 1.10 to 1.35 and the file holds 1.26,
        // the ratio is 1.05 and the band becomes 1.155 to 1.4175. Where no band can be worked out,
        // the calibration is still accepted, without one.
        if (f.ok) {
            c.factorLow = f.low * c.factor / f.factor;
            c.factorHigh = f.high * c.factor / f.factor;
            c.band = QString::fromStdString(f.basis);
        }
    }
    const QJsonValue conditions = o.value(QStringLiteral("conditions"));
    if (!conditions.isUndefined()) {
        if (!conditions.isObject())
            return refuse(QObject::tr("the calibration's conditions are no object"));
        CalibrationConditions k;
        // One missing or unreadable condition refuses the whole calibration, so conditions that
        // are present are complete.
        for (const ConditionKey& key : conditionKeys) {
            const QJsonValue v = conditions.toObject().value(QLatin1String(key.key));
            if (!finiteNumber(v))
                return refuse(QObject::tr("the calibration's conditions have no number for %1")
                                  .arg(QLatin1String(key.key)));
            k.*key.field = v.toDouble() / key.factor;
        }
        c.conditions = k;
    }
    return c;
}

QString SiteCalibration::factorText() const
{
    if (!hasBand())
        return QString::fromStdString(Str(factor, 0, 3));
    return QString::fromStdString(calibrationFactorText(factor, factorLow, factorHigh, band.toStdString()));
}

// Worked out again from the two stored efficiencies, so nothing about the warning has to be saved.
// The limit is a fraction and the stored efficiency a percentage, hence the factor of 100. The
// negated comparison also gives no warning for an efficiency that is not a number.
QString SiteCalibration::warning() const
{
    if (!(measuredEfficiencyPct > kCalibrationWarnAbove * 100))
        return {};
    return QString::fromStdString(
        calibrationFactor(measuredEfficiencyPct / 100, predictedEfficiencyPct / 100).warning);
}

QString SiteCalibration::packingMismatch(const Global_Var& run) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    // Without saved conditions there is nothing to compare, and the text is empty.
    return conditions ? QString::fromStdString(korvan::packingMismatch(*conditions, run)) : QString();
}

namespace {

QString number(double v, int decimals) { return QString::number(v, 'f', decimals); }

// A value of a plot: a plant figure in its significant figures, the others
// with three decimals.
QString valueText(const PlotDef& plot, double v)
{
    return plot.significant > 0 ? QString::fromStdString(plotValueText(plot, v)) : number(v, 3);
}

} // namespace

// A unit that belongs to a known kind is named in the chosen system; one that does not keeps the
// text of its definition. An unknown key gives an empty string, which titled then leaves out.
QString inputUnit(const QString& key, Road road, UnitSystem units)
{
    const QuantityDef* q = quantityByKey(key.toStdString(), road);
    if (!q)
        return {};
    const std::optional<UnitKind> kind = unitKindOf(q->unit);
    return QString::fromLatin1(kind ? unitText(*kind, units) : q->unit);
}

// An unknown key, or a unit of no known kind, gets a default UnitConversion and not an empty
// result. An empty result can come from unitConversion alone, and the callers here then leave the
// number as it is.
std::optional<UnitConversion> inputConversion(const QString& key, Road road, UnitSystem units, double density)
{
    const QuantityDef* q = quantityByKey(key.toStdString(), road);
    const std::optional<UnitKind> kind = q ? unitKindOf(q->unit) : std::nullopt;
    if (!kind)
        return UnitConversion{};
    return unitConversion(*kind, units, density);
}

namespace {

QString titled(const QString& title, const QString& unit)
{
    // An empty unit must not leave a pair of empty brackets behind the title.
    return unit.isEmpty() ? title : QStringLiteral("%1 [%2]").arg(title, unit);
}

// The water's density at a temperature, by the program's own relation.
double waterDensity(double TC)
{
    Global_Var water;
    water.TC = TC;
    calcrho(water);
    return water.rho;
}

} // namespace

// Falls back to the bare key where the input is unknown on this road or has no title, so an axis
// or a message still names something.
QString inputTitle(const QString& key, Road road, UnitSystem units)
{
    const QuantityDef* q = quantityByKey(key.toStdString(), road);
    const QString title = QString::fromLatin1(q ? q->title : "");
    if (title.isEmpty())
        return key;
    return titled(title, inputUnit(key, road, units));
}

namespace {

// A result's name within a sentence: its first letter small, its units as
// they are written ("pump energy per Mgal of raw water").
QString inSentence(QString name)
{
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

} // namespace

QString resultName(const PlotDef& plot, UnitSystem units)
{
    // A plant figure per volume of raw water names the system's volume.
    return plot.figure ? QString::fromStdString(plantFigureTitle(*plot.figure, units)) : QString::fromLatin1(plot.title);
}

QString plotTitle(const PlotDef& plot, UnitSystem units)
{
    return titled(resultName(plot, units), QString::fromLatin1(unitText(plot.unitKind, units)));
}

// The title for an axis: the plot's name cut short where its unit already says the rest.
QString plotShortTitle(const PlotDef& plot, UnitSystem units)
{
    // A plant figure's "per m3 of raw water", "per day" is said by its unit.
    QString name = resultName(plot, units);
    const QString unit = QString::fromLatin1(unitText(plot.unitKind, units));
    const qsizetype per = name.indexOf(QLatin1String(" per "));
    // The cut is made at the first " per ", and just for plant figures that have a unit to say
    // what is cut. "Pump energy per m3 of raw water" in kWh/m3 becomes "Pump energy [kWh/m3]".
    // Requiring a position above 0 keeps the name from being cut to nothing.
    if (plot.figure && !unit.isEmpty() && per > 0)
        name.truncate(per);
    return titled(name, unit);
}

// Curves are counted from 0 in the code and from 1 in the text, so curve 0 is "Case 1". A plot
// with a single curve has no case number to show, and its name depends on the road instead.
QString curveName(const PlotDef& plot, int curve, Road road)
{
    if (plot.curves() == 1)
        return road == Road::Analysis ? QObject::tr("The saturator") : QObject::tr("All cases");
    return QObject::tr("Case %1").arg(curve + 1);
}

// Takes over a new case and runs it once as the base. The points, results, worst cases,
// calibration and overlays belong to the old case and are dropped together; keeping one of them
// would mix two cases in the same plot. The swept input and the plot choice are not reset, which
// is why other methods test m_points as well as m_key.
void Exploration::setRun(const Case& run, const QString& source)
{
    m_run = run;
    m_source = source;
    m_base = runCase(run);
    m_baseModel = run.model;
    m_points.clear();
    m_calibrated.clear();
    m_calibratedLow.clear();
    m_calibratedHigh.clear();
    m_results.clear();
    m_worst.reset();
    m_envelopeWorst.clear();
    m_calibration.reset();
    m_published.clear();
    m_overlays.clear();
    // Follows the model the case itself was set to; Both is not chosen here. The swept model is
    // set along with it so that curveModel agrees with m_baseModel before the first sweep.
    m_model = m_sweptModel = run.model == PropertyModel::Published ? ExplorerModel::Published : ExplorerModel::Classic;
    // A saved calibration that fromJson refuses is left out without a message, since no reason is
    // asked for.
    if (run.calibration)
        m_calibration = SiteCalibration::fromJson(*run.calibration, nullptr);
}

bool Exploration::measured() const
{
    return kind().road == Road::Analysis && kind().method == AnalysisMethod::Measured;
}

// Decides whether calibrated curves are run: runCalibrated stops when this is false, so a measured
// analysis gets none.
bool Exploration::depthOrEfficiencyModel() const
{
    return kind().road == Road::Design || kind().method == AnalysisMethod::Predicted;
}

// Reads the first value of an input in the base case. A missing input, an entry without values and
// a text that is no number all give 0, so a caller cannot tell them from a typed 0.
double Exploration::baseValue(const QString& key) const
{
    const CaseEntry* e = m_run.find(key);
    if (!e || e->values.empty())
        return 0;
    // The core's reading of a typed number (a case's text reads as one).
    const std::string text = e->values.front().typedText().toStdString();
    return isWholeNumber(text) ? readNumber(text).value : 0;
}

// The current plot's values for the unswept case. The list is empty when no plot is chosen or the
// base run failed, and missing plant inputs are replaced by default ones.
std::vector<double> Exploration::baseValues() const
{
    std::vector<double> values;
    if (const PlotDef* def = plot(); def && m_base.ok())
        def->values(m_base.record, kind(), m_run.plant.value_or(PlantInputs{}), values);
    return values;
}

// Runs one case at one value of the swept input and collects what the curves need. With work
// given, that case is changed in place and saves a copy per point; otherwise a fresh swept copy is
// made. With result given, the full result is left there for later use. The plot may be null, and
// the point then carries its status alone.
ExplorePoint Exploration::runPoint(const Case& run, const PlotDef* def, double x, bool calibrated,
                                   CaseResult* result, Case* work, double factor, PropertyModel model) const
{
    Case copy;
    // Just the swept input is overwritten, so work must hold the same case as run in its other
    // inputs.
    if (work)
        work->set(m_key, CaseValue::fromNumber(x));
    else
        copy = sweptCase(run, m_key, x);
    Case& c = work ? *work : copy;
    c.model = model;
    // A factor of 0 or below means "use the site's": the calibration's factor if there is one,
    // else 1. The band's edges are passed in as explicit factors.
    if (!(factor > 0))
        factor = m_calibration ? m_calibration->factor : 1;
    // Where the depth is an input, calibration changes the depth before the run. If the depth is
    // itself what is swept, the point's x is the depth to correct, not the base case's. This set
    // comes after the swept value was put in and so replaces it in the run, while p.x keeps the
    // value the user asked for.
    if (calibrated && depthGiven(run)) {
        const QString depthKey = QStringLiteral("packing_depth_mm");
        double z = m_key == depthKey ? x : baseValue(depthKey);
        c.set(depthKey, CaseValue::fromNumber(calibratedDepthInput(z, factor)));
    }
    // No report texts, and the check's ranges alone, named by their ids: a
    // curve runs by the thousand, and needs no more.
    // Into the point's result where it is kept: its lists keep their room
    // from sweep to sweep.
    CaseResult here;
    CaseResult& r = result ? *result : here;
    runCase(c,
            CaseRunParts{.report = false,
                         .findings = true,
                         .check = CheckScope::RangesOnly,
                         .findingTexts = FindingTexts::IdsOnly,
                         .storedFields = false},
            r);
    ExplorePoint p;
    p.x = x;
    p.status = r.status;
    p.message = r.message;
    // A failed run has no record to read, so its point keeps just x, status and message; its
    // values and findings stay empty.
    if (def && r.ok()) {
        // The uncorrected case is passed here, not the copy whose depth may have been changed, and
        // with the same factor as above.
        if (calibrated)
            finishCalibratedRun(r.record, run, factor);
        def->values(r.record, run, run.plant.value_or(PlantInputs{}), p.values);
        // Loadings need the water's density to change units. It is taken at this run's own
        // temperature, so in a temperature sweep each point is converted with its own density.
        if (def->unitKind == UnitKind::Loading)
            p.density = waterDensity(r.record.TC);
        // Each check once, with the cases that leave it.
        QList<QStringList> cases;
        // The ids in p.findings and the case numbers in cases are kept in step by index. A note
        // adds neither shading nor an id. The same check left in cases 1 and 3 ends as one entry,
        // its id followed by "(cases 1, 3)"; a finding without a case number above 0 gets no such
        // suffix.
        for (const Finding& f : r.findings) {
            if (f.severity == Severity::Note)
                continue;
            (f.severity == Severity::OutsideModel ? p.outsideModel : p.outsidePractice) = true;
            const QString id = QString::fromStdString(f.id);
            qsizetype k = p.findings.indexOf(id);
            if (k < 0) {
                p.findings << id;
                cases << QStringList();
                k = p.findings.size() - 1;
            }
            if (f.caseNumber > 0 && !cases[k].contains(QString::number(f.caseNumber)))
                cases[k] << QString::number(f.caseNumber);
        }
        // The case numbers are added after the loop above because it looks findings up by their
        // bare id; a suffix added earlier would stop the next match.
        for (qsizetype k = 0; k < p.findings.size(); ++k)
            if (!cases[k].isEmpty())
                p.findings[k] += (cases[k].size() == 1 ? QStringLiteral(" (case %1)") : QStringLiteral(" (cases %1)"))
                                     .arg(cases[k].join(QStringLiteral(", ")));
    }
    return p;
}

// With both models chosen, the main curves are the classic ones; the published ones are run apart
// into m_published.
PropertyModel Exploration::curveModel() const
{
    return m_sweptModel == ExplorerModel::Published ? PropertyModel::Published : PropertyModel::Classic;
}

// Runs the base case at each x, in order, so that point i and result i belong to xs[i]. Other
// methods rely on this when they use one index across several lists. Without a model given, the
// one of the last sweep is used.
std::vector<ExplorePoint> Exploration::runPoints(const std::vector<double>& xs, bool calibrated, double factor,
                                                 std::vector<CaseResult>* results,
                                                 std::optional<PropertyModel> model) const
{
    const PropertyModel in = model.value_or(curveModel());
    std::vector<ExplorePoint> points;
    points.reserve(xs.size());
    // Each point's result is written over the last sweep's.
    if (results)
        results->resize(xs.size());
    // One working copy serves the whole sweep, since each point overwrites the swept input. A
    // calibrated depth would stay behind in it and reach the next point, so in that case runPoint
    // gets no working copy and makes its own.
    Case work = m_run;
    // A calibrated depth is set on each point's own copy.
    const bool keepWork = !(calibrated && depthGiven(kind()));
    const PlotDef* def = plot();
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back(runPoint(m_run, def, xs[i], calibrated,
                                  results ? &(*results)[i] : nullptr, keepWork ? &work : nullptr, factor, in));
    return points;
}

// Fills an overlay with points, or with the reason why it has none. The old points and reason are
// cleared first, so a changed input or plot cannot leave stale curves. Before any sweep there is
// no input yet, and both stay empty.
void Exploration::runOverlay(ExploreOverlay& overlay, const std::vector<double>& xs) const
{
    overlay.points.clear();
    overlay.why.clear();
    if (m_key.isEmpty())
        return;
    // The plot is looked up for the overlay's own case, since a case on another path may not offer
    // it or may define it differently.
    const PlotDef* def = plotById(overlay.run, m_plot);
    if (!caseInputKeys(overlay.run).contains(m_key)) {
        overlay.why = QObject::tr("it has no input %1").arg(inputTitle(m_key, kind().road, m_units));
        return;
    }
    if (!def) {
        const PlotDef* own = plot();
        overlay.why = QObject::tr("its path gives no %1")
                          .arg(own ? inSentence(resultName(*own, m_units)) : QString());
        return;
    }
    // As the case would be swept alone, in the model of the run's curves.
    Case work = overlay.run;
    overlay.points.reserve(xs.size());
    for (double x : xs)
        overlay.points.push_back(runPoint(overlay.run, def, x, false, nullptr, &work, 1, curveModel()));
}

// Hands later runs the exact inputs of the last sweep, so their points line up with m_points.
// Empty before a sweep.
std::vector<double> Exploration::sweptInputs() const
{
    std::vector<double> xs;
    xs.reserve(m_points.size());
    for (const ExplorePoint& p : m_points)
        xs.push_back(p.x);
    return xs;
}

// Lays another case over the curves and runs it at once over the swept inputs. Cases of the other
// road are refused, with the reason in why if one is given. Before a sweep the list of inputs is
// empty; the overlay is kept and gets its points when sweep runs.
bool Exploration::addOverlay(const Case& other, const QString& file, QString* why)
{
    if (other.road != kind().road) {
        if (why)
            *why = QObject::tr("%1 is a case of the %2 road: only cases of the %3 road can be laid over these "
                               "curves.")
                       .arg(QFileInfo(file).fileName(), roadName(other.road), roadName(kind().road));
        return false;
    }
    // The overlay has to be in the list before names are given, because names are chosen by
    // comparing the whole list. An overlay added earlier may get a longer name here.
    m_overlays.push_back(ExploreOverlay{other, file, {}, {}, {}});
    nameOverlays();
    runOverlay(m_overlays.back(), sweptInputs());
    return true;
}

// An index past the end removes nothing. The rest are named again because a clash may have gone
// with the removed one, and a shorter name will then do.
void Exploration::removeOverlay(std::size_t index)
{
    if (index < m_overlays.size())
        m_overlays.erase(m_overlays.begin() + std::ptrdiff_t(index));
    nameOverlays();
}

void Exploration::nameOverlays()
{
    // Each its file's name; where two differ in their folders alone, the
    // folder's name before it, and where those clash too, the whole path.
    const auto clash = [this](const ExploreOverlay& o, auto nameOf) {
        // The comparison uses the files, not the names already given, so the order in which
        // overlays are named does not matter. For a/run.csv and b/run.csv the file names clash and
        // the folder is put in front of both. The same file laid over twice does not clash with
        // itself, and both entries share a name.
        return std::any_of(m_overlays.begin(), m_overlays.end(), [&](const ExploreOverlay& other) {
            return other.file != o.file && nameOf(other) == nameOf(o);
        });
    };
    const auto fileName = [](const ExploreOverlay& o) { return QFileInfo(o.file).fileName(); };
    const auto inFolder = [](const ExploreOverlay& o) {
        const QFileInfo info(o.file);
        return QStringLiteral("%1/%2").arg(info.dir().dirName(), info.fileName());
    };
    for (ExploreOverlay& o : m_overlays)
        o.name = !clash(o, fileName) ? fileName(o) : !clash(o, inFolder) ? inFolder(o) : o.file;
}

// The project name comes first, then the source, then a general phrase, so the run's rows in a
// merged table are never without a name.
QString Exploration::runName() const
{
    const QString project = m_run.projectName.trimmed().isEmpty() ? m_source : m_run.projectName.simplified();
    return project.isEmpty() ? QObject::tr("this run") : project;
}

// Converts an input for display. The density is that of the base case's temperature, and in SI it
// is passed as 0 because none is worked out. A value without a conversion is shown as it stands.
double Exploration::shownInput(const QString& key, double x) const
{
    const double density = m_units == UnitSystem::SI ? 0 : waterDensity(baseValue(QStringLiteral("temperature_C")));
    const std::optional<UnitConversion> c = inputConversion(key, kind().road, m_units, density);
    return c ? c->shown(x) : x;
}

// The way back from shownInput. Both must take the density at the same temperature, or a loading
// read off the screen and typed in again would change.
double Exploration::inputValue(const QString& key, double shown) const
{
    const double density = m_units == UnitSystem::SI ? 0 : waterDensity(baseValue(QStringLiteral("temperature_C")));
    const std::optional<UnitConversion> c = inputConversion(key, kind().road, m_units, density);
    return c ? c->si(shown) : shown;
}

double Exploration::shownX(double x) const { return m_units == UnitSystem::SI ? x : shownInput(m_key, x); }

namespace {

double shownIn(const PlotDef& def, UnitSystem units, double density, double v)
{
    if (units == UnitSystem::SI)
        return v;
    const std::optional<UnitConversion> c = unitConversion(def.unitKind, units, density);
    // A value that cannot be converted becomes NaN and not the unconverted number, which would be
    // read in the wrong unit. The texts here test for finite values and treat it as no figure.
    return c ? c->shown(v) : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double Exploration::shownValue(const ExplorePoint& at, double v) const
{
    const PlotDef* def = plot();
    return def ? shownIn(*def, m_units, at.density, v) : v;
}

// Works on a copy. The stored points keep the core's units, so they can be shown in another system
// without running the sweep again.
std::vector<ExplorePoint> Exploration::shown(const std::vector<ExplorePoint>& points) const
{
    if (m_units == UnitSystem::SI)
        return points;
    std::vector<ExplorePoint> out = points;
    for (ExplorePoint& p : out) {
        for (double& v : p.values)
            v = shownValue(p, v);
        p.x = shownX(p.x);
    }
    return out;
}

QString Exploration::inputAxisTitle() const { return inputTitle(m_key, kind().road, m_units); }

QString Exploration::plotAxisTitle() const
{
    const PlotDef* def = plot();
    return def ? plotShortTitle(*def, m_units) : QString();
}

// Stores the choices first, because runPoint, plot and curveModel read them from the members and
// not from arguments. Then it brings the base run into the right model and runs the plain,
// published and calibrated curves and the overlays over one list of inputs.
void Exploration::sweep(const QString& key, double from, double to, int steps, PlotId plot)
{
    m_key = key;
    m_plot = plot;
    m_worst.reset();
    m_envelopeWorst.clear();
    const std::vector<double> xs = sweepValues(from, to, steps);
    // The model is fixed at the time of the sweep. Later reruns for a calibration or an overlay go
    // by this copy, so they match the curves already drawn even if m_model has changed since.
    m_sweptModel = m_model;
    // The run itself in the model of the curves.
    if (curveModel() != m_baseModel) {
        // m_baseModel remembers which model the base was run in, so the base is run again just
        // when the model differs.
        Case c = m_run;
        c.model = m_baseModel = curveModel();
        m_base = runCase(c);
    }
    // The results are kept for these points alone. worstOf and setPlantInputs read further figures
    // from them without a new run.
    m_points = runPoints(xs, false, 0, &m_results);
    m_published.clear();
    if (m_sweptModel == ExplorerModel::Both)
        m_published = runPoints(xs, false, 0, nullptr, PropertyModel::Published);
    runCalibrated(xs);
    for (ExploreOverlay& overlay : m_overlays)
        runOverlay(overlay, xs);
}

// Changes the plant inputs and brings the curves up to date with as few runs as possible.
// Unchanged inputs, an empty sweep or a plot that is no plant figure need no new curves. The
// overlays are left alone because their points use the plant inputs of their own cases.
void Exploration::setPlantInputs(const std::optional<PlantInputs>& inputs)
{
    if (m_run.plant == inputs)
        return;
    m_run.plant = inputs;
    const PlotDef* def = plot();
    if (m_points.empty() || !def || !def->figure)
        return;
    // The runs are as they were: each point's figures from its kept record.
    for (std::size_t i = 0; i < m_points.size() && i < m_results.size(); ++i)
        if (m_points[i].ran())
            def->values(m_results[i].record, kind(), m_run.plant.value_or(PlantInputs{}), m_points[i].values);
    // The published and calibrated curves keep no results to read new figures from, so they are
    // run again.
    const std::vector<double> xs = sweptInputs();
    if (!m_published.empty())
        m_published = runPoints(xs, false, 0, nullptr, PropertyModel::Published);
    runCalibrated(xs);
    // m_worst is refreshed where it was set before; a plain sweep leaves it empty, and it stays
    // so.
    if (m_worst)
        m_worst = worstOf(*def);
}

// Finds the worst point of a plot from the kept results, which need not be the plot on screen. The
// point in the answer is an index into m_results and so into m_points as well.
std::optional<WorstPoint> Exploration::worstOf(const PlotDef& plot) const
{
    std::vector<std::vector<double>> values(m_results.size());
    // A plain array of bool, because std::vector<bool> packs its elements and cannot be viewed as
    // a span of bool. The loop sets each element before the array is read; a run that failed
    // leaves its values empty and is marked as not run.
    std::unique_ptr<bool[]> ran(new bool[m_results.size()]);
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        ran[i] = m_results[i].ok();
        if (ran[i])
            plot.values(m_results[i].record, kind(), m_run.plant.value_or(PlantInputs{}), values[i]);
    }
    return worstPoint(plot, values, std::span<const bool>(ran.get(), m_results.size()));
}

// Sweeps the temperature and looks for the worst point. sweep clears both worst-case members, so
// they must be filled after it. The returned point is that of the chosen plot, while
// m_envelopeWorst collects those named in the notes.
std::optional<WorstPoint> Exploration::envelope(double fromC, double toC, int steps, PlotId plot)
{
    sweep(QStringLiteral("temperature_C"), fromC, toC, steps, plot);
    // The worst of the bed (the least efficiency, or the deepest bed) and of
    // the air (the least supplied, or the largest recycle ratio it needs).
    const std::vector<PlotDef> all = plots();
    // Relies on the order of plots(): the bed's plot has to come first and the air's second. A
    // list with fewer plots, or a plot without a worst point, just adds fewer entries.
    for (std::size_t k = 0; k < all.size() && k < 2; ++k)
        if (const std::optional<WorstPoint> w = worstOf(all[k]))
            m_envelopeWorst.push_back({all[k], *w});
    // this-> is needed because the parameter named plot hides the method.
    const PlotDef* def = this->plot();
    m_worst = def ? worstOf(*def) : std::nullopt;
    return m_worst;
}

bool Exploration::anyShadedPractice() const
{
    return std::any_of(m_points.begin(), m_points.end(), [](const ExplorePoint& p) { return p.shadedPractice(); });
}

bool Exploration::anyShadedModel() const
{
    return std::any_of(m_points.begin(), m_points.end(), [](const ExplorePoint& p) { return p.shadedModel(); });
}

// Collects the remarks below the plot, one per line, in a fixed order: gaps, missing plant
// figures, overlays, worst case, shading, and last a base run that failed.
QString Exploration::notes() const
{
    QStringList lines;
    // The points that did not run, by what stopped them; of the published
    // curves the same, where they are drawn.
    auto gapLines = [&lines, this](const std::vector<ExplorePoint>& points, bool published) {
        int gaps = 0;
        QStringList reasons;
        QList<QStringList> where;
        // reasons and where are kept in step by index, so points that failed for the same reason
        // share one line.
        for (const ExplorePoint& p : points) {
            if (p.ran())
                continue;
            ++gaps;
            QString message = p.message.simplified();
            // Refused as outside the published model's temperatures: one
            // reason for every such point, without the temperature of each.
            if (published) {
                // The text from the last ", not " on names the point's own temperature. It is
                // replaced by a full stop, so that points differing in that tail alone fall under
                // one reason. The cut is made just when the message really ends in the refusal for
                // this x; other messages stay whole.
                const QString refusal = QString::fromStdString(modelRefusal(PropertyModel::Published, p.x));
                if (const qsizetype at = message.lastIndexOf(QLatin1String(", not "));
                    !refusal.isEmpty() && message.endsWith(refusal) && at > 0)
                    message = message.left(at) + u'.';
            }
            const QString reason = QStringLiteral("%1: %2").arg(statusName(p.status), message);
            qsizetype k = reasons.indexOf(reason);
            if (k < 0) {
                reasons << reason;
                where << QStringList();
                k = reasons.size() - 1;
            }
            // At most four inputs are listed for a reason. Six failures at 1 to 6 give "1, 2, 3,
            // 4, …": the fifth adds the dots and the sixth adds nothing.
            if (where[k].size() < 4)
                where[k] << QString::number(shownX(p.x), 'g', 6);
            else if (where[k].size() == 4)
                where[k] << QStringLiteral("…");
        }
        if (gaps == 0)
            return;
        if (published)
            lines << (gaps == 1 ? QObject::tr("1 point did not run in the published model and is a gap in "
                                              "its curves.")
                                : QObject::tr("%1 points did not run in the published model and are gaps in "
                                              "its curves.")
                                      .arg(gaps));
        else
            lines << (gaps == 1 ? QObject::tr("1 point did not run and is a gap in the curve.")
                                : QObject::tr("%1 points did not run and are gaps in the curve.").arg(gaps));
        for (qsizetype k = 0; k < reasons.size(); ++k)
            lines << QObject::tr("At %1: %2").arg(where[k].join(QStringLiteral(", ")), reasons[k]);
    };
    gapLines(m_points, false);
    gapLines(m_published, true);
    // A plant figure the run cannot give at any point: why, in the core's words.
    if (const PlotDef* def = plot(); def && def->figure && m_base.ok()) {
        // True when no point has a finite value. The core's notes are then the explanation for an
        // empty plot; with even one value drawn they are left out, while refused plant inputs are
        // reported either way.
        const bool none = std::none_of(m_points.begin(), m_points.end(), [](const ExplorePoint& p) {
            return p.ran() && std::any_of(p.values.begin(), p.values.end(), [](double v) { return std::isfinite(v); });
        });
        const PlantFigures f = plantFigures(m_base.record, kind(), m_run.plant.value_or(PlantInputs{}));
        for (const PlantInputRefusal& r : f.refusals)
            lines << QObject::tr("No plant figure: %1.").arg(QString::fromStdString(r.message));
        if (none && f.ok() && !m_points.empty())
            for (const std::string& note : f.notes)
                lines << QString::fromStdString(note) + u'.';
    }
    // The overlays that draw no curve, and the gaps in those that do.
    for (const ExploreOverlay& o : m_overlays) {
        // An overlay with a reason has no points, so counting gaps would say nothing about it.
        if (!o.why.isEmpty()) {
            lines << QObject::tr("%1 draws no curve: %2.").arg(o.name, o.why);
            continue;
        }
        const auto gaps = std::count_if(o.points.begin(), o.points.end(), [](const ExplorePoint& p) { return !p.ran(); });
        if (gaps > 0)
            lines << QObject::tr("%1: %2 of its points did not run and are gaps in its curves.").arg(o.name).arg(gaps);
    }
    // The worst case.
    QStringList worst;
    // The swept x can stand for the temperature in the density below because this list is filled
    // by envelope alone, which sweeps the temperature, and sweep empties it before any other input
    // is varied.
    for (const auto& [def, w] : m_envelopeWorst)
        if (w.point < m_points.size()) {
            const ExplorePoint& at = m_points[w.point];
            worst << QObject::tr("%1 %2 %3 (%4 at %5 %6)")
                         .arg(inSentence(resultName(def, m_units)),
                              number(shownIn(def, m_units, waterDensity(at.x), w.value), 2),
                              QString::fromLatin1(unitText(def.unitKind, m_units)),
                              curveName(def, w.curve, kind().road), QString::number(shownX(at.x), 'g', 6),
                              inputUnit(m_key, kind().road, m_units));
        }
    if (!worst.isEmpty())
        lines << QObject::tr("Worst case over the temperatures: %1. It rests on the model's temperature law "
                             "(the Henry fits, the water properties, Onda's correlations).")
                     .arg(worst.join(QStringLiteral("; ")));
    const bool practice = anyShadedPractice(), model = anyShadedModel();
    // The two texts are built as a list in which either may be empty. The filter on "." drops the
    // empty one, so the join leaves no stray semicolon.
    if (practice || model)
        lines << QObject::tr("Shaded: %1. The read-out names the checks a point leaves.")
                     .arg(QStringList{model ? QObject::tr("red where the run leaves the ground the model's "
                                                          "correlations were fitted on")
                                            : QString(),
                                      practice ? QObject::tr("yellow where it leaves common practice")
                                               : QString()}
                              .filter(QRegularExpression(QStringLiteral(".")))
                              .join(QStringLiteral("; ")));
    if (!m_base.ok())
        lines << QObject::tr("The run itself did not run to the end: %1").arg(m_base.message.simplified());
    return lines.join(u'\n');
}

// Describes one point: the values of the run, then the calibrated, published and overlay ones at
// the same index, then the checks it leaves. An index past the swept points, or no plot, gives an
// empty text.
QString Exploration::readoutText(std::size_t point, bool calibratedDrawn) const
{
    const PlotDef* def = plot();
    if (!def || point >= m_points.size())
        return {};
    const ExplorePoint& p = m_points[point];
    const QString unit = QString::fromLatin1(unitText(def->unitKind, m_units));
    // The plot is passed in, not taken from the current one, because an overlay may define the
    // same plot with other curves. Each value is converted with the density of its own point. The
    // trim removes the space left behind by an empty unit.
    auto values = [&](const ExplorePoint& at, const PlotDef& of) {
        QStringList parts;
        for (int c = 0; c < int(at.values.size()); ++c) {
            const double v = shownIn(of, m_units, at.density, at.values[std::size_t(c)]);
            const QString name = curveName(of, c, kind().road);
            parts << (std::isfinite(v) ? QStringLiteral("%1 %2 %3")
                                             .arg(name, valueText(of, v), unit)
                                             .trimmed()
                                       : QObject::tr("%1 no figure").arg(name));
        }
        return parts.join(QStringLiteral("; "));
    };
    auto valuesOrNone = [&](const ExplorePoint& at, const PlotDef& of) {
        return at.ran() ? values(at, of) : QObject::tr("no result (%1)").arg(statusName(at.status));
    };
    QStringList lines;
    lines << QStringLiteral("%1 = %2: %3")
                 .arg(inputTitle(m_key, kind().road, m_units), QString::number(shownX(p.x), 'g', 6),
                      valuesOrNone(p, *def));
    // A calibrated point that failed is passed over, whereas a failed published or overlay point
    // is named with its status.
    if (calibratedDrawn && point < m_calibrated.size() && m_calibrated[point].ran())
        lines << QObject::tr("Calibrated: %1").arg(values(m_calibrated[point], *def));
    if (point < m_published.size())
        lines << QObject::tr("Published: %1").arg(valuesOrNone(m_published[point], *def));
    // An overlay that draws no curve has no points and so adds no line.
    for (const ExploreOverlay& o : m_overlays)
        if (point < o.points.size())
            if (const PlotDef* of = plotById(o.run, m_plot))
                lines << QStringLiteral("%1: %2").arg(o.name, valuesOrNone(o.points[point], *of));
    if (!p.findings.isEmpty())
        lines << QObject::tr("Outside: %1").arg(p.findings.join(QStringLiteral(", ")));
    return lines.join(u'\n');
}

QString Exploration::plotName() const
{
    const PlotDef* def = plot();
    if (!def || m_points.empty())
        return QObject::tr("Plot");
    return QObject::tr("Plot of %1 over %2").arg(plotTitle(*def, m_units), inputTitle(m_key, kind().road, m_units));
}

// Puts the plot into words: range, curves, span of values, worst point and, if given, the cursor's
// read-out.
QString Exploration::plotDescription(const QString& cursor) const
{
    const PlotDef* def = plot();
    if (!def || m_points.empty())
        return QObject::tr("Nothing is plotted yet: choose an input to vary and press Plot.");
    const QString over = inputTitle(m_key, kind().road, m_units);
    const QString unit = QString::fromLatin1(unitText(def->unitKind, m_units));
    QStringList curves;
    for (int c = 0; c < def->curves(); ++c)
        curves << curveName(*def, c, kind().road);
    // Counts finite values, not points: 10 points with 3 curves can give 30. The count doubles as
    // the mark for the first value, which sets both ends, so the starting zeros never enter the
    // range.
    int ran = 0;
    double lo = 0, hi = 0;
    for (const ExplorePoint& p : shown(m_points))
        for (double v : p.values)
            if (p.ran() && std::isfinite(v)) {
                lo = ran == 0 ? v : std::min(lo, v);
                hi = ran == 0 ? v : std::max(hi, v);
                ++ran;
            }
    QStringList parts;
    parts << QObject::tr("%1 from %2 to %3, %4 points; curves: %5.")
                 .arg(over, QString::number(shownX(m_points.front().x), 'g', 6),
                      QString::number(shownX(m_points.back().x), 'g', 6))
                 .arg(m_points.size())
                 .arg(curves.join(QStringLiteral(", ")));
    if (ran > 0)
        parts << QObject::tr("Values from %1 to %2 %3.").arg(valueText(*def, lo), valueText(*def, hi), unit);
    // The worst point found by envelope is used if there is one, else it is worked out from the
    // kept results. Its value is still in the core's units and is converted with the density of
    // its point.
    if (const std::optional<WorstPoint> w = m_worst ? m_worst : worstOf(*def); w && w->point < m_points.size())
        parts << QObject::tr("Worst point: %1 %2, %3 at %4.")
                     .arg(valueText(*def, shownValue(m_points[w->point], w->value)), unit,
                          curveName(*def, w->curve, kind().road),
                          QString::number(shownX(m_points[w->point].x), 'g', 6));
    if (!cursor.isEmpty())
        parts << QObject::tr("Cursor: %1").arg(cursor);
    return parts.join(u' ');
}

// Puts together the project or source, the kind of run, the number of overlays and, once an input
// is chosen, what is plotted over what. Without a project name or source the title starts with the
// kind of run.
QString Exploration::title() const
{
    QString run;
    if (kind().road == Road::Design)
        run = QObject::tr("design, path %1").arg(pathName(kind().path));
    else
        run = QObject::tr("%1 analysis").arg(methodName(kind().method));
    const QString project = m_run.projectName.trimmed().isEmpty() ? m_source : m_run.projectName.simplified();
    const PlotDef* def = plot();
    if (!m_overlays.empty())
        run += m_overlays.size() == 1 ? QObject::tr(", with 1 other case")
                                      : QObject::tr(", with %1 other cases").arg(m_overlays.size());
    QString title = project.isEmpty() ? run : QStringLiteral("%1 \u2013 %2").arg(project, run);
    if (def && !m_key.isEmpty())
        title += QStringLiteral(": %1 over %2")
                     .arg(inSentence(resultName(*def, m_units)), inputTitle(m_key, kind().road, m_units));
    return title;
}

QString Exploration::suggestedFileName(const QString& suffix) const
{
    QStringList parts;
    const QString project = m_run.projectName.trimmed().isEmpty() ? m_source : m_run.projectName;
    if (!project.trimmed().isEmpty())
        parts << project;
    parts << (kind().road == Road::Design ? pathName(kind().path)
                                          : methodName(kind().method));
    if (const PlotDef* def = plot(); def && !m_key.isEmpty())
        parts << QString::fromLatin1(def->key) << m_key;
    // Letters, digits, "-", "_" and "." only: a name every file system takes.
    QString name = parts.join(u'-');
    // A run of other characters becomes one underscore: "Plant A (new)" turns into "Plant_A_new_".
    // Without the Unicode option \w covers ASCII letters alone, so an accented letter is replaced
    // as well. The suffix is added afterwards and stays as given.
    name.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
    return name + suffix;
}

namespace {

// A run's sweep table, read back into its header and rows.
struct ReadTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Splits a table's text with the CSV parser, so quoted cells are read properly. The first record
// becomes the header and the later ones the rows; the fields are copied into strings that the
// table owns.
ReadTable readTable(const std::string& text)
{
    struct Rows : csv::Sink {
        ReadTable table;
        void record(const csv::Record& r) override
        {
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < r.size(); ++i)
                fields.emplace_back(r[i]);
            if (table.header.empty())
                table.header = std::move(fields);
            else
                table.rows.push_back(std::move(fields));
        }
        // Nothing is reported here: the text comes from writeSweepTable and not from a user's
        // file.
        void malformed(std::int64_t, const QString&) override {}
    } sink;
    csv::Parser parser;
    parser.feed(text, sink);
    parser.finish(sink);
    return std::move(sink.table);
}

} // namespace

// Gives the sweep as a table. Without overlays it is the run's own table as written; with overlays
// the tables are read back and merged under one header, with the run's name in the first column.
QByteArray Exploration::csv() const
{
    // Each point run again in full, the design check's notes among its
    // findings.
    const std::vector<double> xs = sweptInputs();
    ModelChoice model;
    // Both is passed on as such, so the table covers the two models, whereas curveModel alone
    // would give just the classic one.
    if (m_sweptModel == ExplorerModel::Both)
        model.both = true;
    else
        model.model = curveModel();
    // The one place the explorer's table is written: the results in the
    // units shown, as `korvan sweep --units` writes them.
    auto table = [&](const Case& run) {
        std::string out;
        writeSweepTable(
            run, m_key, xs,
            [&out](std::string& text) {
                out += text;
                return true;
            },
            nullptr, model, m_units);
        return out;
    };
    if (m_overlays.empty())
        return QByteArray::fromStdString(table(m_run));

    // Every run's rows under one header: "run", the case cells of all the
    // runs in the fixed order of a table of cases, then the result columns.
    std::vector<std::pair<QString, ReadTable>> runs;
    // The run itself goes first, so its rows head the merged table and its result columns come
    // first.
    runs.emplace_back(runName(), readTable(table(m_run)));
    // An overlay with the varied input has its rows, whatever it plots.
    QSet<QString> cells;
    for (const auto& cell : caseCells(m_run))
        cells.insert(cell.first);
    for (const ExploreOverlay& o : m_overlays)
        if (caseInputKeys(o.run).contains(m_key)) {
            runs.emplace_back(o.name, readTable(table(o.run)));
            for (const auto& cell : caseCells(o.run))
                cells.insert(cell.first);
        }
    std::vector<std::string> header{"run"};
    for (const QString& column : allCaseColumns())
        if (cells.contains(column))
            header.push_back(column.toStdString());
    // Marks where the result columns begin. Each result column is added the first time a run has
    // it: runs with results A, B and B, C give A, B, C. The search for duplicates starts here
    // because the input columns are already settled.
    const std::size_t cellColumns = header.size();
    for (const auto& [name, t] : runs)
        for (const std::string& column : t.header)
            if (!cells.contains(QString::fromStdString(column))
                && std::find(header.begin() + std::ptrdiff_t(cellColumns), header.end(), column) == header.end())
                header.push_back(column);
    std::string out;
    // These are views into header, which must not change from here on.
    std::vector<std::string_view> fields(header.begin(), header.end());
    csv::appendRecord(out, fields);
    for (const auto& [name, t] : runs) {
        // Where each of the run's columns goes.
        std::vector<std::size_t> at;
        for (const std::string& column : t.header)
            at.push_back(std::size_t(std::find(header.begin(), header.end(), column) - header.begin()));
        // Kept in a string of its own because the cells below are views and need the text to
        // outlive the writing of the row.
        const std::string runName = name.toStdString();
        for (const std::vector<std::string>& row : t.rows) {
            // Cells start out empty, so a column this run does not have stays blank in its rows.
            std::vector<std::string_view> cellsOut(header.size());
            cellsOut[0] = runName;
            // Stops at the shorter of row and header, so a row of another length cannot index past
            // the column list.
            for (std::size_t k = 0; k < row.size() && k < at.size(); ++k)
                cellsOut[at[k]] = row[k];
            csv::appendRecord(out, cellsOut);
        }
    }
    return QByteArray::fromStdString(out);
}

// Compares the efficiency of a measured analysis with a prediction for the same conditions and
// makes the calibration from the two. Each way out without a calibration gives its reason if why
// is set and leaves an earlier calibration in place.
std::optional<SiteCalibration> Exploration::calibrate(const std::vector<CaseEntry>& packing, QString* why)
{
    if (!measured()) {
        if (why)
            *why = QObject::tr("Only a measured analysis can calibrate the model.");
        return std::nullopt;
    }
    if (!m_base.ok()) {
        if (why)
            *why = QObject::tr("The measured analysis did not run to the end: %1").arg(m_base.message);
        return std::nullopt;
    }
    // The same conditions, predicted from the packing.
    Case predicted;
    // Assigns the road and method alone, through the base class; the rest of the new case keeps
    // its defaults.
    static_cast<RunType&>(predicted) = RunType::analysis(AnalysisMethod::Predicted);
    predicted.projectName = m_run.projectName;
    for (const QString& key : caseInputKeys(predicted)) {
        // An input the measured run already has wins over the same key in packing, so the given
        // packing fills gaps and cannot override what was measured. A key found in neither is left
        // out.
        if (const CaseEntry* e = m_run.find(key)) {
            predicted.inputs.push_back(*e);
            continue;
        }
        for (const CaseEntry& e : packing)
            if (e.key == key)
                predicted.inputs.push_back(e);
    }
    const CaseResult r = runCase(predicted);
    if (!r.ok()) {
        if (why)
            *why = QObject::tr("The prediction of the measured saturator did not run to the end: %1")
                       .arg(r.message.simplified());
        return std::nullopt;
    }
    // The band from the readings' own uncertainty, else ±2 points.
    const std::optional<EfficiencyBand> readings = readingBand(m_base.record);
    // Both efficiencies are fractions here and become percentages when stored: 0.85 is kept as 85.
    const CalibrationFactor f = calibrationFactor(m_base.record.ns, r.record.ns,
                                                  readings ? *readings : efficiencyPointsBand(m_base.record.ns));
    if (!f.ok) {
        if (why)
            *why = QString::fromStdString(f.message) + u'.';
        return std::nullopt;
    }
    SiteCalibration c;
    c.factor = f.factor;
    c.factorLow = f.low;
    c.factorHigh = f.high;
    c.band = QString::fromStdString(f.basis);
    // Taken from the predicted run, since its inputs include the packing that the calibration has
    // to be tied to.
    c.conditions = calibrationConditions(r.record);
    c.measuredEfficiencyPct = m_base.record.ns * 100;
    c.predictedEfficiencyPct = r.record.ns * 100;
    c.date = QDate::currentDate().toString(Qt::ISODate);
    c.source = m_source.isEmpty() ? m_run.projectName : m_source;
    // No curves are run here: calibrate accepts a measured analysis alone, and runCalibrated draws
    // nothing for one.
    m_calibration = c;
    return c;
}

// Takes or removes the calibration and reruns the calibrated curves over the inputs of the last
// sweep; the plain curves stay as they are. With no calibration, runCalibrated clears the old
// curves and stops.
void Exploration::setCalibration(std::optional<SiteCalibration> calibration)
{
    m_calibration = std::move(calibration);
    if (!m_key.isEmpty() && !m_points.empty()) {
        std::vector<double> xs;
        for (const ExplorePoint& p : m_points)
            xs.push_back(p.x);
        runCalibrated(xs);
    }
}

// The lists are cleared before the test, so curves of a calibration that has gone or does not
// apply cannot remain.
void Exploration::runCalibrated(const std::vector<double>& xs)
{
    m_calibrated.clear();
    m_calibratedLow.clear();
    m_calibratedHigh.clear();
    if (!m_calibration || !depthOrEfficiencyModel())
        return;
    m_calibrated = runPoints(xs, true);
    // The band is drawn with both edges or not at all: with an infinite upper factor there is no
    // upper curve to run, and the lower one is left out too.
    if (m_calibration->hasBand() && std::isfinite(m_calibration->factorHigh)) {
        m_calibratedLow = runPoints(xs, true, m_calibration->factorLow);
        m_calibratedHigh = runPoints(xs, true, m_calibration->factorHigh);
    }
}

QString Exploration::calibrationText() const
{
    if (!m_calibration)
        return QObject::tr("No calibration.");
    const SiteCalibration& c = *m_calibration;
    QStringList lines;
    lines << QObject::tr("Calibration factor %1, measured %2 %, predicted %3 %, made %4 from %5.")
                 .arg(c.factorText(), number(c.measuredEfficiencyPct, 1), number(c.predictedEfficiencyPct, 1),
                      c.date, c.source.isEmpty() ? QObject::tr("an unnamed run") : c.source);
    if (!c.warning().isEmpty())
        lines << c.warning() + u'.';
    // The packing is compared with the base run's record, so that run must have succeeded. A
    // measured analysis is passed over.
    if (!measured() && m_base.ok() && !c.packingMismatch(m_base.record).isEmpty())
        lines << c.packingMismatch(m_base.record);
    return lines.join(u'\n');
}

} // namespace korvan
