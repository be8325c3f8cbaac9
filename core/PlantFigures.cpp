#include "PlantFigures.h"

#include <cmath>

#include "WaterProperties.h"

namespace korvan {

// ---- The engineer's inputs -------------------------------------------------

namespace {

using I = PlantInputs;
constexpr Range efficiencyRange = between(0, false, 100, true);
constexpr Range notNegative = {0, largestTyped, true, true};

const PlantInputDef inputTable[] = {
    {PlantInputId::PumpEfficiency, "pump_efficiency_pct", "Recycle pump efficiency", "%",
     &I::pumpEfficiencyPct, 70, efficiencyRange,
     "The pump efficiency must be greater than 0 % and at most 100 %",
     "A rule of thumb for a centrifugal recycle pump"},
    {PlantInputId::PumpLosses, "pump_losses_kPa", "Losses in piping, valves and nozzles", "kPa",
     &I::pumpLosses_kPa, 0, notNegative, "The losses must be 0 kPa or more",
     "None unless given: the pump then lifts the water to the saturator pressure only"},
    {PlantInputId::CompressorEfficiency, "compressor_efficiency_pct",
     "Compressor efficiency (isentropic)", "%", &I::compressorEfficiencyPct, 60,
     efficiencyRange, "The compressor efficiency must be greater than 0 % and at most 100 %",
     "A rule of thumb for a small air compressor"},
    {PlantInputId::BubbleDiameter, "bubble_diameter_um", "Bubble diameter", "um",
     &I::bubbleDiameter_um, 40, above(0), "The bubble diameter must be greater than 0 um",
     "DAF bubbles are 10-120 um, typically 40-50 um (Hendricks 2011, Table 8.4)"},
    {PlantInputId::SuspendedSolids, "suspended_solids_mg_L", "Suspended solids of the raw water",
     "mg/L", &I::suspendedSolids_mg_L, std::nullopt, above(0),
     "The suspended solids must be greater than 0 mg/L",
     "The engineer's: without them there is no air-to-solids ratio"},
    {PlantInputId::ElectricityPrice, "electricity_price_per_kWh", "Electricity price", "per kWh",
     &I::electricityPricePerKWh, std::nullopt, notNegative,
     "The electricity price must be 0 or more",
     "The engineer's: without it there is no energy cost"},
};

} // namespace

std::span<const PlantInputDef> plantInputs() { return inputTable; }

const PlantInputDef& plantInput(PlantInputId id) { return inputTable[static_cast<int>(id)]; }

const PlantInputDef* plantInputByKey(std::string_view key)
{
    for (const PlantInputDef& d : inputTable)
        if (key == d.key)
            return &d;
    return nullptr;
}

std::vector<PlantInputRefusal> checkPlantInputs(const PlantInputs& in)
{
    std::vector<PlantInputRefusal> out;
    for (const PlantInputDef& d : inputTable) {
        const std::optional<double>& v = in.*d.field;
        if (!v)
            continue;
        // A number beyond the largest a value may have is refused as one, not
        // tested against a range whose end it would print onto; where the
        // range has an upper end of its own (an efficiency's 100 %), that end
        // is what the number leaves.  The unit is the definition's: a value
        // typed in other units may exceed it though its text does not.
        const bool ownHigh = d.range.high < largestTyped;
        if (std::isnan(*v) || (!ownHigh && std::fabs(*v) > largestTyped))
            out.push_back({d.id, std::string(d.title) + " must be a finite number no larger "
                                                        "than 1e308 " + d.unit});
        else if (!d.range.accepts(*v))
            out.push_back({d.id, d.message});
    }
    return out;
}

// ---- What a run gives the figures -------------------------------------------

double runWaterDensity(const Global_Var& g)
{
    // One record a thread for the density's step, which reads the
    // temperature alone: a record is large to make afresh for every run.
    thread_local Global_Var water;
    water.TC = g.TC;
    calcrho(water);
    return water.rho;
}

std::size_t suppliedAir(const Global_Var& g, const RunType& kind, double (&asup)[3])
{
    if (kind.isAnalysis()) {
        asup[0] = g.asup;
        return 1;
    }
    const PathInfo& p = pathOf(kind.path);
    for (int i = 0; i < 3; ++i)
        // A fixed air requirement is what each case supplies.
        asup[i] = p.fixedAir() ? g.areq : p.fixedDepth() ? g.*cases::asup[i] : g.asup;
    return 3;
}

std::vector<PlantRun> plantRuns(const Global_Var& g, const RunType& kind)
{
    PlantRun base;
    base.TK = g.TK;
    base.Pa = g.Pa;
    base.Psg = g.Psg;
    base.Psabs = g.Psabs;
    base.Ca = g.Ca;
    base.rho = runWaterDensity(g);
    double asup[3];
    suppliedAir(g, kind, asup);
    if (kind.isAnalysis()) {
        base.Rec = g.Rec;
        base.Cs = g.Cs;
        base.asup = asup[0];
        return {base};
    }
    const PathInfo& p = pathOf(kind.path);
    base.Q = g.Q;
    std::vector<PlantRun> out(3, base);
    for (int i = 0; i < 3; ++i) {
        PlantRun& c = out[std::size_t(i)];
        const bool perCaseRecycle = p.fixedAir() && p.fixedDepth();
        c.Rec = perCaseRecycle ? g.*cases::r[i] : g.Rec;
        c.Qr = perCaseRecycle ? g.*cases::Qr[i] : g.Qr;
        c.Cs = p.fixedDepth() ? g.*cases::Cs[i] : g.Cs;
        c.asup = asup[i];
    }
    return out;
}

// ---- One function per figure ---------------------------------------------------

namespace plant {

Ext recycleFlow(Ext Rec, Ext Q) { return Rec * Q; }

Ext pumpHead(Ext Psg_kPa, Ext losses_kPa, Ext rho)
{
    return (Psg_kPa + losses_kPa) * 1000 / (rho * Ext(g_m_s2));
}

Ext hydraulicPower(Ext rho, Ext head_m, Ext flow_m3_s)
{
    return rho * Ext(g_m_s2) * head_m * flow_m3_s;
}

Ext shaftPower(Ext hydraulic_W, Ext efficiency) { return hydraulic_W / efficiency; }

// W over m3/s is J per m3; 3600 J are 1 Wh.
Ext energyPerVolume_Wh_m3(Ext power_W, Ext flow_m3_s) { return power_W / flow_m3_s / 3600; }

Ext energyPerDay_kWh(Ext power_W) { return power_W * 24 / 1000; }

// mg/L are g/m3, 1000 g a kg.
Ext dissolvedAir_kg_s(Ext flow_m3_s, Ext Cs, Ext Ca) { return flow_m3_s * (Cs - Ca) / 1000; }

Ext airDensity(Ext T_K, Ext p_kPa) { return p_kPa * 1000 / (Ext(Rair_J_kgK) * T_K); }

Ext freeAir_Nm3_s(Ext air_kg_s) { return air_kg_s / airDensity(normalT_K, normalP_kPa); }

Ext compressorWork(Ext T_K, Ext p1_kPa, Ext p2_kPa)
{
    const Ext k = kAir;
    const Ext ratio = power(p2_kPa / p1_kPa, ((k - 1) / k).value());
    return k / (k - 1) * Ext(Rair_J_kgK) * T_K * (ratio - 1);
}

Ext compressorPower(Ext air_kg_s, Ext work_J_kg, Ext efficiency)
{
    return air_kg_s * work_J_kg / efficiency;
}

// kg/m3 are mg/mL.
Ext bubbleVolume_mL_L(Ext asup_mg_L, Ext T_K, Ext Pa_kPa)
{
    return asup_mg_L / airDensity(T_K, Pa_kPa);
}

// φb in mL/L is 1e-3 mL per mL; a bubble of d µm holds π·d³/6 µm3, 1e-12 mL.
Ext bubbleNumber_per_mL(Ext phi_mL_L, Ext d_um)
{
    const Ext pi = 3.14159265358979323846264338327950288L;
    return 6 * (phi_mL_L / 1000) / (pi * (d_um * d_um * d_um) * Ext(1e-12L));
}

Ext airToSolids(Ext asup_mg_L, Ext tss_mg_L) { return asup_mg_L / tss_mg_L; }

Ext energyCost(Ext energy_Wh_m3, Ext pricePerKWh) { return energy_Wh_m3 / 1000 * pricePerKWh; }

} // namespace plant

// ---- The figures --------------------------------------------------------------

namespace {

using C = PlantCase;
using F = PlantFigureId;
using U = UnitKind;

const PlantFigureDef figureTable[] = {
    {F::RecycleRatio, "recycle_ratio_pct", "Recycle ratio", U::Percent, &C::recycleRatioPct},
    {F::RecycleFlow, "recycle_flow_m3_h", "Recycle flow", U::Flow, &C::recycleFlow_m3_h},
    {F::PumpHead, "pump_head_m", "Recycle pump head", U::Length, &C::pumpHead_m},
    {F::PumpHydraulicPower, "pump_hydraulic_power_kW", "Recycle pump hydraulic power", U::Power,
     &C::pumpHydraulicPower_kW},
    {F::PumpShaftPower, "pump_power_kW", "Recycle pump shaft power", U::Power,
     &C::pumpShaftPower_kW},
    {F::PumpEnergy, "pump_energy_Wh_m3", "Pump energy per m3 of raw water", U::SpecificEnergy,
     &C::pumpEnergy_Wh_m3},
    {F::PumpEnergyPerDay, "pump_energy_kWh_d", "Pump energy per day", U::EnergyPerDay,
     &C::pumpEnergy_kWh_d},
    {F::Air, "air_to_saturator_mg_L", "Air dissolved per litre of raw water", U::Concentration,
     &C::air_mg_L},
    {F::AirPerHour, "air_to_saturator_kg_h", "Air dissolved per hour", U::MassPerHour,
     &C::air_kg_h},
    {F::AirPerDay, "air_to_saturator_kg_d", "Air dissolved per day", U::MassPerDay, &C::air_kg_d},
    {F::FreeAir, "free_air_Nm3_h", "Free air to the saturator", U::FreeAirFlow,
     &C::freeAir_Nm3_h},
    {F::CompressorWork, "compressor_work_kJ_kg", "Compressor isentropic work", U::SpecificWork,
     &C::compressorWork_kJ_kg},
    {F::CompressorPower, "compressor_power_kW", "Compressor power", U::Power,
     &C::compressorPower_kW},
    {F::CompressorEnergy, "compressor_energy_Wh_m3", "Compressor energy per m3 of raw water",
     U::SpecificEnergy, &C::compressorEnergy_Wh_m3},
    {F::CompressorEnergyPerDay, "compressor_energy_kWh_d", "Compressor energy per day",
     U::EnergyPerDay, &C::compressorEnergy_kWh_d},
    {F::BubbleVolume, "bubble_volume_mL_L", "Bubble volume concentration", U::VolumeFraction,
     &C::bubbleVolume_mL_L},
    {F::BubbleVolumePpm, "bubble_volume_ppm", "Bubble volume concentration", U::PartsPerMillion,
     &C::bubbleVolume_ppm},
    {F::BubbleNumber, "bubble_number_per_mL", "Bubble number concentration", U::NumberPerVolume,
     &C::bubbleNumber_per_mL},
    {F::AirToSolids, "air_to_solids", "Air-to-solids ratio", U::Ratio, &C::airToSolids},
    {F::EnergyCost, "energy_cost_per_m3", "Energy cost per m3 of raw water", U::CostPerVolume,
     &C::energyCostPerM3},
    {F::EnergyCostPerYear, "energy_cost_per_year", "Energy cost per year", U::CostPerYear,
     &C::energyCostPerYear},
};

// A year of continuous running.
constexpr int daysPerYear = 365;

double out(Ext x) { return toDouble(x); }

} // namespace

std::span<const PlantFigureDef> plantFigureDefs() { return figureTable; }

const PlantFigureDef& plantFigureDef(PlantFigureId id)
{
    return figureTable[static_cast<int>(id)];
}

std::string plantFigureTitle(const PlantFigureDef& def, UnitSystem units)
{
    std::string title = def.title;
    const std::string_view perM3 = "per m3";
    const std::size_t at = title.find(perM3);
    if (units == UnitSystem::SI || at == std::string::npos)
        return title;
    if (def.unit == UnitKind::SpecificEnergy)
        title.replace(at, perM3.size(), "per Mgal");
    else if (def.unit == UnitKind::CostPerVolume)
        title.replace(at, perM3.size(), "per 1000 gal");
    return title;
}

PlantCase plantCase(const PlantRun& run, const PlantInputs& in)
{
    using namespace plant;
    const PlantInputs d; // a defaulted input not given takes its default
    const Ext etaPump = Ext(in.pumpEfficiencyPct.value_or(*d.pumpEfficiencyPct)) / 100;
    const Ext losses = in.pumpLosses_kPa.value_or(*d.pumpLosses_kPa);
    const Ext etaComp = Ext(in.compressorEfficiencyPct.value_or(*d.compressorEfficiencyPct)) / 100;
    const Ext bubble = in.bubbleDiameter_um.value_or(*d.bubbleDiameter_um);

    PlantCase c;
    c.recycleRatioPct = out(Ext(run.Rec) * 100);
    // Per unit flow of raw water the recycle flow is Rec, and a power per
    // unit flow an energy per m3 of raw water.
    const Ext head = pumpHead(run.Psg, losses, run.rho);
    c.pumpHead_m = out(head);
    const Ext pumpPerFlow = shaftPower(hydraulicPower(run.rho, head, run.Rec), etaPump);
    const Ext pumpEnergy = energyPerVolume_Wh_m3(pumpPerFlow, 1);
    c.pumpEnergy_Wh_m3 = out(pumpEnergy);

    const Ext airPerFlow = dissolvedAir_kg_s(run.Rec, run.Cs, run.Ca);
    c.air_mg_L = out(airPerFlow * 1000);
    const Ext work = compressorWork(run.TK, run.Pa, run.Psabs);
    c.compressorWork_kJ_kg = out(work / 1000);
    const Ext compPerFlow = compressorPower(airPerFlow, work, etaComp);
    const Ext compEnergy = energyPerVolume_Wh_m3(compPerFlow, 1);
    c.compressorEnergy_Wh_m3 = out(compEnergy);

    const Ext phi = bubbleVolume_mL_L(run.asup, run.TK, run.Pa);
    c.bubbleVolume_mL_L = out(phi);
    c.bubbleVolume_ppm = out(phi * 1000);
    c.bubbleNumber_per_mL = out(bubbleNumber_per_mL(phi, bubble));
    if (in.suspendedSolids_mg_L)
        c.airToSolids = out(airToSolids(run.asup, *in.suspendedSolids_mg_L));
    const std::optional<double> price = in.electricityPricePerKWh;
    if (price)
        c.energyCostPerM3 = out(energyCost(pumpEnergy + compEnergy, *price));

    // A design's powers and daily amounts at its own flows; its energies per
    // m3 are those above (its recycle flow over its raw water flow is Rec).
    if (run.Q && run.Qr) {
        const Ext Q = *run.Q, Qr = *run.Qr;
        c.recycleFlow_m3_h = out(Qr * 3600);
        const Ext hydraulic = hydraulicPower(run.rho, head, Qr);
        const Ext shaft = shaftPower(hydraulic, etaPump);
        c.pumpHydraulicPower_kW = out(hydraulic / 1000);
        c.pumpShaftPower_kW = out(shaft / 1000);
        c.pumpEnergy_kWh_d = out(energyPerDay_kWh(shaft));
        const Ext air = dissolvedAir_kg_s(Qr, run.Cs, run.Ca);
        c.air_kg_h = out(air * 3600);
        c.air_kg_d = out(air * 86400);
        c.freeAir_Nm3_h = out(freeAir_Nm3_s(air) * 3600);
        const Ext comp = compressorPower(air, work, etaComp);
        c.compressorPower_kW = out(comp / 1000);
        c.compressorEnergy_kWh_d = out(energyPerDay_kWh(comp));
        if (price)
            c.energyCostPerYear = out(Ext(*c.energyCostPerM3) * Q * 86400 * daysPerYear);
    }
    return c;
}

PlantFigures plantFigures(const std::vector<PlantRun>& runs, const PlantInputs& in)
{
    PlantFigures f;
    f.refusals = checkPlantInputs(in);
    if (!f.refusals.empty())
        return f;
    try {
        for (const PlantRun& r : runs)
            f.cases.push_back(plantCase(r, in));
    } catch (const FloatFault& e) {
        f.fault = e.what();
        f.cases.clear();
        return f;
    }
    const bool flow = !runs.empty() && runs.front().Q;
    if (!flow)
        // In no unit: the figures may be shown per m3 or per US gallons.
        f.notes.emplace_back("An analysis has no raw water flow: its figures are per volume of "
                             "raw water, with no power, no daily amount and no yearly cost");
    if (!in.suspendedSolids_mg_L)
        f.notes.emplace_back("No air-to-solids ratio without the raw water's suspended solids");
    if (!in.electricityPricePerKWh)
        f.notes.emplace_back("No energy cost without an electricity price");
    return f;
}

PlantFigures plantFigures(const Global_Var& g, const RunType& kind, const PlantInputs& in)
{
    std::vector<PlantRun> runs;
    try {
        runs = plantRuns(g, kind);
    } catch (const FloatFault& e) {
        PlantFigures f;
        f.refusals = checkPlantInputs(in);
        f.fault = e.what();
        return f;
    }
    return plantFigures(runs, in);
}

} // namespace korvan
