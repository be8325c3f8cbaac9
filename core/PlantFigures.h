// The plant figures of a run: what the recycle pump and the compressor cost
// to run and what the saturator delivers to the flotation tank, worked out
// from the run's own results (recycle ratio and flow, saturator pressure,
// the air the recycle leaves the saturator with and brings to it, the
// excess air supplied) and a few inputs of the engineer's (efficiencies,
// losses, bubble size, suspended solids, electricity price).  One set of
// figures per design case, or one for an analysis, which has no raw water
// flow and so gives its figures per m3 of raw water only.  The figures only
// read the run; they change nothing on it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Checked.h"
#include "Explore.h"
#include "GlobalVar.h"
#include "Quantities.h"
#include "Units.h"

namespace korvan {

// ---- The engineer's inputs -------------------------------------------------

enum class PlantInputId {
    PumpEfficiency, PumpLosses, CompressorEfficiency, BubbleDiameter, SuspendedSolids,
    ElectricityPrice,
};

// Each in the unit its definition names; an input without a value is not
// given (the suspended solids and the price have no default).
struct PlantInputs {
    std::optional<double> pumpEfficiencyPct = 70;
    std::optional<double> pumpLosses_kPa = 0;
    std::optional<double> compressorEfficiencyPct = 60;
    std::optional<double> bubbleDiameter_um = 40;
    std::optional<double> suspendedSolids_mg_L;
    std::optional<double> electricityPricePerKWh;
    bool operator==(const PlantInputs&) const = default;
};

struct PlantInputDef {
    PlantInputId id;
    const char* key;   // in case files: "pump_efficiency_pct"
    const char* title; // "Recycle pump efficiency"
    const char* unit;  // "%"
    std::optional<double> PlantInputs::*field;
    std::optional<double> defaultValue; // none: the figures it feeds are left out
    Range range;
    const char* message; // a value outside the range
    const char* source;  // where the default comes from
};

// In the order a form asks for them.
std::span<const PlantInputDef> plantInputs();
const PlantInputDef& plantInput(PlantInputId id);
const PlantInputDef* plantInputByKey(std::string_view key);

struct PlantInputRefusal {
    PlantInputId id;
    std::string message;
};

// Every given input outside its range, or not a finite number, with its
// message, in the order of plantInputs().  An input not given is no
// refusal.
std::vector<PlantInputRefusal> checkPlantInputs(const PlantInputs& in);

// ---- What a run gives the figures -------------------------------------------

// The results one set of figures rests on, in the units of the record.
struct PlantRun {
    double TK = 0;       // water (and air intake) temperature, K
    double Pa = 0;       // atmospheric pressure, kPa
    double Psg = 0;      // saturator pressure, gauge, kPa
    double Psabs = 0;    // saturator pressure, absolute, kPa
    double rho = 0;      // water density at the run's temperature, kg/m3
    double Rec = 0;      // recycle ratio, m3 of recycle per m3 of raw water
    std::optional<double> Q;  // raw water flow, m3/s (a design)
    std::optional<double> Qr; // recycle flow, m3/s (a design)
    double Cs = 0;       // air in the recycle leaving the saturator, mg/L
    double Ca = 0;       // air in the recycle entering it (at its saturation fr), mg/L
    double asup = 0;     // excess air supplied per litre of raw water, mg/L
};

// The water's density at the run's temperature by the program's relation
// (the record holds it only where the road needed it), kg/m3.  May throw
// FloatFault.
double runWaterDensity(const Global_Var& g);

// The excess air supplied per litre of raw water of each set of figures
// (below): one for an analysis, three for a design; returns how many.
std::size_t suppliedAir(const Global_Var& g, const RunType& kind, double (&asup)[3]);

// One for an analysis, three for a design, from a record that ran to the
// end along the road and path of `kind`:
//   analysis: Rec, Cs, asup of the one saturator, no flow;
//   fixed efficiency: the common Rec (typed, or worked out for the air
//     requirement), Qr and Cs; asup typed as the requirement or worked out;
//   RecZL, RecZD: the common Rec and Qr, each case's Cs1..3 and asup1..3;
//   AirZL, AirZD: each case's r1..3, Qr1..3 and Cs1..3; asup the requirement.
// The density is worked out from the temperature by the program's own
// relation (an analysis by an assumed or measured efficiency does not work
// it out).  May throw FloatFault.
std::vector<PlantRun> plantRuns(const Global_Var& g, const RunType& kind);

// ---- The figures --------------------------------------------------------------

// Every figure in the SI unit of its kind (PlantFigureDef); a figure the run
// or the inputs cannot give is empty.
struct PlantCase {
    std::optional<double> recycleRatioPct, recycleFlow_m3_h;
    std::optional<double> pumpHead_m, pumpHydraulicPower_kW, pumpShaftPower_kW;
    std::optional<double> pumpEnergy_Wh_m3, pumpEnergy_kWh_d;
    std::optional<double> air_mg_L, air_kg_h, air_kg_d, freeAir_Nm3_h;
    std::optional<double> compressorWork_kJ_kg, compressorPower_kW;
    std::optional<double> compressorEnergy_Wh_m3, compressorEnergy_kWh_d;
    std::optional<double> bubbleVolume_mL_L, bubbleVolume_ppm, bubbleNumber_per_mL;
    std::optional<double> airToSolids;
    std::optional<double> energyCostPerM3, energyCostPerYear;
};

enum class PlantFigureId {
    RecycleRatio, RecycleFlow, PumpHead, PumpHydraulicPower, PumpShaftPower, PumpEnergy,
    PumpEnergyPerDay, Air, AirPerHour, AirPerDay, FreeAir, CompressorWork, CompressorPower,
    CompressorEnergy, CompressorEnergyPerDay, BubbleVolume, BubbleVolumePpm, BubbleNumber,
    AirToSolids, EnergyCost, EnergyCostPerYear,
};

struct PlantFigureDef {
    PlantFigureId id;
    const char* key;   // in outputs, ending in its SI unit: "pump_energy_Wh_m3"
    const char* title; // "Pump energy per m3 of raw water"
    UnitKind unit;
    std::optional<double> PlantCase::*field;
};

// In the order a table shows them.
std::span<const PlantFigureDef> plantFigureDefs();
const PlantFigureDef& plantFigureDef(PlantFigureId id);
// A figure's title in a unit system: one that names the volume its unit is
// per ("per m3 of raw water") names that of the system's unit ("per Mgal",
// "per 1000 gal").
std::string plantFigureTitle(const PlantFigureDef& def, UnitSystem units);

struct PlantFigures {
    std::vector<PlantInputRefusal> refusals; // bad inputs: then no figure at all
    std::string fault;                       // a floating-point fault in a figure
    std::vector<PlantCase> cases;            // one per PlantRun
    // Why a figure is left out though the inputs are good (no suspended
    // solids: no air-to-solids ratio; no price: no cost; an analysis: no
    // flow), one line each.
    std::vector<std::string> notes;
    bool ok() const { return refusals.empty() && fault.empty(); }
};

PlantCase plantCase(const PlantRun& run, const PlantInputs& in); // may throw FloatFault
PlantFigures plantFigures(const std::vector<PlantRun>& runs, const PlantInputs& in);
PlantFigures plantFigures(const Global_Var& g, const RunType& kind, const PlantInputs& in);

// ---- One function per figure ---------------------------------------------------
// Each in plain SI units; a flow may be one of raw water per unit flow of raw
// water (Rec), which makes a power an energy per m3 of raw water.
namespace plant {

// Constants, with their sources.
inline constexpr long double g_m_s2 = units::standardGravity; // standard gravity, 3rd CGPM (1901)
// The specific gas constant of dry air: R* / M = 8.31432 J/(mol K) /
// 28.96442 kg/kmol (ISO 2533:1975, the Standard Atmosphere).
inline constexpr long double Rair_J_kgK = 8.31432L / 28.96442e-3L; // 287.05287...
// The ratio of specific heats of air as an ideal gas near room temperature,
// 1.400 at 300 K (Cengel & Boles, Thermodynamics: An Engineering Approach,
// Table A-2).
inline constexpr long double kAir = 1.4L;
// Normal conditions of a free air volume, Nm3: 0 oC and 101.325 kPa (DIN 1343).
inline constexpr long double normalT_K = 273.15L;
inline constexpr long double normalP_kPa = 101.325L;

Ext recycleFlow(Ext Rec, Ext Q);                              // Qr = R·Q, m3/s
// H = Δp/(ρ·g): the saturator's gauge pressure plus the losses (piping,
// valves, nozzles) as a head of water, m.
Ext pumpHead(Ext Psg_kPa, Ext losses_kPa, Ext rho);
// ρ·g·H·Qr, W: the power a pump gives the water it lifts by H.
Ext hydraulicPower(Ext rho, Ext head_m, Ext flow_m3_s);
Ext shaftPower(Ext hydraulic_W, Ext efficiency);              // P/η, W (η a fraction)
Ext energyPerVolume_Wh_m3(Ext power_W, Ext flow_m3_s);        // P/Q in Wh/m3
Ext energyPerDay_kWh(Ext power_W);                            // P·24 h in kWh
// The air the recycle dissolves: Qr·(Cs − Ca), kg/s (Cs, Ca in mg/L = g/m3).
Ext dissolvedAir_kg_s(Ext flow_m3_s, Ext Cs, Ext Ca);
// Ideal gas: ρ = p/(R_air·T), kg/m3.
Ext airDensity(Ext T_K, Ext p_kPa);
Ext freeAir_Nm3_s(Ext air_kg_s);                              // at normal conditions
// Isentropic compression of an ideal gas from p1 to p2:
// w = k/(k−1)·R_air·T·[(p2/p1)^((k−1)/k) − 1], J/kg (the reversible
// steady-flow work of an isentropic compression, Cengel & Boles, the chapter
// on entropy).  The air is taken in at the water's temperature and the
// atmospheric pressure and delivered at the saturator's absolute pressure.
Ext compressorWork(Ext T_K, Ext p1_kPa, Ext p2_kPa);
Ext compressorPower(Ext air_kg_s, Ext work_J_kg, Ext efficiency); // m·w/η, W
// φb = excess air supplied / ρ_air(T, Pa): the bubbles' volume per volume of
// water in the contact zone, at atmospheric pressure (mg/L over mg/mL: mL/L).
Ext bubbleVolume_mL_L(Ext asup_mg_L, Ext T_K, Ext Pa_kPa);
// nb = 6·φb/(π·d³), bubbles per mL, φb in mL/L and d in µm (Edzwald,
// "Dissolved air flotation and me", Water Research 44 (2010) 2077: the
// bubble number and volume concentrations).
Ext bubbleNumber_per_mL(Ext phi_mL_L, Ext d_um);
// A/S: mg of air released per mg of suspended solids (Metcalf & Eddy,
// Wastewater Engineering, the air-to-solids ratio of dissolved-air flotation).
Ext airToSolids(Ext asup_mg_L, Ext tss_mg_L);
Ext energyCost(Ext energy_Wh_m3, Ext pricePerKWh);            // per m3

} // namespace plant

} // namespace korvan
