#include "Quantities.h"

#include <algorithm>

#include "AirSupply.h"
#include "Checked.h"
#include "MeasuredEfficiency.h"
#include "NumText.h"

namespace korvan {

bool Range::accepts(double v) const
{
    const bool lowOk = lowIncluded ? v >= low : v > low;
    const bool highOk = highIncluded ? v <= high : v < high;
    return lowOk && highOk;
}

RealField QuantityDef::fieldOf(int caseIndex) const
{
    return caseFields ? caseFields[std::clamp(caseIndex, 0, 2)] : field;
}

const char* QuantityDef::reportCell(Road road, int caseIndex) const
{
    const auto& cells = road == Road::Analysis ? analysisCells : designCells;
    return cells[std::size_t(std::clamp(caseIndex, 0, 2))];
}

namespace {

using G = Global_Var;

constexpr const char* positive = "The entered value must be greater than 0";
constexpr const char* temperature = "Temperature must lie between 0 and 100C";
// The test accepts 60 to 110 kPa while the message names 80 to 100.
constexpr const char* atmospheric = "Atmospheric pressure usually lies between 80 and 100kPa";
constexpr const char* saturation = "Oxygen saturation level must lie between 0 and 100%";
constexpr const char* efficiency = "The saturator efficiency must lie between 0 and 100%";
constexpr const char* recycle = "The recycle ratio must be greater than 0%";

constexpr Range percent = between(0, false, 100, true);

// Both roads take it alike.
constexpr Check typedAs(Range r, const char* message) { return {true, r, message}; }
constexpr Check notTyped = {};

// The volume is read moist: its dry part is stored, with the vapour pressure
// at the stored temperature worked out first, and shown back as read.
void storeDryVolume(Global_Var& g, double typed)
{
    calcpm(g);
    correctVp(g, typed);
}

const QuantityDef table[] = {
    {.id = QuantityId::TC, .name = "TC", .key = "temperature_C", .field = &G::TC, .unit = "oC",
     .typed = {5, 2}, .result = {5, 2},
     .analysis = typedAs(between(0, true, 100, false), temperature),
     .design = typedAs(between(0, true, 100, false), temperature),
     .title = "Temperature", .analysisCells = {"TCOut"}, .designCells = {"TCOut"}},
    {.id = QuantityId::Pa, .name = "Pa", .key = "atmospheric_pressure_kPa", .field = &G::Pa,
     .unit = "kPa", .typed = {5, 1}, .result = {5, 1},
     .analysis = typedAs(between(60, true, 110, true), atmospheric),
     .design = typedAs(between(60, true, 110, true), atmospheric),
     .title = "Atmospheric pressure", .analysisCells = {"paOut"}, .designCells = {"paOut"}},
    {.id = QuantityId::Psg, .name = "Psg", .key = "saturator_pressure_kPa", .field = &G::Psg,
     .unit = "kPa", .typed = {5, 1}, .result = {5, 1}, .analysis = typedAs(above(0), positive),
     .design = typedAs(above(0), positive),
     .title = "Saturator pressure (gauge)", .analysisCells = {"psgOut"}, .designCells = {"psgOut"}},
    {.id = QuantityId::fr, .name = "fr", .key = "recycle_oxygen_saturation_pct", .field = &G::fr,
     .unit = "%", .factor = 100, .typed = {5, 1}, .result = {5, 1},
     .analysis = typedAs(percent, saturation), .design = typedAs(percent, saturation),
     .title = "Oxygen saturation of the recycle",
     .analysisCells = {"frOut"}, .designCells = {"frOut"}},
    // The analysis words its message differently from the design.
    {.id = QuantityId::fQ, .name = "fQ", .key = "raw_water_oxygen_saturation_pct",
     .field = &G::fQ, .unit = "%", .factor = 100, .typed = {3, 0}, .result = {3, 0},
     .analysis = typedAs(percent, "Oxygen saturation level must be between 0 and 100%"),
     .design = typedAs(percent, saturation),
     .title = "Oxygen saturation of the raw water",
     .analysisCells = {"fQOut"}, .designCells = {"fQOut"}},
    {.id = QuantityId::Q, .name = "Q", .key = "raw_water_flow_m3_h", .field = &G::Q,
     .unit = "m3/h", .factor = 3600, .typed = {5, 1}, .result = {5, 1}, .analysis = notTyped,
     .design = typedAs(above(0), "The raw water flow must be greater than 0 m3/h"),
     .title = "Raw water flow", .designCells = {"QOut"}},
    // Computed on the fixed air requirement paths, and shown there 4:1.
    {.id = QuantityId::Rec, .name = "Rec", .key = "recycle_ratio_pct", .field = &G::Rec,
     .unit = "%", .factor = 100, .typed = {5, 2}, .result = {4, 1},
     .analysis = typedAs(above(0), recycle), .design = typedAs(above(0), recycle),
     .title = "Recycle ratio", .analysisCells = {"RecOut"}, .designCells = {"Rec1Out"}},
    {.id = QuantityId::areq, .name = "areq", .key = "air_requirement_mg_L", .field = &G::areq,
     .unit = "mg/L", .typed = {4, 1}, .result = {4, 1}, .analysis = notTyped,
     .design = typedAs(above(0), "The air requirement must be greater than 0 mg/L"),
     .afterStore = calcVreq,
     .title = "Air requirement", .designCells = {"asup1Out"}},
    // Computed on the fixed depth paths per case, and shown there 5:1.
    {.id = QuantityId::ns, .name = "ns", .key = "efficiency_pct", .field = &G::ns, .unit = "%",
     .factor = 100, .typed = {4, 1}, .result = {5, 1},
     .analysis = typedAs(percent, efficiency), .design = typedAs(percent, efficiency),
     .title = "Saturator efficiency", .analysisCells = {"nsOut"}, .designCells = {"ns1Out"}},
    {.id = QuantityId::NSat, .name = "NSat", .key = "saturators", .field = &G::NSat, .unit = "",
     .typed = {2, 0}, .result = {2, 0}, .analysis = notTyped,
     .design = typedAs(above(0),
                       "The number of saturators operating in parallel must be greater than 0"),
     .title = "Number of saturators", .designCells = {"NSatOut"}},
    // Typed on the analysis road only; the design computes it.
    {.id = QuantityId::qs, .name = "qs", .key = "flow_per_saturator_m3_h", .field = &G::qs,
     .unit = "m3/h", .factor = 3600, .typed = {5, 1}, .result = {5, 1},
     .analysis = typedAs(above(0), positive), .design = notTyped,
     .title = "Flow per saturator", .analysisCells = {"qsOut"}},
    {.id = QuantityId::D, .name = "D", .key = "saturator_diameter_m", .field = &G::D, .unit = "m",
     .typed = {4, 2}, .result = {4, 2}, .analysis = typedAs(above(0), positive),
     .design = notTyped,
     .title = "Saturator diameter", .analysisCells = {"DOut"}},
    {.id = QuantityId::z, .name = "z", .key = "packing_depth_mm", .field = &G::z, .unit = "mm",
     .factor = 1000, .typed = {4, 0}, .result = {4, 0}, .analysis = typedAs(above(0), positive),
     .design = typedAs(above(0), positive),
     .title = "Packing depth", .analysisCells = {"zOut"}, .designCells = {"z1Out"}},
    {.id = QuantityId::a, .name = "a", .key = "specific_area_m2_m3", .field = &G::a,
     .unit = "m2/m3", .typed = {3, 0}, .result = {3, 0}, .analysis = typedAs(above(0), positive),
     .design = typedAs(above(0), positive),
     .title = "Specific packing area", .analysisCells = {"aOut"}, .designCells = {"aOut"}},
    {.id = QuantityId::dp, .name = "dp", .key = "nominal_packing_size_mm", .field = &G::dp,
     .unit = "mm", .factor = 1000, .typed = {3, 0}, .result = {3, 0},
     .analysis = typedAs(above(0), positive), .design = typedAs(above(0), positive),
     .title = "Nominal packing size", .analysisCells = {"dpOut"}, .designCells = {"dpOut"}},
    {.id = QuantityId::sigc, .name = "sigc", .key = "critical_surface_tension_kg_s2",
     .field = &G::sigc, .unit = "kg/s2", .typed = {5, 3}, .result = {5, 3},
     .analysis = typedAs(above(0), positive), .design = typedAs(above(0), positive),
     .title = "Critical surface tension", .analysisCells = {"sigcOut"}, .designCells = {"sigcOut"}},
    // A volume not above 0 is refused without a message: the screen has no
    // error label for it.
    {.id = QuantityId::Vp, .name = "Vp", .key = "precipitated_air_mL_L", .field = &G::Vp,
     .unit = "mL/L", .typed = {5, 1}, .result = {5, 1},
     .analysis = {.typed = true, .range = above(0)}, .design = notTyped,
     .store = storeDryVolume, .shown = typedVolume,
     .title = "Precipitated air volume"},
    // The reading must be at least the oxygen solubility at atmospheric
    // conditions, a test of the record.
    {.id = QuantityId::DOm, .name = "DOm", .key = "dissolved_oxygen_mg_L", .field = &G::DOm,
     .unit = "mg/L", .typed = {4, 1}, .result = {4, 1},
     .analysis = {.typed = true,
                  .message = "The DO concentration must be equal\n"
                             "or greater than the maximum solubility\n"
                             "of oxygen at atmospheric conditions",
                  .recordTest = acceptedDO},
     .design = notTyped,
     .title = "Dissolved oxygen"},
    // The test's bound is 100, though the message names 50.
    {.id = QuantityId::L, .name = "L", .key = "hydraulic_loading_kg_m2s",
     .caseFields = cases::L, .caseTexts = cases::LText, .unit = "kg/m2s", .typed = {4, 1},
     .result = {5, 1}, .analysis = notTyped,
     .design = typedAs(between(0, false, 100, false),
                       "The hydraulic loading should lie between 0 and 50 kg/m2s. At higher "
                       "loadings, flooding may occur."),
     .title = "Hydraulic loading", .designCells = {"L1Out", "L2Out", "L3Out"}},
    {.id = QuantityId::DSat, .name = "DSat", .key = "saturator_diameter_m",
     .caseFields = cases::DSat, .caseTexts = cases::DSatText, .unit = "m", .typed = {4, 1},
     .result = {4, 2}, .analysis = notTyped,
     .design = typedAs(above(0), "The saturator diameter must be greater than 0m"),
     .title = "Saturator diameter", .designCells = {"DSat1Out", "DSat2Out", "DSat3Out"}},
};

} // namespace

std::span<const QuantityDef> quantities() { return table; }

const QuantityDef& quantity(QuantityId id)
{
    // The table is in the order of the ids.
    return table[static_cast<int>(id)];
}

const QuantityDef* quantityByKey(std::string_view key, Road road)
{
    for (const QuantityDef& q : table)
        if (key == q.key && q.check(road).typed)
            return &q;
    return nullptr;
}

const QuantityDef* quantityOfField(RealField field)
{
    for (const QuantityDef& q : table) {
        if (q.field && q.field == field)
            return &q;
        if (q.caseFields && std::find(q.caseFields, q.caseFields + 3, field) != q.caseFields + 3)
            return &q;
    }
    return nullptr;
}

std::vector<QuantityId> analysisInputs(AnalysisMethod method)
{
    using Q = QuantityId;
    std::vector<Q> ids = {Q::TC, Q::Pa, Q::Psg, Q::fr, Q::Rec, Q::fQ};
    switch (method) {
    case AnalysisMethod::Assumed:
        ids.push_back(Q::ns);
        break;
    case AnalysisMethod::Predicted:
        ids.insert(ids.end(), {Q::qs, Q::D, Q::z, Q::a, Q::dp, Q::sigc});
        break;
    case AnalysisMethod::Measured:
        ids.insert(ids.end(), {Q::Vp, Q::DOm});
        break;
    }
    return ids;
}

std::vector<QuantityId> designInputs(const DesignChoice& choice)
{
    using Q = QuantityId;
    std::vector<Q> ids = {Q::TC, Q::Pa, Q::Psg, Q::fr, Q::Q, Q::fQ};
    ids.push_back(choice.recycle == RecycleBasis::FixedAir ? Q::areq : Q::Rec);
    ids.push_back(choice.saturator == SaturatorBasis::Depth ? Q::z : Q::ns);
    ids.push_back(Q::NSat);
    ids.push_back(choice.cases == CaseInput::Loadings ? Q::L : Q::DSat);
    ids.insert(ids.end(), {Q::a, Q::dp, Q::sigc});
    return ids;
}

long double shownValue(const Global_Var& g, const QuantityDef& q, int caseIndex)
{
    if (q.shown)
        return q.shown(g);
    return (Ext(g.*q.fieldOf(caseIndex)) * Ext(q.factor)).value();
}

std::string shownText(const Global_Var& g, const QuantityDef& q, int caseIndex)
{
    return Str(shownValue(g, q, caseIndex), q.typed.width, q.typed.decimals);
}

std::string resultText(const Global_Var& g, RealField field, double factor, Format format)
{
    return Str((Ext(g.*field) * Ext(factor)).value(), format.width, format.decimals);
}

std::string resultText(const Global_Var& g, const ResultFormat& r)
{
    return resultText(g, r.field, r.factor, r.format);
}

} // namespace korvan
