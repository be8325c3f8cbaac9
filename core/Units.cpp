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
};

static_assert(std::size(table) == static_cast<std::size_t>(K::CostPerYear) + 1);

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

} // namespace korvan
