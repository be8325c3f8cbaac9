// The typical cases a new case starts from.
#include "CaseFile.h"

namespace korvan {

Case templateCase(RunType type)
{
    Case c;
    static_cast<RunType&>(c) = type;
    auto number = [&](const char* key, double v) { c.set(QLatin1String(key), CaseValue::fromNumber(v)); };
    // The conditions of a typical plant: 20 oC, sea level, 500 kPa gauge,
    // recycle water at 80 % and raw water at 80 % oxygen saturation; 10 %
    // recycle, 80 % efficiency; a bed of 1 m of 25 mm rings of 100 m2/m3
    // (0.033 kg/s2); for a design 1000 m3/h over two saturators.
    const struct {
        const char* key;
        double value;
    } typical[] = {
        {"temperature_C", 20},
        {"atmospheric_pressure_kPa", 101.3},
        {"saturator_pressure_kPa", 500},
        {"recycle_oxygen_saturation_pct", 80},
        {"raw_water_oxygen_saturation_pct", 80},
        {"raw_water_flow_m3_h", 1000},
        {"recycle_ratio_pct", 10},
        {"air_requirement_mg_L", 8},
        {"efficiency_pct", 80},
        {"flow_per_saturator_m3_h", 50},
        {"packing_depth_mm", 1000},
        {"specific_area_m2_m3", 100},
        {"nominal_packing_size_mm", 25},
        {"critical_surface_tension_kg_s2", 0.033},
        {"precipitated_air_mL_L", 70},
        {"dissolved_oxygen_mg_L", 9},
        {"saturators", 2},
    };
    const QStringList keys = caseInputKeys(c);
    for (const QString& key : keys) {
        if (key == QLatin1String("saturator_diameter_m")) {
            if (type.isAnalysis()) {
                number("saturator_diameter_m", 1);
            } else {
                c.setCase(key, 0, CaseValue::fromNumber(1.5));
                c.setCase(key, 1, CaseValue::fromNumber(2));
                c.setCase(key, 2, CaseValue::fromNumber(2.5));
            }
            continue;
        }
        if (key == QLatin1String("hydraulic_loading_kg_m2s")) {
            c.setCase(key, 0, CaseValue::fromNumber(20));
            c.setCase(key, 1, CaseValue::fromNumber(30));
            c.setCase(key, 2, CaseValue::fromNumber(40));
            continue;
        }
        for (const auto& t : typical)
            if (key == QLatin1String(t.key))
                number(t.key, t.value);
    }
    return c;
}

} // namespace korvan
