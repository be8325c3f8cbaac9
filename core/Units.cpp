#include "Units.h"

#include <cmath>
#include <iterator>

namespace korvan {

namespace {

using namespace units;
using K = UnitKind;

constexpr long double ft2 = foot_m * foot_m;
constexpr long double ft3 = foot_m * foot_m * foot_m;

// The factors follow from the definitions of the US customary units in
// terms of SI ones (the international yard and pound of 1959, the US gallon
// of 231 cubic inches, standard gravity for the pound-force), as NIST
// SP 811, Appendix B and NIST Handbook 44, Appendix C tabulate them.
const UnitDef table[] = {
    {K::Temperature, "oC", "oF", 9.0L / 5, 32},
    {K::Pressure, "kPa", "psi", 1 / psi_kPa},
    {K::Flow, "m3/h", "gpm", 1 / (60 * gallon_m3)},
    {K::DailyFlow, "m3/d", "Mgal/d", 1 / (1e6L * gallon_m3)},
    {K::Length, "m", "ft", 1 / foot_m},
    {K::ShortLength, "mm", "in", 1 / (1000 * inch_m)},
    {K::Area, "m2", "ft2", 1 / ft2},
    {K::Volume, "m3", "gal", 1 / gallon_m3},
    {K::Mass, "kg", "lb", 1 / pound_kg},
    {K::MassPerHour, "kg/h", "lb/h", 1 / pound_kg},
    {K::MassPerDay, "kg/d", "lb/d", 1 / pound_kg},
    {K::Power, "kW", "hp", 1000 / horsepower_W},
    // 1 Wh/m3 = 1e-3 kWh per m3, and a million gallons are 1e6 gal.
    {K::SpecificEnergy, "Wh/m3", "kWh/Mgal", 1000 * gallon_m3},
    {K::SpecificWork, "kJ/kg", "Btu/lb", 1 / btuPerPound_kJ_kg},
    // Both volumes at the same normal conditions, so a ratio of volumes.
    {K::FreeAirFlow, "Nm3/h", "ft3/min (0 oC, 1 atm)", 1 / (60 * ft3)},
    {K::Density, "kg/m3", "lb/ft3", ft3 / pound_kg},
    {K::SpecificArea, "m2/m3", "ft2/ft3", foot_m},
    {K::CostPerVolume, "per m3", "per 1000 gal", 1000 * gallon_m3},
    {K::Loading, "kg/m2s", "gpm/ft2", 0},
    {K::Concentration, "mg/L", "mg/L"},
    {K::VolumeFraction, "mL/L", "mL/L"},
    {K::PartsPerMillion, "ppm", "ppm"},
    {K::NumberPerVolume, "1/mL", "1/mL"},
    {K::EnergyPerDay, "kWh/d", "kWh/d"},
    {K::Percent, "%", "%"},
    {K::Ratio, "", ""},
    {K::Cost, "", ""},
    {K::CostPerYear, "per year", "per year"},
    // oF = K·9/5 − 459.67 (0 oF is 459.67 oR, the Rankine scale's zero that
    // of the kelvin).
    {K::AbsoluteTemperature, "K", "oF", 9.0L / 5, -459.67L},
};

static_assert(std::size(table) == static_cast<std::size_t>(K::AbsoluteTemperature) + 1);

// The units as keys write them, in the order of UnitKind.
const char* const keyTable[][2] = {
    {"C", "F"},          {"kPa", "psi"},       {"m3_h", "gpm"},     {"m3_d", "Mgal_d"},
    {"m", "ft"},         {"mm", "in"},         {"m2", "ft2"},       {"m3", "gal"},
    {"kg", "lb"},        {"kg_h", "lb_h"},     {"kg_d", "lb_d"},    {"kW", "hp"},
    {"Wh_m3", "kWh_Mgal"}, {"kJ_kg", "Btu_lb"}, {"Nm3_h", "ft3_min"}, {"kg_m3", "lb_ft3"},
    {"m2_m3", "ft2_ft3"}, {"per_m3", "per_1000gal"}, {"kg_m2s", "gpm_ft2"},
    {"mg_L", "mg_L"},    {"mL_L", "mL_L"},     {"ppm", "ppm"},      {"per_mL", "per_mL"},
    {"kWh_d", "kWh_d"},  {"pct", "pct"},       {"", ""},            {"", ""},
    {"per_year", "per_year"}, {"K", "F"},
};

static_assert(std::size(keyTable) == std::size(table));

// The record's fields with a unit, and the factor from the record's unit to
// the kind's SI one (GlobalVar.h, Quantities.cpp: shown = stored × factor).
struct FieldRow {
    const char* name;
    UnitKind kind;
    long double factor;
};
const FieldRow fieldTable[] = {
    {"TC", K::Temperature, 1},         {"TK", K::AbsoluteTemperature, 1},
    {"Pa", K::Pressure, 1},            {"Psg", K::Pressure, 1},
    {"Psabs", K::Pressure, 1},         {"pw", K::Pressure, 1},
    {"pm", K::Pressure, 1},            {"fr", K::Percent, 100},
    {"CaOeq", K::Concentration, 1},    {"CaNeq", K::Concentration, 1},
    {"Caeq", K::Concentration, 1},     {"CaO", K::Concentration, 1},
    {"Ca", K::Concentration, 1},       {"ysO", K::Percent, 100},
    {"ysN", K::Percent, 100},          {"CsOeq", K::Concentration, 1},
    {"CsNeq", K::Concentration, 1},    {"Cseq", K::Concentration, 1},
    {"Rec", K::Percent, 100},          {"fQ", K::Percent, 100},
    {"ns", K::Percent, 100},           {"CsO", K::Concentration, 1},
    {"CsN", K::Concentration, 1},      {"Cs", K::Concentration, 1},
    {"asup", K::Concentration, 1},     {"rho", K::Density, 1},
    {"qs", K::Flow, 3600},             {"D", K::Length, 1},
    {"L", K::Loading, 1},              {"a", K::SpecificArea, 1},
    {"aw", K::SpecificArea, 1},        {"dp", K::ShortLength, 1000},
    {"z", K::ShortLength, 1000},       {"Vp", K::VolumeFraction, 1},
    {"ap", K::Concentration, 1},       {"DOm", K::Concentration, 1},
    {"Crem", K::Concentration, 1},     {"ymO", K::Percent, 100},
    {"ymN", K::Percent, 100},          {"CmOeq", K::Concentration, 1},
    {"CmNeq", K::Concentration, 1},    {"Q", K::Flow, 3600},
    {"L1", K::Loading, 1},             {"L2", K::Loading, 1},
    {"L3", K::Loading, 1},             {"Qr", K::Flow, 3600},
    {"DSat1", K::Length, 1},           {"DSat2", K::Length, 1},
    {"DSat3", K::Length, 1},           {"aw1", K::SpecificArea, 1},
    {"aw2", K::SpecificArea, 1},       {"aw3", K::SpecificArea, 1},
    {"z1", K::ShortLength, 1000},      {"z2", K::ShortLength, 1000},
    {"z3", K::ShortLength, 1000},      {"CsO1", K::Concentration, 1},
    {"CsN1", K::Concentration, 1},     {"Cs1", K::Concentration, 1},
    {"CsO2", K::Concentration, 1},     {"CsN2", K::Concentration, 1},
    {"Cs2", K::Concentration, 1},      {"CsO3", K::Concentration, 1},
    {"CsN3", K::Concentration, 1},     {"Cs3", K::Concentration, 1},
    {"ns1", K::Percent, 100},          {"ns2", K::Percent, 100},
    {"ns3", K::Percent, 100},          {"asup1", K::Concentration, 1},
    {"asup2", K::Concentration, 1},    {"asup3", K::Concentration, 1},
    {"areq", K::Concentration, 1},     {"Vreq", K::VolumeFraction, 1},
    {"r1", K::Percent, 100},           {"r2", K::Percent, 100},
    {"r3", K::Percent, 100},           {"Qr1", K::Flow, 3600},
    {"Qr2", K::Flow, 3600},            {"Qr3", K::Flow, 3600},
    {"qs1", K::Flow, 3600},            {"qs2", K::Flow, 3600},
    {"qs3", K::Flow, 3600},
};

} // namespace

const char* unitSystemKey(UnitSystem s) { return s == UnitSystem::SI ? "si" : "us"; }

const char* unitSystemTitle(UnitSystem s)
{
    return s == UnitSystem::SI ? "SI" : "US customary";
}

std::optional<UnitSystem> unitSystemByKey(std::string_view key)
{
    if (key == "si")
        return UnitSystem::SI;
    if (key == "us")
        return UnitSystem::USCustomary;
    return std::nullopt;
}

std::span<const UnitDef> unitTable() { return table; }

const UnitDef& unitDef(UnitKind kind) { return table[static_cast<int>(kind)]; }

const char* unitText(UnitKind kind, UnitSystem system)
{
    const UnitDef& u = unitDef(kind);
    return system == UnitSystem::SI ? u.si : u.us;
}

double UnitConversion::shown(double si) const
{
    return static_cast<double>(static_cast<long double>(si) * scale + offset);
}

double UnitConversion::si(double shown) const
{
    return static_cast<double>((static_cast<long double>(shown) - offset) / scale);
}

std::optional<UnitConversion> unitConversion(UnitKind kind, UnitSystem system,
                                             double waterDensity)
{
    if (system == UnitSystem::SI)
        return UnitConversion{};
    if (kind == K::Loading) {
        // A mass flux over the density is the superficial velocity in m/s.
        if (!std::isfinite(waterDensity) || waterDensity <= 0)
            return std::nullopt;
        return UnitConversion{3600 / (waterDensity * gpmPerFt2_m_h), 0};
    }
    const UnitDef& u = unitDef(kind);
    return UnitConversion{u.scale, u.offset};
}

const char* unitKey(UnitKind kind, UnitSystem system)
{
    return keyTable[static_cast<int>(kind)][system == UnitSystem::SI ? 0 : 1];
}

std::optional<UnitKind> unitKindOfKey(std::string_view key)
{
    std::optional<UnitKind> best;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < std::size(keyTable); ++i) {
        const std::string_view unit = keyTable[i][0];
        if (unit.empty() || unit.size() <= bestLength || key.size() < unit.size() + 2)
            continue;
        if (key.ends_with(unit) && key[key.size() - unit.size() - 1] == '_') {
            best = static_cast<UnitKind>(i);
            bestLength = unit.size();
        }
    }
    return best;
}

std::optional<FieldUnit> unitOfField(std::string_view field)
{
    for (const FieldRow& f : fieldTable)
        if (field == f.name)
            return FieldUnit{f.kind, f.factor};
    return std::nullopt;
}

std::optional<UnitKind> unitKindOfField(std::string_view field)
{
    if (const std::optional<FieldUnit> u = unitOfField(field))
        return u->kind;
    return std::nullopt;
}

double OutputColumn::shown(double stored, double waterDensity) const
{
    if (!converted)
        return stored;
    const std::optional<UnitConversion> c = unitConversion(*kind, system, waterDensity);
    if (!c)
        return std::nan("");
    return c->shown(static_cast<double>(static_cast<long double>(stored) * factor));
}

namespace {

OutputColumn column(std::string_view name, std::optional<UnitKind> kind, long double factor,
                    UnitSystem system, bool field)
{
    OutputColumn c{std::string(name), kind, factor, false, system};
    if (!kind || system == UnitSystem::SI || !unitDef(*kind).converted())
        return c;
    c.converted = true;
    if (field) {
        c.name += '_';
    } else {
        const std::string_view si = unitKey(*kind, UnitSystem::SI);
        if (!si.empty() && name.ends_with(si))
            c.name.resize(name.size() - si.size());
        else
            c.name += '_';
    }
    c.name += unitKey(*kind, system);
    return c;
}

} // namespace

OutputColumn fieldColumn(std::string_view field, UnitSystem system)
{
    const std::optional<FieldUnit> u = unitOfField(field);
    return column(field, u ? std::optional(u->kind) : std::nullopt, u ? u->factor : 1, system, true);
}

OutputColumn keyColumn(std::string_view key, UnitSystem system)
{
    return column(key, unitKindOfKey(key), 1, system, false);
}

OutputColumn keyColumn(std::string_view key, UnitKind kind, UnitSystem system)
{
    return column(key, kind, 1, system, false);
}

} // namespace korvan
