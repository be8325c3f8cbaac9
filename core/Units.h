// The two unit systems a result may be shown in beyond the wizard's screens
// and printed report (which keep their SI units): SI, in the units the
// screens use (m3/h, kPa, oC), and US customary (gpm, psi, oF, ft, lb).  Each
// kind of quantity has its unit text in both and the conversion from the SI
// value to the US customary one, built from the exact definitions of the
// units; a hydraulic loading, a mass flux, converts to gpm/ft2 through the
// water's density at the run's temperature.  Case files stay SI.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvan {

enum class UnitSystem { SI, USCustomary };

// "si" or "us", as the settings and the command line's --units name them.
const char* unitSystemKey(UnitSystem s);
// "SI" or "US customary".
const char* unitSystemTitle(UnitSystem s);
std::optional<UnitSystem> unitSystemByKey(std::string_view key);

enum class UnitKind {
    // Converted.
    Temperature,      // oC | oF
    Pressure,         // kPa | psi
    Flow,             // m3/h | gpm
    DailyFlow,        // m3/d | Mgal/d
    Length,           // m | ft (a diameter, a pump head)
    ShortLength,      // mm | in (a packing depth or size)
    Area,             // m2 | ft2
    Volume,           // m3 | gal
    Mass,             // kg | lb
    MassPerHour,      // kg/h | lb/h
    MassPerDay,       // kg/d | lb/d
    Power,            // kW | hp
    SpecificEnergy,   // Wh/m3 | kWh/Mgal
    SpecificWork,     // kJ/kg | Btu/lb
    FreeAirFlow,      // Nm3/h | ft3/min, both at 0 oC and 101.325 kPa
    Density,          // kg/m3 | lb/ft3
    SpecificArea,     // m2/m3 | ft2/ft3
    CostPerVolume,    // per m3 | per 1000 gal
    Loading,          // kg/m2s | gpm/ft2, through the water's density
    // The same in both systems.
    Concentration,    // mg/L
    VolumeFraction,   // mL/L
    PartsPerMillion,  // ppm
    NumberPerVolume,  // 1/mL
    EnergyPerDay,     // kWh/d
    Percent,          // %
    Ratio,            // no unit
    Cost,             // currency, no unit
    CostPerYear,      // per year
    // Converted (after the others, so that their order stays).
    AbsoluteTemperature, // K | oF (the record's TK, the results' temperature_K)
};

struct UnitDef {
    UnitKind kind;
    const char* si; // as the screens write it: "m3/h", "oC"
    const char* us;
    // us = si × scale + offset; the loading's scale is left to the density
    // (0 here).
    long double scale = 1, offset = 0;
    bool converted() const { return scale != 1 || offset != 0 || kind == UnitKind::Loading; }
};

// Every kind, in the order of UnitKind.
std::span<const UnitDef> unitTable();
const UnitDef& unitDef(UnitKind kind);
const char* unitText(UnitKind kind, UnitSystem system);

// The conversion of a value in the SI unit of its kind to the system's unit
// and back.  In SI it is the identity.
struct UnitConversion {
    long double scale = 1, offset = 0;
    double shown(double si) const;  // SI → shown
    double si(double shown) const;  // shown → SI
};

// The loading needs the water's density in kg/m3 (finite and above 0);
// without one it has no US customary conversion (nullopt).  The other kinds
// ignore the density.
std::optional<UnitConversion> unitConversion(UnitKind kind, UnitSystem system,
                                             double waterDensity = 0);

// ---- Output columns and keys ----------------------------------------------------
// The outputs of korvan run, batch and sweep (and the explorer's CSV) name
// their values in two ways: keys in the case-file style, which end in their
// SI unit ("raw_water_flow_m3_h", "pump_energy_Wh_m3", "temperature_K"), and
// the run record's fields ("Q", "TK", "L2"), which hold their values in the
// record's own units (a flow in m3/s, a depth in m, a fraction for a per
// cent).  In SI both are written as ever.  In US customary a value whose
// kind converts (UnitDef::converted) is converted and renamed after its
// unit: a key has its SI unit replaced by the US customary one
// ("raw_water_flow_gpm", "pump_energy_kWh_Mgal", "temperature_F"), a record
// field has the unit appended ("Q_gpm", "TK_F", "L2_gpm_ft2"); every other
// value keeps its name and value.

// The unit as a key writes it: "m3_h" | "gpm", "C" | "F", "Wh_m3" |
// "kWh_Mgal"; empty for a kind without a unit (Ratio, Cost).
const char* unitKey(UnitKind kind, UnitSystem system);

// The kind of a key in the case-file style: the kind whose SI unit key ends
// it, after a "_" (the longest where several do: "energy_cost_per_m3" is a
// cost per volume, not a volume).  Nothing for a key that ends in none
// ("henry_constant", "critical_surface_tension_kg_s2").
std::optional<UnitKind> unitKindOfKey(std::string_view key);

// A field of the run record with a unit: its kind, and the factor from the
// record's unit to the kind's SI unit (the record holds a flow in m3/s:
// 3600 to m3/h; a depth in m: 1000 to mm; a fraction: 100 to %).  Nothing for
// a field without one (Henry constants, water properties other than the
// density, mass transfer coefficients, counts and codes).
struct FieldUnit {
    UnitKind kind;
    long double factor = 1;
};
std::optional<FieldUnit> unitOfField(std::string_view field);
std::optional<UnitKind> unitKindOfField(std::string_view field);

// How one output value is named and written in a system.
struct OutputColumn {
    std::string name;             // as the system names it
    std::optional<UnitKind> kind; // its unit, where it has one
    long double factor = 1;       // from the value as stored to the kind's SI unit
    bool converted = false;       // renamed and converted in this system
    UnitSystem system = UnitSystem::SI;
    // The value as the system writes it: the stored value itself where it
    // is not converted; a loading converts through the water's density
    // (kg/m3) and without one gives NaN, which an output leaves blank.
    double shown(double stored, double waterDensity = 0) const;
};
// A record field ("Q": "Q" | "Q_gpm", ×3600 m3/h per m3/s then to gpm).
OutputColumn fieldColumn(std::string_view field, UnitSystem system);
// A key in the case-file style, of the kind its end names, or of the kind
// given (a value in that kind's SI unit).
OutputColumn keyColumn(std::string_view key, UnitSystem system);
OutputColumn keyColumn(std::string_view key, UnitKind kind, UnitSystem system);

// The exact definitions the factors are built from.
namespace units {
inline constexpr long double foot_m = 0.3048L;                  // international foot, 1959
inline constexpr long double inch_m = 0.0254L;
inline constexpr long double gallon_m3 = 231 * inch_m * inch_m * inch_m; // US gal, 3.785411784 L
inline constexpr long double pound_kg = 0.45359237L;            // avoirdupois pound, 1959
inline constexpr long double standardGravity = 9.80665L;        // m/s2, 3rd CGPM (1901)
inline constexpr long double poundForce_N = pound_kg * standardGravity;
inline constexpr long double psi_kPa = poundForce_N / (inch_m * inch_m) / 1000; // 6.894757293...
inline constexpr long double horsepower_W = 550 * foot_m * poundForce_N; // 550 ft·lbf/s, 745.69987...
inline constexpr long double btuPerPound_kJ_kg = 2.326L;        // IT Btu/lb, exact by definition
// 1 gpm/ft2 in m/h: 2.44475 exactly.
inline constexpr long double gpmPerFt2_m_h = gallon_m3 * 60 / (foot_m * foot_m);
} // namespace units

} // namespace korvan
