#include "Explore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <list>

#include "NumText.h"
#include "PlantFigures.h"
#include "Runs.h"

namespace korvan {

double PlotDef::value(const Global_Var& g, int curve) const
{
    if (figure)
        return std::numeric_limits<double>::quiet_NaN();
    const RealField f = caseFields ? caseFields[curve < 0 ? 0 : curve > 2 ? 2 : curve] : field;
    return g.*f * factor;
}

void PlotDef::values(const Global_Var& g, const RunType& kind, const PlantInputs& plant,
                     std::vector<double>& out) const
{
    out.clear();
    if (!figure) {
        for (int curve = 0; curve < curves(); ++curve)
            out.push_back(value(g, curve));
        return;
    }
    const PlantFigures f = plantFigures(g, kind, plant);
    for (int curve = 0; curve < curves(); ++curve) {
        const std::optional<double> v = f.ok() && std::size_t(curve) < f.cases.size()
                                            ? f.cases[std::size_t(curve)].*figure->field
                                            : std::nullopt;
        out.push_back(v && std::isfinite(*v) ? *v : std::numeric_limits<double>::quiet_NaN());
    }
}

PlotId plantPlotId(PlantFigureId figure)
{
    return static_cast<PlotId>(static_cast<int>(PlotId::PlantFigure) + static_cast<int>(figure));
}

std::optional<std::string> exponentFormText(double v, int digits)
{
    const double size = std::fabs(v);
    if (v == 0 || !std::isfinite(v) || (size >= 1e-6 && size < 1e15))
        return std::nullopt;
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::max(0, digits - 1));
    std::string text(buf, r.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string significantText(double v, int digits)
{
    if (!std::isfinite(v))
        return {};
    if (v == 0)
        return "0";
    if (std::optional<std::string> text = exponentFormText(v, digits))
        return *text;
    // The decimals that leave `digits` figures, after rounding to them (a
    // value that rounds up to the next power of ten has one decimal fewer).
    int exponent = int(std::floor(std::log10(std::fabs(v))));
    const long double unit = std::pow(10.0L, exponent - digits + 1);
    const long double rounded = std::round(v / unit) * unit;
    if (std::fabs(rounded) >= std::pow(10.0L, exponent + 1))
        ++exponent;
    return Str(rounded, 0, std::max(0, digits - 1 - exponent));
}

std::string plotValueText(const PlotDef& plot, double v)
{
    return plot.significant > 0 ? significantText(v, plot.significant) : Str(v, 0, 3);
}

std::optional<UnitKind> unitKindOf(std::string_view siUnit)
{
    for (const UnitDef& u : unitTable())
        if (siUnit == u.si && *u.si)
            return u.kind;
    return std::nullopt;
}

namespace {

using G = Global_Var;

constexpr PlotDef efficiencyOne{PlotId::Efficiency, "efficiency_pct", "Saturator efficiency",
                                "%", 100, &G::ns, nullptr, Worse::Lower, UnitKind::Percent};
constexpr PlotDef efficiencyCases{PlotId::Efficiency, "efficiency_pct", "Saturator efficiency",
                                  "%", 100, nullptr, cases::ns, Worse::Lower, UnitKind::Percent};
constexpr PlotDef depthCases{PlotId::PackingDepth, "packing_depth_mm", "Packing depth", "mm",
                             1000, nullptr, cases::z, Worse::Higher, UnitKind::ShortLength};
constexpr PlotDef airOne{PlotId::AirSupplied, "air_supplied_mg_L", "Excess air supplied", "mg/L",
                         1, &G::asup, nullptr, Worse::Lower, UnitKind::Concentration};
constexpr PlotDef airCases{PlotId::AirSupplied, "air_supplied_mg_L", "Excess air supplied",
                           "mg/L", 1, nullptr, cases::asup, Worse::Lower, UnitKind::Concentration};
constexpr PlotDef recycleOne{PlotId::RecycleRatio, "recycle_ratio_pct", "Recycle ratio", "%", 100,
                             &G::Rec, nullptr, Worse::Higher, UnitKind::Percent};
constexpr PlotDef recycleCases{PlotId::RecycleRatio, "recycle_ratio_pct", "Recycle ratio", "%",
                               100, nullptr, cases::r, Worse::Higher, UnitKind::Percent};
constexpr PlotDef flowOne{PlotId::FlowPerSaturator, "flow_per_saturator_m3_h",
                          "Flow per saturator", "m3/h", 3600, &G::qs, nullptr, Worse::Higher, UnitKind::Flow};
constexpr PlotDef flowCases{PlotId::FlowPerSaturator, "flow_per_saturator_m3_h",
                            "Flow per saturator", "m3/h", 3600, nullptr, cases::qs, Worse::Higher, UnitKind::Flow};
constexpr PlotDef solubility{PlotId::SaturatorSolubility, "saturator_air_solubility_mg_L",
                             "Air solubility at saturator conditions", "mg/L", 1, &G::Cseq,
                             nullptr, Worse::Lower, UnitKind::Concentration};
constexpr PlotDef diameters{PlotId::Diameter, "saturator_diameter_m", "Saturator diameter", "m",
                            1, nullptr, cases::DSat, Worse::Higher, UnitKind::Length};
constexpr PlotDef loadings{PlotId::Loading, "hydraulic_loading_kg_m2s", "Hydraulic loading",
                           "kg/m2s", 1, nullptr, cases::L, Worse::Higher, UnitKind::Loading};

} // namespace

namespace {

// Whether the road gives a plant figure: an analysis has no raw-water flow,
// and a figure that rests on it is left out (as the figures of a run of
// typical values, every input given, show it).
bool roadGives(const PlantFigureDef& figure, Road road)
{
    if (road == Road::Design)
        return true;
    static const PlantCase perFlow = [] {
        PlantRun run;
        run.TK = 293.15, run.Pa = 101.325, run.Psg = 500, run.Psabs = 601.325, run.rho = 998.2;
        run.Rec = 0.1, run.Cs = 100, run.Ca = 20, run.asup = 8;
        PlantInputs in;
        in.suspendedSolids_mg_L = 100;
        in.electricityPricePerKWh = 0.1;
        return plantCase(run, in);
    }();
    return (perFlow.*figure.field).has_value();
}

void appendPlantPlots(std::vector<PlotDef>& plots, const RunType& kind)
{
    for (const PlantFigureDef& f : plantFigureDefs()) {
        // The recycle ratio is the run's own.
        if (f.id == PlantFigureId::RecycleRatio || !roadGives(f, kind.road))
            continue;
        // Less air, fewer bubbles are the worse; more energy, power or cost.
        using F = PlantFigureId;
        const bool air = f.id == F::Air || f.id == F::AirPerHour || f.id == F::AirPerDay || f.id == F::FreeAir
                         || f.id == F::BubbleVolume || f.id == F::BubbleVolumePpm || f.id == F::BubbleNumber
                         || f.id == F::AirToSolids;
        PlotDef p{plantPlotId(f.id), f.key, f.title, unitText(f.unit, UnitSystem::SI), 1, nullptr, nullptr,
                  air ? Worse::Lower : Worse::Higher, f.unit};
        p.figure = &f;
        p.perCase = kind.road == Road::Design;
        p.significant = 4;
        plots.push_back(p);
    }
}

} // namespace

std::vector<PlotDef> plotsFor(const RunType& kind)
{
    if (kind.road == Road::Analysis) {
        std::vector<PlotDef> plots{efficiencyOne, airOne, solubility};
        appendPlantPlots(plots, kind);
        return plots;
    }
    const PathInfo& p = pathOf(kind.path);
    std::vector<PlotDef> plots;
    // A fixed depth gives each case its efficiency; a fixed efficiency each
    // case the depth it needs.
    plots.push_back(p.fixedDepth() ? efficiencyCases : depthCases);
    // A fixed recycle ratio supplies air; a fixed air requirement needs a
    // recycle ratio: one for all cases where the efficiency is common.
    if (p.fixedAir())
        plots.push_back(p.fixedDepth() ? recycleCases : recycleOne);
    else
        plots.push_back(p.fixedDepth() ? airCases : airOne);
    // Only a fixed air requirement with a fixed depth gives each case its
    // own recycle flow.
    plots.push_back(p.fixedAir() && p.fixedDepth() ? flowCases : flowOne);
    plots.push_back(p.givenLoadings() ? diameters : loadings);
    plots.push_back(solubility);
    appendPlantPlots(plots, kind);
    return plots;
}

const PlotDef* plotById(const RunType& kind, PlotId id)
{
    // Each kind's list made once, where it stays: what one call returns is
    // not moved by the next, of this kind or another.
    static thread_local std::list<std::pair<RunType, std::vector<PlotDef>>> made;
    auto it = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == kind; });
    if (it == made.end())
        it = made.insert(made.end(), {kind, plotsFor(kind)});
    for (const PlotDef& p : it->second)
        if (p.id == id)
            return &p;
    return nullptr;
}

std::optional<WorstPoint> worstPoint(const PlotDef& plot,
                                     std::span<const std::vector<double>> values,
                                     std::span<const bool> ran)
{
    std::optional<WorstPoint> worst;
    for (std::size_t i = 0; i < values.size() && i < ran.size(); ++i) {
        if (!ran[i])
            continue;
        for (int c = 0; c < int(values[i].size()); ++c) {
            const double v = values[i][std::size_t(c)];
            if (!std::isfinite(v))
                continue;
            const bool worse = !worst || (plot.worse == Worse::Lower ? v < worst->value
                                                                     : v > worst->value);
            if (worse)
                worst = WorstPoint{i, c, v};
        }
    }
    return worst;
}

namespace {

// ln(1/(1 − ns)), exact near 0 as near 1.
double transferUnits(double ns) { return -std::log1p(-ns); }

std::string percentText(double ns) { return Str(ns * 100.0L, 0, 1) + " %"; }

} // namespace

EfficiencyBand efficiencyPointsBand(double measuredNs)
{
    return {std::max(0.0, measuredNs - 0.02), std::min(1.0, measuredNs + 0.02),
            "the measured efficiency \u00b12 points"};
}

std::optional<EfficiencyBand> readingBand(const Global_Var& measured)
{
    // The typed volume is moist; the record keeps it dry.
    const double dry = measured.Pa > 0 ? 1 - measured.pw / measured.Pa : 1;
    std::optional<EfficiencyBand> band;
    for (double volume : {-2.0, 2.0})
        for (double oxygen : {-0.2, 0.2}) {
            Global_Var c = measured;
            c.Vp = measured.Vp + volume * dry;
            c.DOm = measured.DOm + oxygen;
            if (!(c.Vp > 0) || !acceptedDO(c) || !runMeasuredEfficiency(c).ok())
                continue;
            if (!band)
                band = EfficiencyBand{c.ns, c.ns,
                                      "the readings \u00b12 mL/L of precipitated air and \u00b10.2 "
                                      "mg/L of DO"};
            band->low = std::min(band->low, c.ns);
            band->high = std::max(band->high, c.ns);
        }
    if (band)
        band->low = std::min(band->low, measured.ns), band->high = std::max(band->high, measured.ns);
    return band;
}

CalibrationFactor calibrationFactor(double measuredNs, double predictedNs)
{
    return calibrationFactor(measuredNs, predictedNs, efficiencyPointsBand(measuredNs));
}

CalibrationFactor calibrationFactor(double measuredNs, double predictedNs, const EfficiencyBand& band)
{
    CalibrationFactor f;
    if (!(measuredNs > 0 && measuredNs < 1)) {
        f.message = "The measured efficiency of " + percentText(measuredNs)
                    + " cannot calibrate the model: only an efficiency above 0 % and below 100 % "
                      "has a finite number of transfer units";
        return f;
    }
    if (!(predictedNs > 0 && predictedNs < 1)) {
        f.message = "The predicted efficiency of " + percentText(predictedNs)
                    + " cannot be calibrated: only an efficiency above 0 % and below 100 % has a "
                      "finite number of transfer units";
        return f;
    }
    const double predicted = transferUnits(predictedNs);
    f.factor = transferUnits(measuredNs) / predicted;
    if (!std::isfinite(f.factor) || !(f.factor > 0)) {
        f.message = "The predicted efficiency of " + percentText(predictedNs)
                    + " is too small to calibrate: the factor would not be a finite number";
        f.factor = 0;
        return f;
    }
    f.ok = true;
    f.low = band.low > 0 ? transferUnits(std::min(band.low, measuredNs)) / predicted : 0;
    f.high = band.high < 1 ? transferUnits(std::max(band.high, measuredNs)) / predicted
                           : std::numeric_limits<double>::infinity();
    f.basis = band.basis;
    if (measuredNs > kCalibrationWarnAbove) {
        // d ln(1/(1 − ns)) / dns = 1/(1 − ns): one point of efficiency moves
        // the factor by 0.01/((1 − ns)·ln(1/(1 − ns))) of itself.
        const double perPoint = 0.01 / ((1 - measuredNs) * transferUnits(measuredNs));
        f.warning = "The measured efficiency of " + percentText(measuredNs)
                    + " is above 95 %: so near 100 % one point of efficiency moves the factor by "
                      "about " + Str(perPoint * 100.0L, 0, 0) + " %, and the band is wide";
    }
    return f;
}

std::string calibrationFactorText(double factor, double low, double high, const std::string& basis)
{
    const std::string band = std::isfinite(high) ? Str(low, 0, 2) + "\u2013" + Str(high, 0, 2)
                                                 : "from " + Str(low, 0, 2) + ", no upper bound"
                                                       + (basis.empty() ? "" : ",");
    return Str(factor, 0, 3) + " (" + band + (basis.empty() ? "" : " for " + basis) + ")";
}

CalibrationConditions calibrationConditions(const Global_Var& predicted)
{
    return {predicted.a, predicted.dp, predicted.sigc, predicted.L, predicted.TC, predicted.z};
}

std::string packingMismatch(const CalibrationConditions& measured, const Global_Var& run)
{
    auto differs = [](double a, double b) { return !(std::fabs(a - b) <= 0.005 * std::fabs(b)); };
    // Both values with as many decimals as it takes to tell them apart.
    auto pair = [](double a, double b, int decimals, const char* between) {
        while (decimals < 17 && Str(a, 0, decimals) == Str(b, 0, decimals))
            ++decimals;
        return Str(a, 0, decimals) + between + Str(b, 0, decimals);
    };
    std::string what;
    auto add = [&](const std::string& item) { what += (what.empty() ? "" : ", ") + item; };
    if (differs(measured.a, run.a))
        add("a = " + pair(measured.a, run.a, 0, " m2/m3 against this run's "));
    if (differs(measured.dp, run.dp))
        add(pair(measured.dp * 1000, run.dp * 1000, 0, " mm against "));
    if (differs(measured.sigc, run.sigc))
        add("\u03c3c = " + pair(measured.sigc, run.sigc, 3, " kg/s2 against "));
    if (what.empty())
        return {};
    return "Measured on another packing (" + what + "): the factor need not hold for this one.";
}

double calibratedDepthInput(double depth, double factor) { return depth * factor; }

bool depthGiven(const RunType& kind)
{
    return kind.road == Road::Analysis ? kind.method == AnalysisMethod::Predicted
                                       : pathOf(kind.path).fixedDepth();
}

void finishCalibratedRun(Global_Var& g, const RunType& kind, double factor)
{
    if (depthGiven(kind)) {
        g.z = g.z / factor;
        return;
    }
    if (kind.road == Road::Analysis)
        return;
    for (const RealField f : cases::z)
        g.*f = g.*f / factor;
}

} // namespace korvan
