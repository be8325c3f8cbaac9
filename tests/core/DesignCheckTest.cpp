// The design check over runs built by the core's own chains: which findings a
// run gets, for which case, and the accuracy band of the Onda model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <set>

#include "AirSupply.h"
#include "CoreFixtures.h"
#include "DesignChains.h"
#include "DesignCheck.h"
#include "NumText.h"
#include "Onda.h"
#include "PublishedSolubility.h"

namespace korvan {
namespace {

// A design well inside every range: 20 °C, 500 kPa gauge, recycle 10 %,
// 82 % efficiency or 1000 mm of packing, 8 mg/L of air, 1000 m3/h on 2
// saturators, packing a = 340 m2/m3, dp = 15 mm, sigc = 0.033 kg/s2,
// loadings 18, 20, 21 kg/(m2 s) or diameters 1.0, 0.95, 0.93 m.
Global_Var cleanDesign(int desPath)
{
    Global_Var g = test::typicalInputs();
    g.a = 340;
    g.dp = 0.015;
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.ns = 0.82;
    g.z = 1.0;
    g.areq = 8;
    g.L1 = 18, g.L2 = 20, g.L3 = 21;
    g.DSat1 = 1.0, g.DSat2 = 0.95, g.DSat3 = 0.93;
    runDesignConditions(g);
    const int bits = desPath - 1;
    const DesignChoice choice = {
        (bits & 4) ? RecycleBasis::FixedAir : RecycleBasis::FixedRatio,
        (bits & 2) ? SaturatorBasis::Depth : SaturatorBasis::Efficiency,
        (bits & 1) ? CaseInput::Diameters : CaseInput::Loadings,
    };
    EXPECT_TRUE(runDesignChain(g, choice).converged);
    g.DesPath = desPath;
    return g;
}

// A predicted analysis inside every range: the same packing, 14.4 m3/h
// through a saturator of 0.5 m with 1000 mm of packing.
Global_Var predictedAnalysis(double z = 1.0)
{
    Global_Var g = test::typicalConditions();
    g.a = 340;
    g.dp = 0.015;
    g.qs = 0.004;
    g.D = 0.5;
    g.z = z;
    calcL(g);
    calcaw(g);
    calckL(g);
    calcCsFromDepth(g);
    calcnsFromCs(g);
    calcasup(g);
    g.nsMethod = 2;
    return g;
}

std::multiset<int> casesOf(const std::vector<Finding>& findings, const std::string& id)
{
    std::multiset<int> cases;
    for (const Finding& f : findings)
        if (f.id == id)
            cases.insert(f.caseNumber);
    return cases;
}

// The first finding of an id (of a case, where one is given), or none.
const Finding* findingOf(const std::vector<Finding>& findings, std::string_view id, int caseNumber = -1)
{
    for (const Finding& f : findings)
        if (f.id == id && (caseNumber < 0 || f.caseNumber == caseNumber))
            return &f;
    return nullptr;
}

// The findings of the predicted analysis with a change made to its record.
std::vector<Finding> analysisFindings(void (*set)(Global_Var&))
{
    Global_Var g = predictedAnalysis();
    set(g);
    return checkRun(g, Road::Analysis);
}

std::vector<std::string> idsOf(const std::vector<Finding>& findings)
{
    std::vector<std::string> ids;
    for (const Finding& f : findings)
        ids.push_back(f.id);
    return ids;
}

// Runs inside every range get the accuracy note alone: one per case of a
// design, one for a predicted analysis.
class CleanRun : public ::testing::TestWithParam<int> {};

TEST_P(CleanRun, GetsOnlyTheAccuracyNote)
{
    const int desPath = GetParam();
    const std::vector<Finding> findings = desPath == 0 ? checkRun(predictedAnalysis(), Road::Analysis)
                                                       : checkRun(cleanDesign(desPath), Road::Design);
    const std::multiset<int> expected = desPath == 0 ? std::multiset<int>{0} : std::multiset<int>{1, 2, 3};
    EXPECT_EQ(casesOf(findings, "model_accuracy"), expected);
    ASSERT_EQ(findings.size(), expected.size()) << ::testing::PrintToString(idsOf(findings));
    for (const Finding& f : findings) {
        EXPECT_EQ(severityId(f.severity), "note");
        EXPECT_EQ(f.source, "Onda 1968, pp. 56\u201357");
    }
    // The ranges alone leave the note out.
    const std::vector<Finding> ranges =
        desPath == 0 ? checkRun(predictedAnalysis(), Road::Analysis, CheckScope::RangesOnly)
                     : checkRun(cleanDesign(desPath), Road::Design, CheckScope::RangesOnly);
    EXPECT_TRUE(ranges.empty()) << ::testing::PrintToString(idsOf(ranges));
}

INSTANTIATE_TEST_SUITE_P(Runs, CleanRun, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return p.param == 0 ? std::string("PredictedAnalysis")
                                                 : "DesPath" + std::to_string(p.param);
                         });

// Each range just inside, just outside and on its bounds, on a predicted
// analysis whose fields are set directly (the check reads only the record).
struct RangeRow {
    const char* name;
    void (*set)(Global_Var&);
    const char* id;
    const char* severity; // "" where the value is inside
};

constexpr double kG = 9.81;
// The solubilities of the record at another temperature, as a run there has them.
void solubilityAt(Global_Var& g, double TC)
{
    g.TC = TC;
    runAirSolubility(g);
}
void reynolds(Global_Var& g, double Re) { g.L = Re * (g.a * g.vis); }
void weber(Global_Var& g, double We) { g.sig = g.L * g.L / (g.rho * We * g.a); }
void froude(Global_Var& g, double Fr) { g.a = Fr * (g.rho * g.rho * kG) / (g.L * g.L); }

const RangeRow kRanges[] = {
    {"ReynoldsOnUpperBound", [](Global_Var& g) { reynolds(g, 500); }, "onda_reynolds", ""},
    {"ReynoldsAbove", [](Global_Var& g) { reynolds(g, 505); }, "onda_reynolds", "outside_model"},
    {"ReynoldsJustInsideLow", [](Global_Var& g) { reynolds(g, 0.0404); }, "onda_reynolds", ""},
    {"ReynoldsBelow", [](Global_Var& g) { reynolds(g, 0.0396); }, "onda_reynolds", "outside_model"},
    {"WeberJustInsideHigh", [](Global_Var& g) { weber(g, 0.27 * 0.99); }, "onda_weber", ""},
    {"WeberAbove", [](Global_Var& g) { weber(g, 0.27 * 1.01); }, "onda_weber", "outside_model"},
    {"WeberJustInsideLow", [](Global_Var& g) { weber(g, 1.2e-8 * 1.01); }, "onda_weber", ""},
    {"WeberBelow", [](Global_Var& g) { weber(g, 1.2e-8 * 0.99); }, "onda_weber", "outside_model"},
    {"FroudeJustInsideHigh", [](Global_Var& g) { froude(g, 1.8e-2 * 0.99); }, "onda_froude", ""},
    {"FroudeAbove", [](Global_Var& g) { froude(g, 1.8e-2 * 1.01); }, "onda_froude", "outside_model"},
    {"FroudeJustInsideLow", [](Global_Var& g) { froude(g, 2.5e-9 * 1.01); }, "onda_froude", ""},
    {"FroudeBelow", [](Global_Var& g) { froude(g, 2.5e-9 * 0.99); }, "onda_froude", "outside_model"},
    {"WettabilityOnUpperBound", [](Global_Var& g) { g.sigc = 2 * g.sig; }, "onda_wettability", ""},
    {"WettabilityAbove", [](Global_Var& g) { g.sigc = 2.02 * g.sig; }, "onda_wettability", "outside_model"},
    {"WettabilityOnLowerBound", [](Global_Var& g) { g.sig = 1, g.sigc = 0.3; }, "onda_wettability", ""},
    {"WettabilityBelow", [](Global_Var& g) { g.sigc = 0.297 * g.sig; }, "onda_wettability", "outside_model"},
    {"DepthOnBound", [](Global_Var& g) { g.z = 1000 / 1000.0; }, "onda_bed_depth", ""},
    {"DepthAbove", [](Global_Var& g) { g.z = 1001 / 1000.0; }, "onda_bed_depth", "note"},
    {"WaterOnUpperBound", [](Global_Var& g) { g.TC = 40; }, "water_properties_temperature", ""},
    {"WaterAbove", [](Global_Var& g) { g.TC = 40.1; }, "water_properties_temperature", "outside_model"},
    {"WaterOnLowerBound", [](Global_Var& g) { g.TC = 0; }, "water_properties_temperature", ""},
    {"WaterBelow", [](Global_Var& g) { g.TC = -0.1; }, "water_properties_temperature", "outside_model"},
    // The fits' solubility within 5 % of the published figure from 13.2 to
    // 24.5 °C at 500 kPa gauge (reference.py, henry_check).
    {"HenryAt5", [](Global_Var& g) { solubilityAt(g, 5); }, "henry_temperature", "outside_model"},
    {"HenryAt13_1", [](Global_Var& g) { solubilityAt(g, 13.1); }, "henry_temperature", "outside_model"},
    {"HenryAt13_2", [](Global_Var& g) { solubilityAt(g, 13.2); }, "henry_temperature", ""},
    {"HenryAt24_5", [](Global_Var& g) { solubilityAt(g, 24.5); }, "henry_temperature", ""},
    {"HenryAt24_6", [](Global_Var& g) { solubilityAt(g, 24.6); }, "henry_temperature", "outside_model"},
    {"HenryAt30", [](Global_Var& g) { solubilityAt(g, 30); }, "henry_temperature", "outside_model"},
    {"PressureOnLowerBound", [](Global_Var& g) { g.Psg = 350; }, "practice_saturator_pressure", ""},
    {"PressureBelow", [](Global_Var& g) { g.Psg = 349; }, "practice_saturator_pressure", "outside_practice"},
    {"PressureOnUpperBound", [](Global_Var& g) { g.Psg = 620; }, "practice_saturator_pressure", ""},
    {"PressureAbove", [](Global_Var& g) { g.Psg = 621; }, "practice_saturator_pressure", "outside_practice"},
    {"RecycleOnLowerBound", [](Global_Var& g) { g.Rec = 6 / 100.0; }, "practice_recycle", ""},
    {"RecycleBelow", [](Global_Var& g) { g.Rec = 5.9 / 100; }, "practice_recycle", "outside_practice"},
    {"RecycleOnUpperBound", [](Global_Var& g) { g.Rec = 30 / 100.0; }, "practice_recycle", ""},
    {"RecycleAbove", [](Global_Var& g) { g.Rec = 30.1 / 100; }, "practice_recycle", "outside_practice"},
    {"EfficiencyOnLowerBound", [](Global_Var& g) { g.ns = 80 / 100.0; }, "practice_efficiency", ""},
    {"EfficiencyBelow", [](Global_Var& g) { g.ns = 79.9 / 100; }, "practice_efficiency", "outside_practice"},
    {"EfficiencyOnUpperBound", [](Global_Var& g) { g.ns = 95 / 100.0; }, "practice_efficiency", ""},
    {"EfficiencyAbove", [](Global_Var& g) { g.ns = 95.1 / 100; }, "practice_efficiency", "outside_practice"},
    {"LoadingOnLowerBound", [](Global_Var& g) { g.L = 10; }, "practice_loading", ""},
    {"LoadingBelow", [](Global_Var& g) { g.L = 9.9; }, "practice_loading", "outside_practice"},
    {"LoadingOnUpperBound", [](Global_Var& g) { g.L = 22.2; }, "practice_loading", ""},
    {"LoadingAbove", [](Global_Var& g) { g.L = 22.3; }, "practice_loading", "outside_practice"},
};

class Range : public ::testing::TestWithParam<RangeRow> {};

TEST_P(Range, FindsExactlyTheValuesOutside)
{
    const RangeRow& row = GetParam();
    const std::vector<Finding> findings = analysisFindings(row.set);
    const Finding* hit = findingOf(findings, row.id);
    if (*row.severity == '\0') {
        EXPECT_EQ(hit, nullptr) << hit->valueText;
        return;
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(severityId(hit->severity), row.severity);
    EXPECT_EQ(hit->caseNumber, 0);
    EXPECT_EQ(casesOf(findings, row.id).size(), 1u);
    EXPECT_FALSE(hit->range.empty());
    EXPECT_FALSE(hit->explanation.empty());
    EXPECT_FALSE(hit->source.empty());
}

INSTANTIATE_TEST_SUITE_P(Bounds, Range, ::testing::ValuesIn(kRanges),
                         [](const ::testing::TestParamInfo<RangeRow>& p) { return std::string(p.param.name); });

// A design's values by case: each path's own fields, and only the case that
// leaves its range.
struct CaseRow {
    const char* name;
    int desPath;
    void (*set)(Global_Var&);
    const char* id;
    std::multiset<int> cases;
};

const CaseRow kCaseRows[] = {
    {"LoadingOfCase2", 1, [](Global_Var& g) { g.L2 = 30; }, "practice_loading", {2}},
    {"LoadingsOfCases1And3", 4, [](Global_Var& g) { g.L1 = 8, g.L3 = 25; }, "practice_loading", {1, 3}},
    {"FroudeOfCase3", 2, [](Global_Var& g) { g.L3 = 40; }, "onda_froude", {3}},
    {"ReynoldsOfCase1", 5, [](Global_Var& g) { g.L1 = 600 * g.a * g.vis; }, "onda_reynolds", {1}},
    {"WeberOfCase2", 8, [](Global_Var& g) { g.L2 = 200; }, "onda_weber", {2}},
    {"WettabilityOfTheRun", 7, [](Global_Var& g) { g.sigc = 0.2; }, "onda_wettability", {0}},
    // The depth: a result per case at a fixed efficiency, the typed one at a fixed depth.
    {"DepthOfCase1", 1, [](Global_Var& g) { g.z1 = 1.2; }, "onda_bed_depth", {1}},
    {"TypedDepthUnusedAtFixedEfficiency", 5, [](Global_Var& g) { g.z = 1.2; }, "onda_bed_depth", {}},
    {"TypedDepth", 3, [](Global_Var& g) { g.z = 1.2; }, "onda_bed_depth", {0}},
    {"CaseDepthUnusedAtFixedDepth", 8, [](Global_Var& g) { g.z1 = 1.2; }, "onda_bed_depth", {}},
    // The recycle ratio: typed, one computed, or one per case.
    {"TypedRecycle", 3, [](Global_Var& g) { g.Rec = 0.35; }, "practice_recycle", {0}},
    {"ComputedRecycle", 6, [](Global_Var& g) { g.Rec = 0.35; }, "practice_recycle", {0}},
    {"RecycleOfCase3", 7, [](Global_Var& g) { g.r3 = 0.35; }, "practice_recycle", {3}},
    {"OneRecycleUnusedPerCase", 8, [](Global_Var& g) { g.Rec = 0.35; }, "practice_recycle", {}},
    {"CaseRecycleUnusedForOneRatio", 2, [](Global_Var& g) { g.r1 = 0.35; }, "practice_recycle", {}},
    // The efficiency: typed, or one per case at a fixed depth.
    {"TypedEfficiency", 6, [](Global_Var& g) { g.ns = 0.7; }, "practice_efficiency", {0}},
    {"EfficiencyOfCase2", 4, [](Global_Var& g) { g.ns2 = 0.7; }, "practice_efficiency", {2}},
    {"TypedEfficiencyUnusedAtFixedDepth", 7, [](Global_Var& g) { g.ns = 0.7; }, "practice_efficiency", {}},
    {"WarmWater", 1, [](Global_Var& g) { g.TC = 45; }, "water_properties_temperature", {0}},
    // The bubble volume: one for the run where the cases supply the same
    // air, one per case at a fixed recycle ratio and a fixed depth.
    {"BubblesOfAnAirRequirement", 5, [](Global_Var& g) { g.areq = 4; }, "practice_bubble_volume", {0}},
    {"BubblesOfOneRecycle", 1, [](Global_Var& g) { g.asup = 3; }, "practice_bubble_volume", {0}},
    {"BubblesOfCase2", 3, [](Global_Var& g) { g.asup2 = 14; }, "practice_bubble_volume", {2}},
    {"CaseAirUnusedAtFixedEfficiency", 1, [](Global_Var& g) { g.asup2 = 14; }, "practice_bubble_volume", {}},
};

class DesignCase : public ::testing::TestWithParam<CaseRow> {};

TEST_P(DesignCase, FindsTheCaseThatLeavesItsRange)
{
    const CaseRow& row = GetParam();
    Global_Var g = cleanDesign(row.desPath);
    row.set(g);
    EXPECT_EQ(casesOf(checkRun(g, Road::Design), row.id), row.cases);
}

// Without their texts the findings are the same ones, in the same order,
// for the same cases and values; nothing of a text is left in them.
TEST_P(DesignCase, IdsAloneNameTheSameFindings)
{
    const CaseRow& row = GetParam();
    Global_Var g = cleanDesign(row.desPath);
    row.set(g);
    for (CheckScope scope : {CheckScope::All, CheckScope::RangesOnly}) {
        const std::vector<Finding> full = checkRun(g, Road::Design, scope);
        const std::vector<Finding> ids = checkRun(g, Road::Design, scope, FindingTexts::IdsOnly);
        ASSERT_EQ(idsOf(ids), idsOf(full));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(ids[i].severity, full[i].severity) << ids[i].id;
            EXPECT_EQ(ids[i].caseNumber, full[i].caseNumber) << ids[i].id;
            EXPECT_EQ(ids[i].value, full[i].value) << ids[i].id;
            EXPECT_EQ(ids[i].valueText + ids[i].range + ids[i].explanation + ids[i].source
                          + ids[i].quantity,
                      "")
                << ids[i].id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DesignCase, ::testing::ValuesIn(kCaseRows),
                         [](const ::testing::TestParamInfo<CaseRow>& p) { return std::string(p.param.name); });

// The bubble volume concentration, asup/rho_air(T, Pa) (plant.py's relation:
// 4 mg/L at 20 oC and 101.3 kPa is 3322.79 ppm, 14 mg/L 11629.75 ppm), and
// the air-to-solids ratio only where the suspended solids are given.
TEST(DesignCheck, BubblesAndAirToSolidsOfThePlant)
{
    Global_Var g = cleanDesign(5);
    g.areq = 4;
    const std::vector<Finding> lowRun = checkRun(g, Road::Design);
    const Finding* low = findingOf(lowRun, "practice_bubble_volume");
    ASSERT_NE(low, nullptr);
    EXPECT_PRED3(test::near, low->value, 3322.785783419352669, 1e-12);
    EXPECT_EQ(low->valueText, "3323 ppm");
    EXPECT_EQ(low->range, "5000\u201310000 ppm (a rule of thumb)");
    EXPECT_EQ(severityId(low->severity), "outside_practice");
    EXPECT_NE(low->source.find("rule of thumb"), std::string::npos);
    g.areq = 14;
    const std::vector<Finding> highRun = checkRun(g, Road::Design);
    const Finding* high = findingOf(highRun, "practice_bubble_volume");
    ASSERT_NE(high, nullptr);
    EXPECT_PRED3(test::near, high->value, 11629.75024196773434, 1e-12);

    g.areq = 8;
    PlantInputs plant;
    std::vector<Finding> run;
    const auto ratio = [&](std::optional<double> tss) {
        plant.suspendedSolids_mg_L = tss;
        run = checkRun(g, Road::Design, CheckScope::All, FindingTexts::All, plant);
        return findingOf(run, "practice_air_to_solids");
    };
    const Finding* as = ratio(1000);
    ASSERT_NE(as, nullptr);
    EXPECT_EQ(as->caseNumber, 0);
    EXPECT_PRED3(test::near, as->value, 0.008, 1e-15);
    EXPECT_EQ(as->valueText, "0.008");
    EXPECT_EQ(as->range, "at least 0.009");
    EXPECT_EQ(ratio(500), nullptr);
    EXPECT_EQ(ratio(std::nullopt), nullptr);
    run = checkRun(g, Road::Design);
    EXPECT_EQ(findingOf(run, "practice_air_to_solids"), nullptr);
    // Just below the bound it reads below it, never on it.
    const Finding* near = ratio(8 / 0.0089999);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->valueText, "0.0089999");
}

// 40 kg/(m2 s) on 25 mm rings (a = 206 m2/m3) passes every screen check but
// lies beyond Onda's Froude numbers.
TEST(DesignCheck, HeavyLoadingOnRingsLeavesOndaFroudeRange)
{
    Global_Var g = test::typicalInputs();
    g.a = 206;
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.ns = 0.8;
    g.L1 = 20, g.L2 = 25, g.L3 = 40;
    runDesignConditions(g);
    runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Efficiency, CaseInput::Loadings});
    g.DesPath = 1;
    const std::vector<Finding> findings = checkRun(g, Road::Design);
    EXPECT_EQ(casesOf(findings, "onda_froude"), std::multiset<int>{3});
    const auto froude = std::find_if(findings.begin(), findings.end(),
                                     [](const Finding& f) { return f.id == "onda_froude"; });
    // 40² · 206 / (998.19² · 9.81)
    EXPECT_NEAR(froude->value, 0.03372, 1e-5);
    EXPECT_EQ(froude->valueText, "0.0337");
    EXPECT_EQ(froude->range, "2.5e-9\u20131.8e-2");
}

// The Onda checks and the note belong to runs that used the model; the
// solubility and the practice checks to every run that has their values.
TEST(DesignCheck, OndaChecksOnlyWhereTheModelRan)
{
    Global_Var g = predictedAnalysis();
    g.L = 60, g.z = 3, g.Rec = 0.35, g.ns = 0.7;
    solubilityAt(g, 45);
    g.nsMethod = 1; // assumed: the packing fields are left from an earlier run
    g.DesPath = 1;  // and so is the code of an earlier design
    const std::vector<std::string> ids = idsOf(checkRun(g, Road::Analysis));
    EXPECT_EQ(ids, (std::vector<std::string>{"henry_temperature", "practice_recycle", "practice_efficiency"}));

    // A design road not yet at its results: the conditions only.
    g.DesPath = 0;
    EXPECT_EQ(idsOf(checkRun(g, Road::Design)), std::vector<std::string>{"henry_temperature"});
}

// The band is the result with kL·aw taken 20 % low and high.  The transfer
// units are z·ρ·kL·aw/L, so a bed 0.8 and 1.2 times as deep gives the same
// efficiencies, and at a fixed efficiency the depth scales as 1/(kL·aw).
std::string percentBand(double lo, double hi)
{
    return "(" + Str(lo * 100, 0, 0) + "\u2013" + Str(hi * 100, 0, 0) + " % for kL\u00b7aw \u00b120 %)";
}

TEST(ModelAccuracy, EfficiencyBandOfAPredictedAnalysis)
{
    const Global_Var g = predictedAnalysis();
    const std::vector<Finding> findings = checkRun(g, Road::Analysis);
    ASSERT_EQ(findings.size(), 1u);
    const Finding& note = findings[0];
    EXPECT_EQ(note.id, "model_accuracy");
    EXPECT_EQ(note.caseNumber, 0);
    EXPECT_EQ(note.valueText, "efficiency " + Str(g.ns * 100, 0, 1) + " %");
    EXPECT_EQ(note.range, percentBand(predictedAnalysis(0.8).ns, predictedAnalysis(1.2).ns));
}

TEST(ModelAccuracy, EfficiencyBandPerCaseAtAFixedDepth)
{
    const Global_Var g = cleanDesign(3);
    Global_Var shallow = g, deep = g;
    shallow.z = 0.8, deep.z = 1.2;
    for (Global_Var* r : {&shallow, &deep}) {
        calcCsFromDepthCases(*r);
        calcnsFromCsCases(*r);
    }
    const std::vector<Finding> findings = checkRun(g, Road::Design);
    ASSERT_EQ(findings.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(findings[i].caseNumber, i + 1);
        EXPECT_EQ(findings[i].range, percentBand(shallow.*cases::ns[i], deep.*cases::ns[i]));
    }
}

TEST(ModelAccuracy, DepthBandPerCaseAtAFixedEfficiency)
{
    const Global_Var g = cleanDesign(2);
    const std::vector<Finding> findings = checkRun(g, Road::Design);
    ASSERT_EQ(findings.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double z = g.*cases::z[i];
        EXPECT_EQ(findings[i].valueText, "depth " + Str(z, 0, 2) + " m");
        EXPECT_EQ(findings[i].range,
                  "(" + Str(z / 1.2, 0, 2) + "\u2013" + Str(z / 0.8, 0, 2) + " m for kL\u00b7aw \u00b120 %)");
    }
}

// A record the model cannot be recomputed on (the leaving oxygen at its
// saturation: the depth would be infinite) still gets its note, without a band.
TEST(ModelAccuracy, NoBandWhereTheModelFaults)
{
    Global_Var g = cleanDesign(1);
    g.CsO = g.CsOeq;
    const std::vector<Finding> findings = checkRun(g, Road::Design);
    EXPECT_EQ(casesOf(findings, "model_accuracy"), (std::multiset<int>{1, 2, 3}));
    EXPECT_EQ(findings.back().range.rfind("(no band", 0), 0u) << findings.back().range;
}

// The texts read "." whatever the locale of the process.
TEST(DesignCheck, TextsFollowNoLocale)
{
    const char* const previous = std::setlocale(LC_ALL, nullptr);
    const std::string restore = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    Global_Var g = predictedAnalysis();
    g.TC = 30.5;
    const std::vector<Finding> findings = checkRun(g, Road::Analysis);
    std::setlocale(LC_ALL, restore.c_str());
    std::string all;
    for (const Finding& f : findings)
        all += f.valueText + f.range;
    for (std::size_t i = 1; i + 1 < all.size(); ++i)
        EXPECT_FALSE(all[i] == ',' && std::isdigit(static_cast<unsigned char>(all[i - 1])) &&
                     std::isdigit(static_cast<unsigned char>(all[i + 1])))
            << all;
    EXPECT_NE(all.find("30.5"), std::string::npos) << all;
}

// A value never reads as the bound it leaves, and never as zero when it is
// not: the digits grow until it differs.
struct TextRow {
    const char* name;
    void (*set)(Global_Var&);
    const char* id;
    const char* valueText;
};

const TextRow kTexts[] = {
    {"RecycleJustBelow", [](Global_Var& g) { g.Rec = 0.0596; }, "practice_recycle", "5.96 %"},
    {"RecycleWellBelow", [](Global_Var& g) { g.Rec = 0.05; }, "practice_recycle", "5.0 %"},
    {"PressureJustBelow", [](Global_Var& g) { g.Psg = 349.6; }, "practice_saturator_pressure", "349.6 kPa"},
    {"PressureJustAbove", [](Global_Var& g) { g.Psg = 620.004; }, "practice_saturator_pressure", "620.004 kPa"},
    {"WaterJustAbove", [](Global_Var& g) { g.TC = 40.04; }, "water_properties_temperature", "40.04 \u00b0C"},
    {"LoadingJustAbove", [](Global_Var& g) { g.L = 22.24; }, "practice_loading", "22.24 kg/m2s"},
    {"LoadingJustBelow", [](Global_Var& g) { g.L = 9.96; }, "practice_loading", "9.96 kg/m2s"},
    {"LoadingNearZero", [](Global_Var& g) { g.L = 0.004; }, "practice_loading", "0.004 kg/m2s"},
    {"EfficiencyJustAbove", [](Global_Var& g) { g.ns = 0.95004; }, "practice_efficiency", "95.004 %"},
    {"DepthJustOver", [](Global_Var& g) { g.z = 1.0004; }, "onda_bed_depth", "1.0004 m"},
    {"FroudeJustAbove", [](Global_Var& g) { froude(g, 0.0180018); }, "onda_froude", "0.018002"},
    {"WeberJustAbove", [](Global_Var& g) { weber(g, 0.2702); }, "onda_weber", "0.2702"},
    // At 510 kPa gauge the fits stay within 5 % up to a little over 24.4 °C,
    // the edge the range names: 24.42 °C leaves it.
    {"HenryJustPastItsEdge", [](Global_Var& g) { g.Psg = 510, solubilityAt(g, 24.42); }, "henry_temperature",
     "24.42 \u00b0C"},
};

class ValueText : public ::testing::TestWithParam<TextRow> {};

TEST_P(ValueText, ReadsOnItsSideOfTheBound)
{
    const TextRow& row = GetParam();
    const std::vector<Finding> findings = analysisFindings(row.set);
    const Finding* hit = findingOf(findings, row.id);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->valueText, row.valueText);
}

INSTANTIATE_TEST_SUITE_P(Rounding, ValueText, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextRow>& p) { return std::string(p.param.name); });

// A plant as a design engineer sizes it: 10,000 m3/d at 20 °C, 500 kPa
// gauge, 8 % recycle, 90 % efficiency, loadings 10, 15, 20 kg/(m2 s) on
// 25 mm plastic rings.  Nothing of it leaves the model's ground; its beds
// of more than 1.0 m get the depth note and a ±30 % band.
TEST(DesignCheck, OrdinaryPlantRaisesNoFalseAlarm)
{
    Global_Var g = test::typicalInputs();
    g.a = 206;
    g.sigc = 0.033;
    g.Q = 10000.0 / 86400;
    g.NSat = 2;
    g.Rec = 0.08;
    g.ns = 0.9;
    g.L1 = 10, g.L2 = 15, g.L3 = 20;
    runDesignConditions(g);
    ASSERT_TRUE(runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Efficiency,
                                   CaseInput::Loadings}).converged);
    g.DesPath = 1;
    const std::vector<Finding> findings = checkRun(g, Road::Design);
    for (const Finding& f : findings)
        EXPECT_EQ(severityId(f.severity), "note") << f.id << " " << f.valueText;
    for (int i = 0; i < 3; ++i) {
        const double z = g.*cases::z[i];
        ASSERT_GT(z, 1.0) << "case " << i + 1;
        const Finding* note = findingOf(findings, "model_accuracy", i + 1);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->range,
                  "(" + Str(z / 1.3, 0, 2) + "\u2013" + Str(z / 0.7, 0, 2) + " m for kL\u00b7aw \u00b130 %)");
        EXPECT_EQ(note->source, "Onda 1968, pp. 56\u201357 and p. 60");
    }
    EXPECT_EQ(casesOf(findings, "onda_bed_depth"), (std::multiset<int>{1, 2, 3}));
    const Finding* depth = findingOf(findings, "onda_bed_depth");
    EXPECT_EQ(depth->source, "Onda 1968, p. 60");
    EXPECT_EQ(depth->explanation.find("channel"), std::string::npos);
}

// A predicted analysis on a bed over 1.0 m: the band of ±30 %, the
// transfer units scaling with the depth.
TEST(ModelAccuracy, DeepBedWidensTheBand)
{
    const Global_Var g = predictedAnalysis(1.5);
    const std::vector<Finding> findings = checkRun(g, Road::Analysis);
    const Finding* note = findingOf(findings, "model_accuracy");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->range, "(" + Str(predictedAnalysis(1.5 * 0.7).ns * 100, 0, 0) + "\u2013"
                               + Str(predictedAnalysis(1.5 * 1.3).ns * 100, 0, 0)
                               + " % for kL\u00b7aw \u00b130 %)");
    EXPECT_NE(note->explanation.find("1.0 m"), std::string::npos);
}

// The Henry's-law check gives the published figure and the deviation at the
// run's temperature (reference.py, henry_check: 183.43 mg/L and −6.52 % at
// 5 °C, 116.58 mg/L and −5.87 % at 30 °C; 135.47 mg/L and −4.70 % at 20 °C).
TEST(HenryCheck, GivesThePublishedFigureAndTheDeviation)
{
    struct Row {
        double TC;
        const char* text; // "" for no finding
    };
    for (const Row& row : {Row{5, "171.5 mg/L of air at saturator conditions, 6.5 % below the published "
                                  "183.4 mg/L at 5.0 \u00b0C"},
                           Row{20, ""},
                           Row{30, "109.7 mg/L of air at saturator conditions, 5.9 % below the published "
                                   "116.6 mg/L at 30.0 \u00b0C"}}) {
        Global_Var g = test::typicalConditions();
        solubilityAt(g, row.TC);
        const std::vector<Finding> findings = checkRun(g, Road::Analysis);
        const Finding* hit = findingOf(findings, "henry_temperature");
        if (*row.text == '\0') {
            EXPECT_EQ(hit, nullptr) << row.TC;
            continue;
        }
        ASSERT_NE(hit, nullptr) << row.TC;
        EXPECT_NE(hit->explanation.find(row.text), std::string::npos) << hit->explanation;
        EXPECT_EQ(hit->value, row.TC);
        EXPECT_EQ(hit->range, "saturator solubility within 5 % of published data (here 13.2\u201324.5 \u00b0C)");
    }
    const HenryDeviation d = henryDeviationAt(20, 101.3, 500, 0.9);
    EXPECT_NEAR(d.published, 135.4682228182, 1e-9);
    EXPECT_NEAR(d.deviation * 100, -4.702832, 1e-6);
}

// The published relations against the published figures: Benson & Krause's
// oxygen as the APHA table gives it (12.770, 9.092, 7.559 mg/L at 5, 20,
// 30 °C; the equation meets the table to its last digit), Hamme &
// Emerson's check value (500.885 umol/kg at 10 °C, S = 35).
TEST(PublishedSolubility, MatchesThePublishedTables)
{
    EXPECT_NEAR(published::oxygenFromAir(5), 12.770, 0.0015);
    EXPECT_NEAR(published::oxygenFromAir(20), 9.092, 0.0015);
    EXPECT_NEAR(published::oxygenFromAir(30), 7.559, 0.0015);
    EXPECT_NEAR(published::nitrogenFromAir(10, 35), 500.885, 0.0005);
    // 2.339 kPa at 20 °C (the vapour pressure tables).
    EXPECT_NEAR(published::waterVapourPressure(20), 2.339, 0.002);
    EXPECT_NEAR(published::waterDensity(4), 999.975, 0.001);
}

} // namespace
} // namespace korvan

// Where a finding's text wraps, a number keeps its per cent sign; other
// blanks, and a per cent sign after a word, stay as they are.
TEST(DesignCheck, ShownTextKeepsANumberWithItsPercentSign)
{
    EXPECT_EQ(korvan::keptTogether("good to \u00b130 % (kL\u00b7aw \u00b120 %)"),
              "good to \u00b130\u00a0% (kL\u00b7aw \u00b120\u00a0%)");
    EXPECT_EQ(korvan::keptTogether("a % sign, 5 %"), "a % sign, 5\u00a0%");
    EXPECT_EQ(korvan::keptTogether(" % at the start"), " % at the start");
}
