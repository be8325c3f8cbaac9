#include "Explore.h"

#include <cmath>

#include "NumText.h"

namespace korvan {

const char* quantityTitle(QuantityId id)
{
    switch (id) {
    case QuantityId::TC: return "Temperature";
    case QuantityId::Pa: return "Atmospheric pressure";
    case QuantityId::Psg: return "Saturator pressure (gauge)";
    case QuantityId::fr: return "Oxygen saturation of the recycle";
    case QuantityId::fQ: return "Oxygen saturation of the raw water";
    case QuantityId::Q: return "Raw water flow";
    case QuantityId::Rec: return "Recycle ratio";
    case QuantityId::areq: return "Air requirement";
    case QuantityId::ns: return "Saturator efficiency";
    case QuantityId::NSat: return "Number of saturators";
    case QuantityId::qs: return "Flow per saturator";
    case QuantityId::D: return "Saturator diameter";
    case QuantityId::z: return "Packing depth";
    case QuantityId::a: return "Specific packing area";
    case QuantityId::dp: return "Nominal packing size";
    case QuantityId::sigc: return "Critical surface tension";
    case QuantityId::Vp: return "Precipitated air volume";
    case QuantityId::DOm: return "Dissolved oxygen";
    case QuantityId::L: return "Hydraulic loading";
    case QuantityId::DSat: return "Saturator diameter";
    }
    return "";
}

double PlotDef::value(const Global_Var& g, int curve) const
{
    const RealField f = caseFields ? caseFields[curve < 0 ? 0 : curve > 2 ? 2 : curve] : field;
    return g.*f * factor;
}

namespace {

using G = Global_Var;

constexpr PlotDef efficiencyOne{PlotId::Efficiency, "efficiency_pct", "Saturator efficiency",
                                "%", 100, &G::ns, nullptr, Worse::Lower};
constexpr PlotDef efficiencyCases{PlotId::Efficiency, "efficiency_pct", "Saturator efficiency",
                                  "%", 100, nullptr, cases::ns, Worse::Lower};
constexpr PlotDef depthCases{PlotId::PackingDepth, "packing_depth_mm", "Packing depth", "mm",
                             1000, nullptr, cases::z, Worse::Higher};
constexpr PlotDef airOne{PlotId::AirSupplied, "air_supplied_mg_L", "Excess air supplied", "mg/L",
                         1, &G::asup, nullptr, Worse::Lower};
constexpr PlotDef airCases{PlotId::AirSupplied, "air_supplied_mg_L", "Excess air supplied",
                           "mg/L", 1, nullptr, cases::asup, Worse::Lower};
constexpr PlotDef recycleOne{PlotId::RecycleRatio, "recycle_ratio_pct", "Recycle ratio", "%", 100,
                             &G::Rec, nullptr, Worse::Higher};
constexpr PlotDef recycleCases{PlotId::RecycleRatio, "recycle_ratio_pct", "Recycle ratio", "%",
                               100, nullptr, cases::r, Worse::Higher};
constexpr PlotDef flowOne{PlotId::FlowPerSaturator, "flow_per_saturator_m3_h",
                          "Flow per saturator", "m3/h", 3600, &G::qs, nullptr, Worse::Higher};
constexpr PlotDef flowCases{PlotId::FlowPerSaturator, "flow_per_saturator_m3_h",
                            "Flow per saturator", "m3/h", 3600, nullptr, cases::qs, Worse::Higher};
constexpr PlotDef solubility{PlotId::SaturatorSolubility, "saturator_air_solubility_mg_L",
                             "Air solubility at saturator conditions", "mg/L", 1, &G::Cseq,
                             nullptr, Worse::Lower};
constexpr PlotDef diameters{PlotId::Diameter, "saturator_diameter_m", "Saturator diameter", "m",
                            1, nullptr, cases::DSat, Worse::Higher};
constexpr PlotDef loadings{PlotId::Loading, "hydraulic_loading_kg_m2s", "Hydraulic loading",
                           "kg/m2s", 1, nullptr, cases::L, Worse::Higher};

} // namespace

std::vector<PlotDef> plotsFor(const RunType& kind)
{
    if (kind.road == Road::Analysis || !kind.path)
        return {efficiencyOne, airOne, solubility};
    const PathInfo& p = *kind.path;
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
    return plots;
}

const PlotDef* plotById(const RunType& kind, PlotId id)
{
    static thread_local std::vector<PlotDef> plots;
    plots = plotsFor(kind);
    for (const PlotDef& p : plots)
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

CalibrationFactor calibrationFactor(double measuredNs, double predictedNs)
{
    auto percent = [](double ns) { return Str(ns * 100.0L, 0, 1) + " %"; };
    if (!(measuredNs > 0 && measuredNs < 1))
        return {false, 0,
                "The measured efficiency of " + percent(measuredNs)
                    + " cannot calibrate the model: only an efficiency above 0 % and below "
                      "100 % has a finite number of transfer units"};
    if (!(predictedNs > 0 && predictedNs < 1))
        return {false, 0,
                "The predicted efficiency of " + percent(predictedNs)
                    + " cannot be calibrated: only an efficiency above 0 % and below 100 % has a "
                      "finite number of transfer units"};
    const double measured = std::log(1 / (1 - measuredNs));
    const double predicted = std::log(1 / (1 - predictedNs));
    return {true, measured / predicted, {}};
}

double calibratedDepthInput(double depth, double factor) { return depth * factor; }

bool depthGiven(const RunType& kind)
{
    return kind.road == Road::Analysis ? kind.method == AnalysisMethod::Predicted
                                       : kind.path && kind.path->fixedDepth();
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
