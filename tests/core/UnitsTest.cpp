// The unit table: every conversion against the published factors, the way
// back, and the SI texts that must agree with the screens'.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CoreFixtures.h"
#include "PlantFigures.h"
#include "Quantities.h"
#include "Units.h"

namespace korvan {
namespace {

struct PublishedRow {
    const char* name;
    UnitKind kind;
    double us;        // a value in the US customary unit
    double si;        // the same in the SI unit the program shows
    double tolerance; // relative: 1e-15 for an exact factor, else half a unit of
                      // the table's last figure
};

// NIST SP 811 (2008), Appendix B.8 and B.9, which prints its factors to 7
// figures ("6.894 757 E+00"), exact ones in bold; NIST Handbook 44 (2023),
// Appendix C, for the gallon (231 in3) and the gpm/ft2 of the table.
const PublishedRow publishedRows[] = {
    // Exact: °F = °C·9/5 + 32.
    {"FreezingPoint", UnitKind::Temperature, 32, 0, 1e-15},
    {"BoilingPoint", UnitKind::Temperature, 212, 100, 1e-15},
    {"MinusForty", UnitKind::Temperature, -40, -40, 1e-15},
    // Exact: 0 K is -459.67 oF (the Rankine zero), 273.15 K is 32 oF; to the
    // rounding of 459.67 and 273.15, which no double holds exactly.
    {"AbsoluteZero", UnitKind::AbsoluteTemperature, -459.67, 0, 1e-13},
    {"FreezingKelvin", UnitKind::AbsoluteTemperature, 32, 273.15, 1e-13},
    {"RoomTemperature", UnitKind::Temperature, 68, 20, 1e-15},
    // psi to kPa 6.894 757 (SP 811); 6.894757293 kPa (the issue's).
    {"PsiTable", UnitKind::Pressure, 1, 6.894757, 5e-7},
    {"PsiTenDigits", UnitKind::Pressure, 1, 6.894757293, 1e-10},
    // gpm to m3/s 6.309 020 E-05, so 1 gpm = 0.227 124 7 m3/h; exactly
    // 3.785411784 L per minute.
    {"GpmTable", UnitKind::Flow, 1, 6.309020e-5 * 3600, 5e-7},
    {"GpmExact", UnitKind::Flow, 1, 3.785411784e-3 * 60, 1e-15},
    {"MgdExact", UnitKind::DailyFlow, 1, 3785.411784, 1e-15},
    {"FootExact", UnitKind::Length, 1, 0.3048, 1e-15},
    {"InchExact", UnitKind::ShortLength, 1, 25.4, 1e-15},
    {"SquareFootExact", UnitKind::Area, 1, 0.09290304, 1e-15},
    {"GallonTable", UnitKind::Volume, 1, 3.785412e-3, 5e-7},
    {"GallonExact", UnitKind::Volume, 1, 3.785411784e-3, 1e-15},
    {"PoundTable", UnitKind::Mass, 1, 0.4535924, 5e-7},
    {"PoundExact", UnitKind::Mass, 1, 0.45359237, 1e-15},
    {"PoundPerHour", UnitKind::MassPerHour, 1, 0.45359237, 1e-15},
    {"PoundPerDay", UnitKind::MassPerDay, 1, 0.45359237, 1e-15},
    // horsepower (550 ft·lbf/s) to W 7.456 999 E+02; 745.69987 W (the issue's).
    {"HorsepowerTable", UnitKind::Power, 1, 0.7456999, 5e-7},
    {"HorsepowerIssue", UnitKind::Power, 1, 0.74569987, 1e-8},
    // 1 kWh per million gallons: 1000 Wh over 3785.411784 m3.
    {"KilowattHourPerMgal", UnitKind::SpecificEnergy, 1, 1000 / 3785.411784, 1e-15},
    // Btu (IT) per pound to J/kg 2.326 E+03, exact.
    {"BtuPerPound", UnitKind::SpecificWork, 1, 2.326, 1e-15},
    // cubic foot per minute to m3/s 4.719 474 E-04.
    {"CubicFootPerMinute", UnitKind::FreeAirFlow, 1, 4.719474e-4 * 3600, 5e-7},
    // pound per cubic foot to kg/m3 1.601 846 E+01.
    {"PoundPerCubicFoot", UnitKind::Density, 1, 16.01846, 5e-7},
    {"SquareFootPerCubicFoot", UnitKind::SpecificArea, 1, 1 / 0.3048, 1e-15},
    {"PerThousandGallons", UnitKind::CostPerVolume, 1, 1 / 3.785411784, 1e-15},
    // Kinds the two systems share.
    {"MilligramPerLitre", UnitKind::Concentration, 7.5, 7.5, 0},
    {"PartsPerMillion", UnitKind::PartsPerMillion, 5600, 5600, 0},
    {"Ratio", UnitKind::Ratio, 0.02, 0.02, 0},
};

class PublishedFactor : public testing::TestWithParam<PublishedRow> {};

TEST_P(PublishedFactor, BothWaysMatchTheTable)
{
    const PublishedRow& row = GetParam();
    const std::optional<UnitConversion> c = unitConversion(row.kind, UnitSystem::USCustomary);
    ASSERT_TRUE(c.has_value());
    // A value of 0 on one side (0 °C) is compared absolutely.
    auto close = [&](double actual, double expected) {
        return std::fabs(actual - expected) <=
               row.tolerance * std::max({std::fabs(expected), 1.0});
    };
    EXPECT_PRED2(close, c->shown(row.si), row.us);
    EXPECT_PRED2(close, c->si(row.us), row.si);
    const UnitConversion identity = *unitConversion(row.kind, UnitSystem::SI);
    EXPECT_EQ(identity.shown(row.si), row.si);
}

INSTANTIATE_TEST_SUITE_P(Units, PublishedFactor, testing::ValuesIn(publishedRows),
                         [](const testing::TestParamInfo<PublishedRow>& info) {
                             return std::string(info.param.name);
                         });

// The loading converts through the water's density: 1 gpm/ft2 is 2.44475 m/h
// exactly, 1 kg/(m2 s) at 20 oC (998.2 kg/m3 by the program's relation)
// 1.4752 gpm/ft2 (reference/plant.py).
TEST(UnitConversion, LoadingThroughTheDensity)
{
    Global_Var g;
    g.TC = 20;
    calcrho(g);
    const std::optional<UnitConversion> c =
        unitConversion(UnitKind::Loading, UnitSystem::USCustomary, g.rho);
    ASSERT_TRUE(c.has_value());
    EXPECT_PRED3(test::near, c->shown(1), 1.47521677053125301, 1e-15);
    EXPECT_PRED3(test::near, c->si(1.47521677053125301), 1, 1e-15);
    // 1 gpm/ft2 of water of 1000 kg/m3 is 2.44475 m/h × 1000 kg/m3 / 3600 s.
    EXPECT_PRED3(test::near, unitConversion(UnitKind::Loading, UnitSystem::USCustomary, 1000)->si(1),
                 2.44475 * 1000 / 3600, 1e-15);
    EXPECT_DOUBLE_EQ(double(units::gpmPerFt2_m_h), 2.44475);
    for (double rho : {0.0, -998.2, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(unitConversion(UnitKind::Loading, UnitSystem::USCustomary, rho).has_value())
            << rho;
    EXPECT_TRUE(unitConversion(UnitKind::Loading, UnitSystem::SI).has_value());
}

// Every kind, there and back, over values of every size: the way back gives
// the value again to the last bits.
TEST(UnitConversion, EveryKindRoundTrips)
{
    for (const UnitDef& u : unitTable())
        for (UnitSystem s : {UnitSystem::SI, UnitSystem::USCustomary}) {
            const UnitConversion c = *unitConversion(u.kind, s, 998.2);
            // An offset (32 oF) costs the digits of its own size.
            const double offset = double(std::fabs(c.offset / c.scale));
            for (double x : {-40.0, 0.0, 1e-9, 1.0, 123.456, 6.7, 1e6, 1e300})
                EXPECT_LE(std::fabs(c.si(c.shown(x)) - x), 1e-15 * (std::fabs(x) + offset))
                    << u.si << " " << unitSystemKey(s) << " " << x;
        }
}

// The table is in the order of its kinds, converts exactly the kinds whose
// units differ, and its SI texts are those the screens write.
TEST(UnitTable, OrderTextsAndSystems)
{
    for (std::size_t i = 0; i < unitTable().size(); ++i) {
        const UnitDef& u = unitTable()[i];
        EXPECT_EQ(static_cast<std::size_t>(u.kind), i);
        EXPECT_EQ(u.converted(), std::string(u.si) != u.us) << u.si;
        EXPECT_STREQ(unitText(u.kind, UnitSystem::SI), u.si);
        EXPECT_STREQ(unitText(u.kind, UnitSystem::USCustomary), u.us);
    }
    EXPECT_STREQ(unitText(UnitKind::Temperature, UnitSystem::SI), quantity(QuantityId::TC).unit);
    EXPECT_STREQ(unitText(UnitKind::Pressure, UnitSystem::SI), quantity(QuantityId::Psg).unit);
    EXPECT_STREQ(unitText(UnitKind::Flow, UnitSystem::SI), quantity(QuantityId::Q).unit);
    EXPECT_STREQ(unitText(UnitKind::Length, UnitSystem::SI), quantity(QuantityId::D).unit);
    EXPECT_STREQ(unitText(UnitKind::ShortLength, UnitSystem::SI), quantity(QuantityId::z).unit);
    EXPECT_STREQ(unitText(UnitKind::SpecificArea, UnitSystem::SI), quantity(QuantityId::a).unit);
    EXPECT_STREQ(unitText(UnitKind::Loading, UnitSystem::SI), quantity(QuantityId::L).unit);
    EXPECT_STREQ(unitText(UnitKind::Concentration, UnitSystem::SI), quantity(QuantityId::areq).unit);
    EXPECT_STREQ(unitText(UnitKind::VolumeFraction, UnitSystem::SI), quantity(QuantityId::Vp).unit);

    for (UnitSystem s : {UnitSystem::SI, UnitSystem::USCustomary})
        EXPECT_EQ(unitSystemByKey(unitSystemKey(s)), s);
    EXPECT_EQ(unitSystemByKey("US"), std::nullopt);
    EXPECT_EQ(unitSystemByKey(""), std::nullopt);
    EXPECT_STREQ(unitSystemTitle(UnitSystem::USCustomary), "US customary");
}

// Output keys in the case-file style: the kind their end names, and their
// name in US customary units; a key ending in no unit, or in one both
// systems share, keeps its name and value.
struct KeyRow {
    const char* key;
    std::optional<UnitKind> kind;
    const char* us;
    double si, usValue; // a value and the same in US customary units
};
const KeyRow keyRows[] = {
    {"raw_water_flow_m3_h", UnitKind::Flow, "raw_water_flow_gpm", 1, 4.40286753930247359},
    {"saturator_pressure_absolute_kPa", UnitKind::Pressure, "saturator_pressure_absolute_psi", 1,
     0.145037737730209215},
    {"temperature_K", UnitKind::AbsoluteTemperature, "temperature_F", 293.15, 68},
    {"temperature_C", UnitKind::Temperature, "temperature_F", 20, 68},
    {"packing_depth_mm", UnitKind::ShortLength, "packing_depth_in", 25.4, 1},
    {"saturator_diameter_m", UnitKind::Length, "saturator_diameter_ft", 0.3048, 1},
    {"pump_energy_Wh_m3", UnitKind::SpecificEnergy, "pump_energy_kWh_Mgal", 1, 3.785411784},
    {"energy_cost_per_m3", UnitKind::CostPerVolume, "energy_cost_per_1000gal", 1, 3.785411784},
    {"free_air_Nm3_h", UnitKind::FreeAirFlow, "free_air_ft3_min", 4.719474e-4 * 3600, 1},
    {"pump_power_kW", UnitKind::Power, "pump_power_hp", 0.74569987, 1},
    {"air_to_saturator_kg_d", UnitKind::MassPerDay, "air_to_saturator_lb_d", 0.45359237, 1},
    {"excess_air_supplied_mg_L", UnitKind::Concentration, "excess_air_supplied_mg_L", 8, 8},
    {"bubble_volume_ppm", UnitKind::PartsPerMillion, "bubble_volume_ppm", 5600, 5600},
    {"henry_constant", std::nullopt, "henry_constant", 31.3, 31.3},
    {"critical_surface_tension_kg_s2", std::nullopt, "critical_surface_tension_kg_s2", 0.033, 0.033},
};

TEST(OutputColumns, KeysNameTheirUnits)
{
    for (const KeyRow& row : keyRows) {
        EXPECT_EQ(unitKindOfKey(row.key), row.kind) << row.key;
        const OutputColumn si = keyColumn(row.key, UnitSystem::SI);
        EXPECT_EQ(si.name, row.key);
        EXPECT_EQ(si.shown(row.si), row.si);
        const OutputColumn us = keyColumn(row.key, UnitSystem::USCustomary);
        EXPECT_EQ(us.name, row.us);
        EXPECT_PRED3(test::near, us.shown(row.si), row.usValue, 2e-7) << row.key;
    }
    // Every plant figure's key ends in the unit of its kind.
    for (const PlantFigureDef& d : plantFigureDefs())
        if (d.unit != UnitKind::Ratio)
            EXPECT_EQ(unitKindOfKey(d.key), d.unit) << d.key;
}

// Record fields hold their values in the record's units: a flow in m3/s, a
// depth in m, a fraction; in US customary units those that convert are
// named with their unit after them.
TEST(OutputColumns, RecordFieldsConvertFromTheRecordsUnits)
{
    const OutputColumn q = fieldColumn("Q", UnitSystem::USCustomary);
    EXPECT_EQ(q.name, "Q_gpm");
    EXPECT_PRED3(test::near, q.shown(1.0 / 3600), 4.40286753930247359, 1e-15);
    const OutputColumn z = fieldColumn("z2", UnitSystem::USCustomary);
    EXPECT_EQ(z.name, "z2_in");
    EXPECT_PRED3(test::near, z.shown(0.0254), 1, 1e-15);
    EXPECT_EQ(fieldColumn("TK", UnitSystem::USCustomary).name, "TK_F");
    EXPECT_PRED3(test::near, fieldColumn("TK", UnitSystem::USCustomary).shown(293.15), 68, 1e-15);
    const OutputColumn loading = fieldColumn("L1", UnitSystem::USCustomary);
    EXPECT_EQ(loading.name, "L1_gpm_ft2");
    EXPECT_TRUE(std::isnan(loading.shown(20)));
    EXPECT_PRED3(test::near, loading.shown(1, 1000), 3600 / (1000 * 2.44475), 1e-15);
    // A fraction, a concentration and a field without a unit keep name and value.
    for (const char* field : {"fr", "Cs1", "vis", "nsMethod"}) {
        const OutputColumn c = fieldColumn(field, UnitSystem::USCustomary);
        EXPECT_EQ(c.name, field);
        EXPECT_FALSE(c.converted);
        EXPECT_EQ(c.shown(0.9), 0.9);
    }
    EXPECT_EQ(unitKindOfField("fr"), UnitKind::Percent);
    EXPECT_EQ(unitOfField("fr")->factor, 100);
    EXPECT_EQ(unitKindOfField("vis"), std::nullopt);
    const OutputColumn siQ = fieldColumn("Q", UnitSystem::SI);
    EXPECT_EQ(siQ.name, "Q");
    EXPECT_EQ(siQ.shown(0.25), 0.25);
}

} // namespace
} // namespace korvan
