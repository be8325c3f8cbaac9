// The plant figures of whole runs against reference/plant.py (which works
// each run out again in decimal arithmetic), the refusals of bad inputs, and
// a figure that faults.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreFixtures.h"
#include "InputStep.h"
#include "PlantFigures.h"
#include "Runs.h"

namespace korvan {
namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t figureCount = 21;
// One case's figures in the order of plantFigureDefs(); none: left out.
using Figures = std::array<double, figureCount>;

struct Typed {
    const char* key;
    const char* text;
    int caseIndex = 0;
};

struct PlantRow {
    const char* name;
    AnalysisMethod method;
    const char* path; // a design path, or null for an analysis
    std::vector<Typed> typed;
    PlantInputs inputs;
    std::vector<Figures> expected;
};

std::vector<Typed> analysisInputs(const char* TC, const char* Pa, const char* Psg, const char* fr,
                                  const char* Rec, const char* fQ, const char* ns)
{
    return {{"temperature_C", TC},     {"atmospheric_pressure_kPa", Pa},
            {"saturator_pressure_kPa", Psg}, {"recycle_oxygen_saturation_pct", fr},
            {"recycle_ratio_pct", Rec}, {"raw_water_oxygen_saturation_pct", fQ},
            {"efficiency_pct", ns}};
}

// reference.runs()'s design on loadings 10, 20, 30: 20 oC, 101.3 kPa,
// 500 kPa gauge, recycle and raw water at 90 %, 1000 m3/h on 2 saturators;
// air requirement 8 mg/L or recycle 10 %, efficiency 80 % or depth 1500 mm.
std::vector<Typed> designInputs(const std::string& path)
{
    const bool air = path.starts_with("Air"), depth = path.find('Z') != std::string::npos;
    return {{"temperature_C", "20"},
            {"atmospheric_pressure_kPa", "101.3"},
            {"saturator_pressure_kPa", "500"},
            {"recycle_oxygen_saturation_pct", "90"},
            {"raw_water_flow_m3_h", "1000"},
            {"raw_water_oxygen_saturation_pct", "90"},
            air ? Typed{"air_requirement_mg_L", "8"} : Typed{"recycle_ratio_pct", "10"},
            depth ? Typed{"packing_depth_mm", "1500"} : Typed{"efficiency_pct", "80"},
            {"saturators", "2"},
            {"hydraulic_loading_kg_m2s", "10", 0},
            {"hydraulic_loading_kg_m2s", "20", 1},
            {"hydraulic_loading_kg_m2s", "30", 2},
            {"specific_area_m2_m3", "100"},
            {"nominal_packing_size_mm", "25"},
            {"critical_surface_tension_kg_s2", "0.033"}};
}

PlantInputs given(double pump, double losses, double comp, double d, std::optional<double> tss,
                  std::optional<double> price)
{
    return {pump, losses, comp, d, tss, price};
}

const PlantRow plantRows[] = {
    // The defaults, with solids 250 mg/L and a price of 0.12 per kWh.
    {"Assumed", AnalysisMethod::Assumed, nullptr,
     analysisInputs("20", "101.3", "500", "90", "10", "90", "80"),
     given(70, 0, 60, 40, 250, 0.12),
     {
      {1.00000000000000000E+1, none, 5.10783810497678275E+1, none, none, 1.98412698412698413E+1, none, 8.50782730288214638E+0, none, none, none, 1.95384686592155054E+2, none, 7.69582949608244443E-1, none, 6.25687996855308695E+0, 6.25687996855308695E+3, 1.86715007873978706E+5, 3.01283579568677190E-2, 2.47330233490537029E-3, none},
     }},
    // A road that does not work out the water's density: the head takes it
    // at 8 oC all the same.
    {"AssumedCold", AnalysisMethod::Assumed, nullptr,
     analysisInputs("8", "95", "350", "80", "12", "70", "90"), PlantInputs{},
     {
      {1.20000000000000000E+1, none, 3.56955649133863172E+1, none, none, 1.66666666666666667E+1, none, 1.00971559221703953E+1, none, none, none, 1.56647957908222505E+2, none, 7.32267988837457258E-1, none, 6.58832390548710027E+0, 6.58832390548710027E+3, 1.96605809296644950E+5, none, none, none},
     }},
    // One recycle ratio for the air requirement, common to the cases.
    {"AirnsL", {}, "AirnsL", designInputs("AirnsL"), given(75, 50, 55, 60, 150, 0.2),
     {
      {1.05557710259055784E+1, 1.05557710259055784E+2, 5.61862191547446102E+1, 1.61268724006890782E+1, 2.15024965342521042E+1, 2.15024965342521042E+1, 5.16059916822050502E+2, 8.98066769371717648E+0, 8.98066769371717648E+0, 2.15536024649212236E+2, 6.94952494846654121E+0, 1.95384686592155054E+2, 8.86204516527890131E-1, 8.86204516527890131E-1, 2.12689083966693631E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 5.87597535851851038E+4, 5.33333333333333333E-2, 4.47774021015599888E-3, 3.92250042409665502E+4},
      {1.05557710259055784E+1, 1.05557710259055784E+2, 5.61862191547446102E+1, 1.61268724006890782E+1, 2.15024965342521042E+1, 2.15024965342521042E+1, 5.16059916822050502E+2, 8.98066769371717648E+0, 8.98066769371717648E+0, 2.15536024649212236E+2, 6.94952494846654121E+0, 1.95384686592155054E+2, 8.86204516527890131E-1, 8.86204516527890131E-1, 2.12689083966693631E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 5.87597535851851038E+4, 5.33333333333333333E-2, 4.47774021015599888E-3, 3.92250042409665502E+4},
      {1.05557710259055784E+1, 1.05557710259055784E+2, 5.61862191547446102E+1, 1.61268724006890782E+1, 2.15024965342521042E+1, 2.15024965342521042E+1, 5.16059916822050502E+2, 8.98066769371717648E+0, 8.98066769371717648E+0, 2.15536024649212236E+2, 6.94952494846654121E+0, 1.95384686592155054E+2, 8.86204516527890131E-1, 8.86204516527890131E-1, 2.12689083966693631E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 5.87597535851851038E+4, 5.33333333333333333E-2, 4.47774021015599888E-3, 3.92250042409665502E+4},
     }},
    // Each case its own leaving air and air supplied, one recycle flow.
    {"RecZL", {}, "RecZL", designInputs("RecZL"), PlantInputs{},
     {
      {1.00000000000000000E+1, 1.00000000000000000E+2, 5.10783810497678275E+1, 1.38888888888888889E+1, 1.98412698412698413E+1, 1.98412698412698413E+1, 4.76190476190476190E+2, 8.73239255146499515E+0, 8.73239255146499515E+0, 2.09577421235159884E+2, 6.75740178413069905E+0, 1.95384686592155054E+2, 7.89896195309100600E-1, 7.89896195309100600E-1, 1.89575086874184144E+1, 6.44342552241336766E+0, 6.44342552241336766E+3, 1.92281816688106032E+5, none, none, none},
      {1.00000000000000000E+1, 1.00000000000000000E+2, 5.10783810497678275E+1, 1.38888888888888889E+1, 1.98412698412698413E+1, 1.98412698412698413E+1, 4.76190476190476190E+2, 8.13500631841245808E+0, 8.13500631841245808E+0, 1.95240151641898994E+2, 6.29512540646521046E+0, 1.95384686592155054E+2, 7.35859101827879279E-1, 7.35859101827879279E-1, 1.76606184438691027E+1, 5.94717890181401506E+0, 5.94717890181401506E+3, 1.77473047439161906E+5, none, none, none},
      {1.00000000000000000E+1, 1.00000000000000000E+2, 5.10783810497678275E+1, 1.38888888888888889E+1, 1.98412698412698413E+1, 1.98412698412698413E+1, 4.76190476190476190E+2, 7.74676604086998442E+0, 7.74676604086998442E+0, 1.85922384980879626E+2, 5.99469278978253775E+0, 1.95384686592155054E+2, 7.00740488425060987E-1, 7.00740488425060987E-1, 1.68177717222014637E+1, 5.62466908312178625E+0, 5.62466908312178625E+3, 1.67848853969060814E+5, none, none, none},
     }},
    // Each case its own recycle ratio and flow for the one requirement; the
    // ends of the ranges: efficiencies of 100 %, a price of 0.
    {"AirZL", {}, "AirZL", designInputs("AirZL"), given(100, 0, 100, 10, 400, 0),
     {
      {1.02815294013872480E+1, 1.02815294013872480E+2, 5.10783810497678275E+1, 1.42799019463711777E+1, 1.42799019463711777E+1, 1.42799019463711777E+1, 3.42717646712908266E+2, 8.97823507623423545E+0, 8.97823507623423545E+0, 2.15477641829621651E+2, 6.94764251205264276E+0, 1.95384686592155054E+2, 4.87280457366866508E-1, 4.87280457366866508E-1, 1.16947309768047962E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 1.26921067743999824E+7, 2.00000000000000000E-2, 0.0, 0.0},
      {1.10448668260527709E+1, 1.10448668260527709E+2, 5.10783810497678275E+1, 1.53400928139621819E+1, 1.53400928139621819E+1, 1.53400928139621819E+1, 3.68162227535092365E+2, 8.98500614159634431E+0, 8.98500614159634431E+0, 2.15640147398312263E+2, 6.95288217677095686E+0, 1.95384686592155054E+2, 4.87647946945663907E-1, 4.87647946945663907E-1, 1.17035507266959338E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 1.26921067743999824E+7, 2.00000000000000000E-2, 0.0, 0.0},
      {1.16048076863088244E+1, 1.16048076863088244E+2, 5.10783810497678275E+1, 1.61177884532067006E+1, 1.61177884532067006E+1, 1.61177884532067006E+1, 3.86826922876960815E+2, 8.98997300951241760E+0, 8.98997300951241760E+0, 2.15759352228298022E+2, 6.95672569639284840E+0, 1.95384686592155054E+2, 4.87917516370976854E-1, 4.87917516370976854E-1, 1.17100203929034445E+1, 6.64557156683870534E+0, 6.64557156683870534E+3, 1.26921067743999824E+7, 2.00000000000000000E-2, 0.0, 0.0},
     }},
};

class PlantReference : public testing::TestWithParam<PlantRow> {};

TEST_P(PlantReference, FiguresAgreeWithTheReference)
{
    const PlantRow& row = GetParam();
    const PathInfo* path = row.path ? pathByName(row.path) : nullptr;
    const Road road = path ? Road::Design : Road::Analysis;
    Global_Var g;
    for (const Typed& t : row.typed) {
        const QuantityDef* q = quantityByKey(t.key, road);
        ASSERT_NE(q, nullptr) << t.key;
        ASSERT_TRUE(enterInput(g, *q, road, t.text, t.caseIndex).accepted()) << t.key;
    }
    const RunOutcome out = path ? runDesign(g, *path) : runAnalysis(g, row.method);
    ASSERT_TRUE(out.ok()) << out.message;
    const RunType kind = path ? RunType::design(path->code) : RunType::analysis(row.method);
    const PlantFigures f = plantFigures(g, kind, row.inputs);
    ASSERT_TRUE(f.ok()) << f.fault;
    ASSERT_EQ(f.cases.size(), row.expected.size());
    ASSERT_EQ(plantFigureDefs().size(), figureCount);
    for (std::size_t c = 0; c < f.cases.size(); ++c)
        for (std::size_t i = 0; i < figureCount; ++i) {
            const PlantFigureDef& def = plantFigureDefs()[i];
            const std::optional<double>& v = f.cases[c].*def.field;
            const double want = row.expected[c][i];
            if (std::isnan(want)) {
                EXPECT_FALSE(v.has_value()) << "case " << c + 1 << " " << def.key;
                continue;
            }
            ASSERT_TRUE(v.has_value()) << "case " << c + 1 << " " << def.key;
            EXPECT_PRED3(test::near, *v, want, 1e-12) << "case " << c + 1 << " " << def.key;
        }
    // What is left out says why.
    EXPECT_EQ(f.notes.size(), std::size_t(!path) + !row.inputs.suspendedSolids_mg_L +
                                  !row.inputs.electricityPricePerKWh);
}

INSTANTIATE_TEST_SUITE_P(Runs, PlantReference, testing::ValuesIn(plantRows),
                         [](const testing::TestParamInfo<PlantRow>& info) {
                             return std::string(info.param.name);
                         });

// ---- Bad inputs -----------------------------------------------------------------

struct RefusalRow {
    const char* name;
    PlantInputs inputs;
    std::vector<PlantInputId> refused; // in the order of the inputs
};

PlantInputs with(std::optional<double> PlantInputs::*field, double v)
{
    PlantInputs in;
    in.*field = v;
    return in;
}

using P = PlantInputs;
constexpr double inf = std::numeric_limits<double>::infinity();

const RefusalRow refusalRows[] = {
    {"PumpEfficiencyZero", with(&P::pumpEfficiencyPct, 0), {PlantInputId::PumpEfficiency}},
    {"PumpEfficiencyOver100", with(&P::pumpEfficiencyPct, 100.5), {PlantInputId::PumpEfficiency}},
    {"NegativeLosses", with(&P::pumpLosses_kPa, -1), {PlantInputId::PumpLosses}},
    {"CompressorEfficiencyNegative", with(&P::compressorEfficiencyPct, -60),
     {PlantInputId::CompressorEfficiency}},
    {"CompressorEfficiencyOver100", with(&P::compressorEfficiencyPct, 101),
     {PlantInputId::CompressorEfficiency}},
    {"BubbleDiameterZero", with(&P::bubbleDiameter_um, 0), {PlantInputId::BubbleDiameter}},
    {"SolidsZero", with(&P::suspendedSolids_mg_L, 0), {PlantInputId::SuspendedSolids}},
    {"NegativePrice", with(&P::electricityPricePerKWh, -0.01), {PlantInputId::ElectricityPrice}},
    {"EfficiencyNaN", with(&P::pumpEfficiencyPct, none), {PlantInputId::PumpEfficiency}},
    {"LossesInfinite", with(&P::pumpLosses_kPa, inf), {PlantInputId::PumpLosses}},
    {"SolidsTooLarge", with(&P::suspendedSolids_mg_L, 1.5e308), {PlantInputId::SuspendedSolids}},
    // Beyond the largest number, but an efficiency has a range's end of its
    // own to leave.
    {"EfficiencyTooLarge", with(&P::pumpEfficiencyPct, 1.5e308), {PlantInputId::PumpEfficiency}},
    {"EfficiencyInfinite", with(&P::compressorEfficiencyPct, inf), {PlantInputId::CompressorEfficiency}},
    {"PriceNaN", with(&P::electricityPricePerKWh, none), {PlantInputId::ElectricityPrice}},
    {"TwoAtOnce", given(0, -5, 60, 40, std::nullopt, std::nullopt),
     {PlantInputId::PumpEfficiency, PlantInputId::PumpLosses}},
};

class PlantRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(PlantRefusal, BadInputGetsItsMessageAndNoFigure)
{
    const RefusalRow& row = GetParam();
    Global_Var g = test::typicalConditions();
    ASSERT_TRUE(runAssumed(g).ok());
    const PlantFigures f = plantFigures(g, RunType{}, row.inputs);
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.cases.empty());
    ASSERT_EQ(f.refusals.size(), row.refused.size());
    for (std::size_t i = 0; i < row.refused.size(); ++i) {
        const PlantInputRefusal& r = f.refusals[i];
        EXPECT_EQ(r.id, row.refused[i]);
        const double v = *(row.inputs.*plantInput(r.id).field);
        // A value the range can test gets the range's message, and so does
        // one beyond an end of the range's own (an efficiency's 100 %); one
        // it cannot is named as no finite number in the input's unit (the
        // losses typed in psi may pass 1e308 kPa at a smaller text), never
        // placed against a bound.
        const bool ownEnd = plantInput(r.id).range.high < largestTyped;
        if (!std::isnan(v) && (ownEnd || std::fabs(v) <= largestTyped))
            EXPECT_EQ(r.message, plantInput(r.id).message);
        else
            EXPECT_EQ(r.message, std::string(plantInput(r.id).title) +
                                     " must be a finite number no larger than 1e308 " +
                                     plantInput(r.id).unit);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlantRefusal, testing::ValuesIn(refusalRows),
                         [](const testing::TestParamInfo<RefusalRow>& info) {
                             return std::string(info.param.name);
                         });

// A title names the volume of its unit in either system: the energies per
// volume per Mgal and the cost per 1000 gal in US customary units, and no
// title names m3 where its unit has none.
TEST(PlantFigureTitles, NameTheVolumeOfTheirUnit)
{
    EXPECT_EQ(plantFigureTitle(plantFigureDef(PlantFigureId::PumpEnergy), UnitSystem::SI),
              "Pump energy per m3 of raw water");
    EXPECT_EQ(plantFigureTitle(plantFigureDef(PlantFigureId::CompressorEnergy), UnitSystem::USCustomary),
              "Compressor energy per Mgal of raw water");
    EXPECT_EQ(plantFigureTitle(plantFigureDef(PlantFigureId::EnergyCost), UnitSystem::USCustomary),
              "Energy cost per 1000 gal of raw water");
    for (const PlantFigureDef& d : plantFigureDefs()) {
        const std::string unit = unitText(d.unit, UnitSystem::USCustomary);
        if (unit.find("m3") == std::string::npos)
            EXPECT_EQ(plantFigureTitle(d, UnitSystem::USCustomary).find("m3"), std::string::npos) << d.key;
    }
}

// The case-file keys and defaults the inputs are known by.
TEST(PlantInputs, KeysAndDefaults)
{
    struct Row {
        const char* key;
        std::optional<double> value;
    };
    const Row rows[] = {{"pump_efficiency_pct", 70},       {"pump_losses_kPa", 0},
                        {"compressor_efficiency_pct", 60}, {"bubble_diameter_um", 40},
                        {"suspended_solids_mg_L", {}},     {"electricity_price_per_kWh", {}}};
    ASSERT_EQ(plantInputs().size(), std::size(rows));
    const PlantInputs defaults;
    for (const Row& r : rows) {
        const PlantInputDef* d = plantInputByKey(r.key);
        ASSERT_NE(d, nullptr) << r.key;
        EXPECT_EQ(d->defaultValue, r.value) << r.key;
        EXPECT_EQ(defaults.*d->field, r.value) << r.key;
        EXPECT_EQ(&plantInput(d->id), d);
    }
    EXPECT_EQ(plantInputByKey("pump_efficiency"), nullptr);
}

// A run a figure cannot be worked out for stops with the fault's message and
// gives no case at all, not the cases before it.
TEST(PlantFigures, AFaultGivesItsMessageAndNoFigure)
{
    PlantRun good;
    good.TK = 293.15, good.Pa = 101.3, good.Psg = 500, good.Psabs = 601.3, good.rho = 998.2;
    good.Rec = 0.1, good.Cs = 100, good.Ca = 20, good.asup = 7;
    PlantRun noAir = good;
    noAir.Pa = 0; // no atmosphere to compress from, nor bubbles to fill
    const PlantFigures f = plantFigures({good, noAir}, PlantInputs{});
    EXPECT_TRUE(f.refusals.empty());
    EXPECT_EQ(f.fault, faultMessage(FpFault::DivisionByZero));
    EXPECT_TRUE(f.cases.empty());
    EXPECT_FALSE(f.ok());
}

} // namespace
} // namespace korvan
