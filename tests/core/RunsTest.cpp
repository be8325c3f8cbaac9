// Whole runs of the three analysis methods and the eight design paths, typed
// in through the input step by their case-file keys, against the values of
// reference/reference.py (its analysis, measured and runs() blocks), in the
// classic and in the published property model.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixtures.h"
#include "DesignCheck.h"
#include "InputStep.h"
#include "Runs.h"

namespace korvan {
namespace {

using G = Global_Var;
using test::near;

struct Typed {
    const char* key;
    const char* text;
    int caseIndex = 0;
};

struct Expected {
    RealField field;
    double value;
};

struct RunCase {
    const char* name;
    // An analysis method, or a design path by name.
    AnalysisMethod method;
    const char* path;
    std::vector<Typed> inputs;
    std::vector<Expected> expected;
    // The derived case row's texts, as the results screen writes them.
    std::vector<std::string> texts = {};
    double tolerance = 1e-13;
    PropertyModel model = PropertyModel::Classic;
};

// 20 °C, 101.3 kPa, 500 kPa gauge, recycle water at 90 %.
std::vector<Typed> conditions(std::vector<Typed> more)
{
    std::vector<Typed> all = {{"temperature_C", "20"},
                              {"atmospheric_pressure_kPa", "101.3"},
                              {"saturator_pressure_kPa", "500"},
                              {"recycle_oxygen_saturation_pct", "90"}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// 10 % recycle, raw water at 90 %.
std::vector<Typed> analysis(std::vector<Typed> more)
{
    std::vector<Typed> all = {{"recycle_ratio_pct", "10"}, {"raw_water_oxygen_saturation_pct", "90"}};
    all.insert(all.end(), more.begin(), more.end());
    return conditions(all);
}

// 1000 m3/h of raw water at 90 % on 2 saturators; the path's two choices;
// the three cases; packing a 100 m2/m3, dp 25 mm, sigc 0.033 kg/s2.
std::vector<Typed> design(const char* path)
{
    const std::string p = path;
    const bool air = p.starts_with("Air"), depth = p.find('Z') != std::string::npos;
    const bool loadings = p.ends_with("L");
    std::vector<Typed> all = {{"raw_water_flow_m3_h", "1000"},
                              {"raw_water_oxygen_saturation_pct", "90"},
                              air ? Typed{"air_requirement_mg_L", "8"}
                                  : Typed{"recycle_ratio_pct", "10"},
                              depth ? Typed{"packing_depth_mm", "1500"}
                                    : Typed{"efficiency_pct", "80"},
                              {"saturators", "2"}};
    const char* const sizes[2][3] = {{"10", "20", "30"}, {"1.0", "1.5", "2.0"}};
    for (int i = 0; i < 3; ++i)
        all.push_back({loadings ? "hydraulic_loading_kg_m2s" : "saturator_diameter_m",
                       sizes[loadings ? 0 : 1][i], i});
    for (Typed t : {Typed{"specific_area_m2_m3", "100"}, Typed{"nominal_packing_size_mm", "25"},
                    Typed{"critical_surface_tension_kg_s2", "0.033"}})
        all.push_back(t);
    return conditions(all);
}

const RunCase runCases[] = {
    {"Assumed", AnalysisMethod::Assumed, nullptr, analysis({{"efficiency_pct", "80"}}),
     {{&G::Cseq, 1.29097380301334121E+2}, {&G::CsO, 2.77157095099586825E+1},
      {&G::CsN, 8.01121025341700727E+1}, {&G::Cs, 1.07827812044128755E+2},
      {&G::asup, 7.53208948921692975E+0}}},
    {"Predicted", AnalysisMethod::Predicted, nullptr,
     analysis({{"flow_per_saturator_m3_h", "5"}, {"saturator_diameter_m", "0.5"},
               {"packing_depth_mm", "1500"}, {"specific_area_m2_m3", "100"},
               {"nominal_packing_size_mm", "25"}, {"critical_surface_tension_kg_s2", "0.033"}}),
     {{&G::rho, 9.98187679425837321E+2}, {&G::L, 7.06073348062445349E+0},
      {&G::aw, 4.83856346743435289E+1}, {&G::kLO, 2.02990003447168569E-4},
      {&G::kLN, 1.76962582315036152E-4}, {&G::Cs, 1.12733227802913124E+2},
      {&G::ns, 8.46126143224581815E-1}, {&G::asup, 8.02263106509536662E+0}}},
    // The search's values carry the rounding of every stored working value.
    {"Measured", AnalysisMethod::Measured, nullptr,
     analysis({{"precipitated_air_mL_L", "60"}, {"dissolved_oxygen_mg_L", "12"}}),
     {{&G::Vp, 5.86118136804706037E+1}, {&G::ap, 6.89755722327335842E+1},
      {&G::ns, 7.96510893009350995E-1}, {&G::CsO, 2.76296489409338025E+1},
      {&G::CsN, 7.98625211022092731E+1}, {&G::Cs, 1.07492170043143076E+2},
      {&G::asup, 7.49852528911836179E+0}},
     {},
     1e-11},
    {"RecnsL", {}, "RecnsL", design("RecnsL"),
     {{&G::asup, 7.53208948921692975E+0}, {&G::Cs, 1.07827812044128755E+2},
      {&G::qs, 1.38888888888888889E-2}, {&G::DSat1, 1.32860203603491191E+0},
      {&G::z1, 1.40752976569550446E+0}, {&G::DSat2, 9.39463509178539987E-1},
      {&G::z2, 1.67376303171867037E+0}, {&G::DSat3, 7.67068743150641263E-1},
      {&G::z3, 1.85958429294823154E+0}},
     {"1.33", "0.94", "0.77"}},
    {"RecnsD", {}, "RecnsD", design("RecnsD"),
     {{&G::asup, 7.53208948921692975E+0}, {&G::Cs, 1.07827812044128755E+2},
      {&G::qs, 1.38888888888888889E-2}, {&G::L1, 1.76518337015611337E+1},
      {&G::z1, 1.62134736922206515E+0}, {&G::L2, 7.84525942291605943E+0},
      {&G::z2, 1.32708511140015616E+0}, {&G::L3, 4.41295842539028343E+0},
      {&G::z3, 1.15800446159165289E+0}},
     {" 17.7", "  7.8", "  4.4"}},
    {"RecZL", {}, "RecZL", design("RecZL"),
     {{&G::qs, 1.38888888888888889E-2}, {&G::DSat1, 1.32860203603491191E+0},
      {&G::Cs1, 1.10073464529957243E+2}, {&G::ns1, 8.21116107846408601E-1},
      {&G::asup1, 7.75665473779977852E+0}, {&G::Cs2, 1.04099602199431872E+2},
      {&G::ns2, 7.64943248498390188E-1}, {&G::asup2, 7.15926850474724145E+0},
      {&G::DSat3, 7.67068743150641263E-1}, {&G::ns3, 7.28436604560194424E-1},
      {&G::asup3, 6.77102822720476779E+0}},
     {"1.33", "0.94", "0.77"}},
    {"RecZD", {}, "RecZD", design("RecZD"),
     {{&G::qs, 1.38888888888888889E-2}, {&G::L1, 1.76518337015611337E+1},
      {&G::Cs1, 1.05239971647199715E+2}, {&G::ns1, 7.75666263032373748E-1},
      {&G::asup1, 7.27330544952402571E+0}, {&G::L2, 7.84525942291605943E+0},
      {&G::ns2, 8.38786945885673600E-1}, {&G::L3, 4.41295842539028343E+0},
      {&G::Cs3, 1.15951311066791668E+2}, {&G::ns3, 8.76386120530781940E-1},
      {&G::asup3, 8.34443939148322108E+0}},
     {" 17.7", "  7.8", "  4.4"}},
    {"AirnsL", {}, "AirnsL", design("AirnsL"),
     {{&G::Vreq, 6.64069822926653853E+0}, {&G::Rec, 1.05557710259055784E-1},
      {&G::Cs, 1.07827812044128755E+2}, {&G::qs, 1.46607930915355256E-2},
      {&G::DSat1, 1.36502276442937988E+0}, {&G::z1, 1.40752976569550446E+0},
      {&G::DSat2, 9.65216853202021729E-1}, {&G::DSat3, 7.88096260493269593E-1},
      {&G::z3, 1.85958429294823154E+0}},
     {"1.37", "0.97", "0.79"}},
    {"AirnsD", {}, "AirnsD", design("AirnsD"),
     {{&G::Vreq, 6.64069822926653853E+0}, {&G::Rec, 1.05557710259055784E-1},
      {&G::qs, 1.46607930915355256E-2}, {&G::L1, 1.86328714741042633E+1},
      {&G::z1, 1.64378648003029828E+0}, {&G::L2, 8.28127621071300590E+0},
      {&G::z2, 1.34450651974477359E+0}, {&G::L3, 4.65821786852606582E+0},
      {&G::z3, 1.17272470783822342E+0}},
     {" 18.6", "  8.3", "  4.7"}},
    {"AirZL", {}, "AirZL", design("AirZL"),
     {{&G::DSat1, 1.34717425447118419E+0}, {&G::Cs1, 1.10073464529957243E+2},
      {&G::ns1, 8.21116107846408601E-1}, {&G::r1, 1.02815294013872480E-1},
      {&G::qs1, 1.42799019463711777E-2}, {&G::DSat2, 9.87325054045963259E-1},
      {&G::r2, 1.10448668260527709E-1}, {&G::DSat3, 8.26329505337351876E-1},
      {&G::ns3, 7.28436604560194424E-1}, {&G::qs3, 1.61177884532067006E-2}},
     {"1.35", "0.99", "0.83"}},
    // Four passes of the bed relations compound their roundings.
    {"AirZD", {}, "AirZD", design("AirZD"),
     {{&G::L1, 1.94301815817892499E+1}, {&G::Cs1, 1.04373056602250646E+2},
      {&G::ns1, 7.67514569171306408E-1}, {&G::r1, 1.10074578711167206E-1},
      {&G::qs1, 1.52881359321065564E-2}, {&G::L2, 7.89938802488514245E+0},
      {&G::ns2, 8.38271985743645932E-1}, {&G::L3, 4.23660408374398846E+0},
      {&G::Cs3, 1.16206264708630120E+2}, {&G::r3, 9.60037162228488899E-2}},
     {" 19.4", "  7.9", "  4.2"},
     1e-12},
};

// The same runs in the published model (runs("published") of the reference).
constexpr PropertyModel kPublished = PropertyModel::Published;
const RunCase publishedRunCases[] = {
    {"Assumed", AnalysisMethod::Assumed, nullptr, analysis({{"efficiency_pct", "80"}}),
     {{&G::Cseq, 1.35521681006228685E+2}, {&G::CsO, 2.90305096664128527E+1},
      {&G::CsN, 8.40640429429190496E+1}, {&G::Cs, 1.13094552609331902E+2},
      {&G::asup, 7.97093709764739773E+0}},
     {}, 1e-13, kPublished},
    {"Predicted", AnalysisMethod::Predicted, nullptr,
     analysis({{"flow_per_saturator_m3_h", "5"}, {"saturator_diameter_m", "0.5"},
               {"packing_depth_mm", "1500"}, {"specific_area_m2_m3", "100"},
               {"nominal_packing_size_mm", "25"}, {"critical_surface_tension_kg_s2", "0.033"}}),
     {{&G::rho, 9.98206745559616677E+2}, {&G::vis, 1.00159641541789627E-3},
      {&G::sig, 7.27361404216075681E-2}, {&G::L, 7.06086834593274841E+0},
      {&G::aw, 4.84077629805150755E+1}, {&G::kLO, 2.03689092217975203E-4},
      {&G::kLN, 1.77572033775938188E-4}, {&G::Cs, 1.18394179784377904E+2},
      {&G::ns, 8.47260862659343452E-1}, {&G::asup, 8.50089981515199789E+0}},
     {}, 1e-13, kPublished},
    // The volume's dry part with the model's vapour pressure.
    {"Measured", AnalysisMethod::Measured, nullptr,
     analysis({{"precipitated_air_mL_L", "60"}, {"dissolved_oxygen_mg_L", "12"}}),
     {{&G::pw, 2.33919373662276448E+0}, {&G::Vp, 5.86144953188808897E+1},
      {&G::ap, 6.89818839901634137E+1}, {&G::ns, 7.45608798543966660E-1},
      {&G::CsO, 2.76129802488365951E+1}, {&G::CsN, 7.94059923243084449E+1},
      {&G::Cs, 1.07018972573145040E+2}, {&G::asup, 7.36337909402871150E+0}},
     {}, 1e-11, kPublished},
    {"RecnsL", {}, "RecnsL", design("RecnsL"),
     {{&G::asup, 7.97093709764739773E+0}, {&G::Cs, 1.13094552609331902E+2},
      {&G::DSat1, 1.32861472462229889E+0}, {&G::z1, 1.40196452870774844E+0},
      {&G::DSat2, 9.39472481364724994E-1}, {&G::z2, 1.66717598963525099E+0},
      {&G::DSat3, 7.67076068909984769E-1}, {&G::z3, 1.85228866620968206E+0}},
     {"1.33", "0.94", "0.77"}, 1e-13, kPublished},
    {"RecnsD", {}, "RecnsD", design("RecnsD"),
     {{&G::asup, 7.97093709764739773E+0}, {&G::L1, 1.76521708648318710E+1},
      {&G::z1, 1.61496866848626580E+0}, {&G::L2, 7.84540927325860935E+0},
      {&G::z2, 1.32183645563285190E+0}, {&G::L3, 4.41304271620796776E+0},
      {&G::z3, 1.15341044916067062E+0}},
     {" 17.7", "  7.8", "  4.4"}, 1e-13, kPublished},
    {"RecZL", {}, "RecZL", design("RecZL"),
     {{&G::DSat1, 1.32861472462229889E+0}, {&G::Cs1, 1.15598404814103001E+2},
      {&G::ns1, 8.22328781112409864E-1}, {&G::asup1, 8.22132231812450763E+0},
      {&G::ns2, 7.66279110100181107E-1}, {&G::asup2, 7.59280573392696864E+0},
      {&G::Cs3, 1.05225160960670899E+2}, {&G::ns3, 7.29822565694590822E-1},
      {&G::asup3, 7.18399793278129744E+0}},
     {"1.33", "0.94", "0.77"}, 1e-13, kPublished},
    {"RecZD", {}, "RecZD", design("RecZD"),
     {{&G::L1, 1.76521708648318710E+1}, {&G::Cs1, 1.10513371459790214E+2},
      {&G::ns1, 7.76981617050011235E-1}, {&G::asup1, 7.71281898269322886E+0},
      {&G::ns2, 8.39945711581797000E-1}, {&G::asup2, 8.41887089892258183E+0},
      {&G::Cs3, 1.21774518896824996E+2}, {&G::ns3, 8.77405953485281078E-1},
      {&G::asup3, 8.83893372639670710E+0}},
     {" 17.7", "  7.8", "  4.4"}, 1e-13, kPublished},
    {"AirnsL", {}, "AirnsL", design("AirnsL"),
     {{&G::Vreq, 6.64069822926653853E+0}, {&G::Rec, 1.00327286776938182E-1},
      {&G::qs, 1.39343453856858586E-2}, {&G::DSat1, 1.33078713872335722E+0},
      {&G::z1, 1.40196452870774844E+0}, {&G::DSat3, 7.68330312776022134E-1},
      {&G::z3, 1.85228866620968206E+0}},
     {"1.33", "0.94", "0.77"}, 1e-13, kPublished},
    {"AirnsD", {}, "AirnsD", design("AirnsD"),
     {{&G::Rec, 1.00327286776938182E-1}, {&G::L1, 1.77099440859150001E+1},
      {&G::z1, 1.61630799753325886E+0}, {&G::L2, 7.87108626040666669E+0},
      {&G::z2, 1.32287686656766209E+0}, {&G::L3, 4.42748602147875001E+0},
      {&G::z3, 1.15428986826524180E+0}},
     {" 17.7", "  7.9", "  4.4"}, 1e-13, kPublished},
    {"AirZL", {}, "AirZL", design("AirZL"),
     {{&G::DSat1, 1.31241290989754453E+0}, {&G::Cs1, 1.15598404814103001E+2},
      {&G::r1, 9.75759672424939267E-2}, {&G::qs1, 1.35522176725686009E-2},
      {&G::DSat2, 9.61707358852970638E-1}, {&G::r2, 1.04789495995031602E-1},
      {&G::DSat3, 8.04818900359101604E-1}, {&G::ns3, 7.29822565694590822E-1},
      {&G::r3, 1.10082799560767148E-1}, {&G::qs3, 1.52892777167732151E-2}},
     {"1.31", "0.96", "0.80"}, 1e-13, kPublished},
    {"AirZD", {}, "AirZD", design("AirZD"),
     {{&G::L1, 1.83131908836077845E+1}, {&G::Cs1, 1.10169447163319421E+2},
      {&G::ns1, 7.73914578859616951E-1}, {&G::r1, 1.03744695334288049E-1},
      {&G::L2, 7.46193191503315511E+0}, {&G::ns2, 8.43421291378892134E-1},
      {&G::L3, 4.00720392052608831E+0}, {&G::Cs3, 1.22407989465936127E+2},
      {&G::r3, 9.08036513176874944E-2}, {&G::qs3, 1.26116182385677076E-2}},
     {" 18.3", "  7.5", "  4.0"}, 1e-13, kPublished},
};

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, WholeRunAgreesWithTheReference)
{
    const RunCase& c = GetParam();
    const PathInfo* path = c.path ? pathByName(c.path) : nullptr;
    const Road road = path ? Road::Design : Road::Analysis;
    Global_Var g;
    // The run's inputs are what the table of quantities says it takes, in
    // its order (a case family once).
    std::vector<QuantityId> typed;
    for (const Typed& t : c.inputs) {
        const QuantityDef* q = quantityByKey(t.key, road);
        ASSERT_NE(q, nullptr) << t.key;
        if (typed.empty() || typed.back() != q->id)
            typed.push_back(q->id);
        const InputOutcome in = enterInput(g, *q, road, t.text, t.caseIndex);
        ASSERT_TRUE(in.accepted()) << t.key << ": " << in.message;
    }
    EXPECT_EQ(typed, path ? designInputs(path->choice) : analysisInputs(c.method));
    const RunOutcome out = path ? runDesign(g, *path, kMaxLoadingPasses, DerivedTexts::Write, c.model)
                                : runAnalysis(g, c.method, c.model);
    ASSERT_EQ(out.status, RunStatus::Ok) << out.message;
    EXPECT_EQ(out.reached, RunStage::AirSupplied);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_PRED3(near, g.*c.expected[i].field, c.expected[i].value, c.tolerance)
            << "expected value " << i;
    if (path) {
        EXPECT_EQ(g.DesPath, path->desPath());
        EXPECT_EQ(g.EndPath, path->fixedDepth() ? 2 : 1);
        const TextField* derived = path->givenLoadings() ? cases::DSatText : cases::LText;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.*derived[i], c.texts[i]);
    } else {
        EXPECT_EQ(g.nsMethod, static_cast<int>(c.method));
    }
}

std::string runName(const testing::TestParamInfo<RunCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Reference, Runs, testing::ValuesIn(runCases), runName);
INSTANTIATE_TEST_SUITE_P(Published, Runs, testing::ValuesIn(publishedRunCases), runName);

// The design check's note on the published model: a classic run checked
// with the note gets the published figures of the same run beside its own,
// as the reference's runs() and runs("published") give them (Cseq 129.1
// against 135.5 mg/L; asup 7.532 against 7.971 mg/L; z1 of RecnsL 1.4075
// against 1.4020 m; ns1 of RecZD 77.57 against 77.70 %), the share being
// 1 - classic / published.  Outside 1-30 °C the note says why there is none.
struct PublishedNoteRow {
    const char* name;
    const RunCase* run;
    const char* temperature; // typed over the run's, or null
    int caseNumber;
    const char* valueText;
    const char* explanation;
};

const RunCase& runCaseNamed(const char* name)
{
    for (const RunCase& c : runCases)
        if (std::string(c.name) == name)
            return c;
    throw std::logic_error(name);
}

TEST(Runs, DesignCheckNotesThePublishedFigures)
{
    const std::string solubility =
        " and 4.7 % more air dissolved at saturator conditions (135.5 against 129.1 mg/L); "
        "the run's results stay those of the program's own model.";
    const PublishedNoteRow rows[] = {
        {"Assumed", &runCaseNamed("Assumed"), nullptr, 0, "7.97 mg/L",
         "Published data give 5.5 % more air supplied (7.97 against 7.53 mg/L)"},
        {"RecnsL", &runCaseNamed("RecnsL"), nullptr, 1, "1.402 m",
         "Published data give 0.4 % less depth (1.402 against 1.408 m)"},
        {"RecZD", &runCaseNamed("RecZD"), nullptr, 1, "77.70 %",
         "Published data give 0.2 % more efficiency (77.70 against 77.57 %)"},
        {"Assumed at 35 °C", &runCaseNamed("Assumed"), "35", 0, "water temperature 35.0 \u00b0C",
         "No published figure for this run: the published model holds for 1\u201330 \u00b0C only "
         "(the range of Hamme & Emerson's nitrogen measurements, the narrowest of its sources)."},
    };
    for (const PublishedNoteRow& row : rows) {
        SCOPED_TRACE(row.name);
        const RunCase& c = *row.run;
        const PathInfo* path = c.path ? pathByName(c.path) : nullptr;
        const Road road = path ? Road::Design : Road::Analysis;
        Global_Var g;
        for (const Typed& t : c.inputs) {
            const char* text = row.temperature && std::string(t.key) == "temperature_C" ? row.temperature : t.text;
            ASSERT_TRUE(enterInput(g, *quantityByKey(t.key, road), road, text, t.caseIndex).accepted());
        }
        const RunOutcome out = path ? runDesign(g, *path) : runAnalysis(g, c.method);
        ASSERT_EQ(out.status, RunStatus::Ok) << out.message;
        const std::vector<Finding> findings = checkRun(g, road, CheckScope::WithPublished);
        const Finding* note = nullptr;
        int notes = 0;
        for (const Finding& f : findings)
            if (f.id == "model_published") {
                ++notes;
                if (f.caseNumber == row.caseNumber)
                    note = note ? note : &f;
            }
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(notes, path && !row.temperature ? 3 : 1);
        EXPECT_EQ(severityId(note->severity), "note");
        EXPECT_EQ(note->valueText, row.valueText);
        const bool missing = row.temperature != nullptr;
        EXPECT_EQ(note->explanation, missing ? std::string(row.explanation) : row.explanation + solubility);
        EXPECT_NE(note->source.find("Benson & Krause 1984"), std::string::npos);
        EXPECT_NE(note->source.find("IAPWS"), std::string::npos);
        // Only the full check with the texts gives it.
        for (const auto& [scope, texts] : {std::pair{CheckScope::All, FindingTexts::All},
                                           std::pair{CheckScope::WithPublished, FindingTexts::IdsOnly}})
            for (const Finding& f : checkRun(g, road, scope, texts))
                EXPECT_NE(f.id, "model_published");
    }
}

// What stops a run: the outcome says so, and the selectors stay as they were.
TEST(Runs, StoppedRunsSayWhyAndSetNoSelector)
{
    {
        // Nothing typed: the solubilities divide 0 by 0, after the
        // saturator conditions were worked out.
        Global_Var g;
        g.nsMethod = 2;
        const RunOutcome out = runAssumed(g);
        EXPECT_EQ(out.status, RunStatus::Fault);
        EXPECT_EQ(out.fault, FpFault::InvalidOperation);
        EXPECT_EQ(out.message, faultMessage(FpFault::InvalidOperation));
        EXPECT_EQ(out.reached, RunStage::SaturatorPressure);
        EXPECT_EQ(g.TK, 273.15);
        EXPECT_EQ(g.nsMethod, 2);
    }
    {
        // A reading whose search stops at an efficiency above 100 %.
        Global_Var g = test::typicalConditions();
        calcpm(g);
        correctVp(g, 100);
        g.DOm = 12;
        g.nsMethod = 1;
        const double ns = g.ns;
        const RunOutcome out = runMeasured(g);
        EXPECT_EQ(out.status, RunStatus::NoAgreement);
        EXPECT_EQ(out.search, SearchOutcome::OutOfRange);
        EXPECT_EQ(g.ns, ns);
        EXPECT_EQ(g.nsMethod, 1);
    }
    {
        // The diameter iteration held to one pass cannot settle.
        Global_Var g = test::typicalInputs();
        g.Q = 1000.0 / 3600, g.NSat = 2, g.areq = 8, g.z = 1.5;
        g.DSat1 = 1.0, g.DSat2 = 1.5, g.DSat3 = 2.0;
        const RunOutcome out = runDesign(g, *pathByName("AirZD"), 1);
        EXPECT_EQ(out.status, RunStatus::NotSettled);
        EXPECT_FALSE(out.loadings.converged);
        EXPECT_EQ(g.DesPath, 0);
        EXPECT_EQ(g.L1Text, "");
    }
}

// The list of run types holds each method and each path once, each at the
// place runTypeIndex gives it, and a path's code finds the path of that code.
TEST(Runs, RunTypesAreEachMethodAndPathOnce)
{
    for (std::size_t i = 0; i < runTypes.size(); ++i) {
        const RunType t = runTypes[i];
        EXPECT_EQ(runTypeIndex(t), i);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(runTypes[j] == t) << i << " repeats " << j;
        if (!t.isAnalysis()) {
            EXPECT_EQ(pathOf(t.path).code, t.path);
            EXPECT_EQ(pathOf(t.path).desPath(), t.code());
        }
    }
    EXPECT_EQ(runTypes[2], RunType::analysis(AnalysisMethod::Measured));
    EXPECT_EQ(runTypes.back(), RunType::design(PathCode::AirZD));
}

} // namespace
} // namespace korvan
