#include "PathScreens.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Fault.h"
#include "RunState.h"
#include "Screens.h"

namespace korvan {

namespace {

using Q = QuantityId;

// The screen tables of one screen of one path, built once and kept for the
// program's life: the screens refer to them.
struct Built {
    std::vector<LabelRow> labels;
    std::vector<ErrorRow> errors;
    std::vector<InputRow> inputs;
    std::vector<OutputRow> outputs;
    std::vector<const char*> tabOrder;
    ScreenDef def{};
};

enum class Kind { Inputs, Packing, Results };

// One family of case quantities: the loadings or the diameters, as a case
// input on screen 1 and as the derived row on screen 3.
struct CaseFamily {
    QuantityId quantity;
    const char* in[3];
    const char* out[3];      // the outputs on screen 3
    const char* heading[3];  // the column headings of screen 3
    const char* range;       // above the three inputs
    const char* title;       // before the column headings
    const char* unit;        // after them
    const char* derived;     // the label of the derived row of screen 3
    const char* errorLabel;
};

const CaseFamily loadings = {
    .quantity = Q::L,
    .in = {"L1In", "L2In", "L3In"},
    .out = {"L1Out", "L2Out", "L3Out"},
    .heading = {"L1Label", "L2Label", "L3Label"},
    .range = "Range for the hydraulic loading [in kg/m2s]:",
    .title = "Hydraulic loading:",
    .unit = "kg/m2s",
    .derived = "Hydraulic loading [kg/m2s]:",
    .errorLabel = "LabelErrorL",
};

const CaseFamily diameters = {
    .quantity = Q::DSat,
    .in = {"DSat1In", "DSat2In", "DSat3In"},
    .out = {"DSat1Out", "DSat2Out", "DSat3Out"},
    .heading = {"DSat1Label", "DSat2Label", "DSat3Label"},
    .range = "Range for the saturator diameter [in m]:",
    .title = "Saturator diameter:",
    .unit = "m",
    .derived = "Saturator diameter [m]:",
    .errorLabel = "LabelErrorD",
};

const CaseFamily& given(const PathInfo& p) { return p.givenLoadings() ? loadings : diameters; }
const CaseFamily& derived(const PathInfo& p) { return p.givenLoadings() ? diameters : loadings; }

// The case columns of every screen of the road.
constexpr int caseX[3] = {376, 432, 488};
constexpr int resultX[3] = {312, 368, 424};

// An input row of screen 1 or 2: its label at the left, the edit in the
// common column, its error label to the right.
struct Entry {
    const char* label;
    const char* text;
    int y;
    InputRow input;
    int labelX = 96;
    int errorHeight = 30;
};

void addEntry(Built& b, Entry e)
{
    b.labels.push_back({.name = e.label, .text = e.text, .x = e.labelX, .y = e.y + 4});
    e.input.x = 376;
    e.input.y = e.y;
    b.inputs.push_back(e.input);
    b.errors.push_back(
        {.name = e.input.errorLabel, .x = 432, .y = e.y - 2, .width = 164, .height = e.errorHeight});
    b.tabOrder.push_back(e.input.name);
}

void buildInputs(Built& b, const PathInfo& p)
{
    const PathQuirks& quirks = quirksOf(p);
    b.labels.push_back({.name = "Label2", .text = "Enter the following parameters:", .x = 80, .y = 40});
    b.tabOrder.push_back("NextButton");
    if (p.fixedAir()) {
        addEntry(b, {"AreqLabel", "Air requirement [in mg(excess air)/L(raw water]:", 72,
                     {.name = "areqIn", .quantity = typed(Q::areq),
                      .maxLength = quirks.recycleLength,
                      .errorLabel = "LabelErrorAir", .refresh = "VreqOut"}});
        // The requirement as a volume, shown below it.
        b.labels.push_back({.name = "Label3", .text = "[in mL(excess air)/L(raw water)]:",
                            .x = 200, .y = 104, .look = Look::Navy});
        b.outputs.push_back(outputOf("VreqOut", 376, 100, results::Vreq));
    } else {
        addEntry(b, {"RecLabel", "Recycle ratio [in %]:", 72,
                     {.name = "RecIn", .quantity = typed(Q::Rec), .maxLength = quirks.recycleLength,
                      .errorLabel = "LabelErrorRec"}});
    }
    if (p.fixedDepth()) {
        addEntry(b, {"Label1", "Effective packing depth [in mm]:", 136,
                     {.name = "zIn", .quantity = typed(Q::z), .maxLength = 4,
                      .errorLabel = "LabelErrorz"}});
    } else {
        addEntry(b, {"Label1", "Saturator efficiency [in %]:", 136,
                     {.name = "nsIn", .quantity = typed(Q::ns), .maxLength = 4,
                      .errorLabel = "LabelErrorns"}});
    }
    addEntry(b, {.label = "Label4", .text = "Number of saturators operating in parallel:", .y = 176,
                 .input = {.name = "NSatIn", .quantity = typed(Q::NSat),
                           .maxLength = quirks.nSatLength, .errorLabel = "LabelErrorNSat"},
                 .errorHeight = 42});
    // The three case inputs side by side, Case 1 to 3 from left to right.
    const CaseFamily& f = given(p);
    b.labels.push_back(
        {.name = "LInLabel", .text = f.range, .x = 96, .y = 222, .width = 250, .height = 28});
    for (int i = 0; i < 3; ++i) {
        b.inputs.push_back({.name = f.in[i], .quantity = typed(f.quantity), .caseIndex = i,
                            .x = caseX[i], .y = 224, .maxLength = 4,
                            .errorLabel = f.errorLabel,
                            .checkOnChange = quirks.liveLastCase && i == 2});
        b.tabOrder.push_back(f.in[i]);
    }
    b.errors.push_back({.name = f.errorLabel, .x = 376, .y = 252, .width = 216, .height = 44});
    for (const char* name : {"BackButton", "HelpButton"})
        b.tabOrder.push_back(name);
    if (p.fixedAir() && !quirks.volumeLastInTabs)
        b.tabOrder.push_back("VreqOut");
    b.tabOrder.push_back("QuitButton");
    if (p.fixedAir() && quirks.volumeLastInTabs)
        b.tabOrder.push_back("VreqOut");
    b.def = {.objectName = p.screens[0], .caption = quirks.inputsCaption, .helpTopic = 20,
             .nextScreen = p.screens[1], .backScreen = "D_SatDes1Form"};
}

void buildPacking(Built& b, const PathInfo& p)
{
    b.labels.push_back({.name = "Label2",
                        .text = "Enter the following parameters for the packing material:",
                        .x = 80, .y = 48});
    b.tabOrder.push_back("NextButton");
    addEntry(b, {"aLabel", "Specific surface area [in m2/m3]:", 96,
                 {.name = "aIn", .quantity = typed(Q::a), .maxLength = 5,
                  .errorLabel = "ErrorLabel1"}});
    addEntry(b, {"dpLabel", "Nominal packing size [in mm]:", 140,
                 {.name = "dpIn", .quantity = typed(Q::dp), .maxLength = 4,
                  .errorLabel = "ErrorLabel2"}});
    // The long label of the surface tension starts further left.
    addEntry(b, {"sigcLabel", "Critical surface tension of packing material [in kg/s2]:", 184,
                 {.name = "sigcIn", .quantity = typed(Q::sigc), .maxLength = 6,
                  .errorLabel = "ErrorLabel3"},
                 88});
    for (const char* name : {"BackButton", "HelpButton", "QuitButton"})
        b.tabOrder.push_back(name);
    b.def = {.objectName = p.screens[1], .caption = "Design a new system", .helpTopic = 300,
             .backScreen = p.screens[0]};
}

// A results row: its label and three case outputs of one quantity, in the
// format the program shows it in as a result.
struct CaseRowDef {
    const char* label;
    const char* text;
    int y;
    const char* const* names;
    const RealField* fields;
    double factor;
    Format format;
    bool readOnly = true;
    const TextField* texts = nullptr;
    int labelX = 64;
};

void addCaseRow(Built& b, const CaseRowDef& r)
{
    b.labels.push_back(
        {.name = r.label, .text = r.text, .x = r.labelX, .y = r.y + 4, .look = Look::Navy});
    for (int i = 0; i < 3; ++i)
        b.outputs.push_back({.name = r.names[i], .x = resultX[i], .y = r.y, .field = r.fields[i],
                             .factor = r.factor, .strWidth = r.format.width,
                             .strDecimals = r.format.decimals,
                             .textField = r.texts ? r.texts[i] : nullptr,
                             .readOnly = r.readOnly});
}

// The derived row of a case family, or another case quantity of the table.
CaseRowDef familyRow(const CaseFamily& f, int y, bool readOnly)
{
    const QuantityDef& q = quantity(f.quantity);
    return {.label = "DSatLabel", .text = f.derived, .y = y, .names = f.out,
            .fields = q.caseFields, .factor = q.factor, .format = q.result, .readOnly = readOnly,
            .texts = q.caseTexts};
}

CaseRowDef quantityRow(const char* label, const char* text, int y, const char* const* names,
                       const RealField* fields, QuantityId id, bool readOnly = true)
{
    const QuantityDef& q = quantity(id);
    return {.label = label, .text = text, .y = y, .names = names, .fields = fields,
            .factor = q.factor, .format = q.result, .readOnly = readOnly};
}

CaseRowDef concentrationRow(const char* label, const char* text, int y, const char* const* names,
                            const RealField* fields, const ResultFormat& shown)
{
    // The gas names stand just before their rows.
    return {.label = label, .text = text, .y = y, .names = names, .fields = fields,
            .factor = shown.factor, .format = shown.format, .labelX = 240};
}

// The column headings of the cases: the case inputs as the designer sees them.
void addCaseHeadings(Built& b, const PathInfo& p, int y)
{
    const CaseFamily& f = given(p);
    const QuantityDef& q = quantity(f.quantity);
    b.labels.push_back({.name = "Label3", .text = f.title, .x = 64, .y = y, .look = Look::Navy});
    for (int i = 0; i < 3; ++i)
        b.labels.push_back({.name = f.heading[i], .text = "", .x = resultX[i], .y = y,
                            .look = Look::Navy, .width = 50, .height = 16,
                            .textField = q.caseTexts[i], .centred = true});
    b.labels.push_back({.name = "Label5", .text = f.unit, .x = 480, .y = y, .look = Look::Navy});
}

// The one flow per saturator of the paths with one recycle ratio (the
// report prints it in all three case columns).
void addFlow(Built& b, int y, bool typable)
{
    const QuantityDef& qs = quantity(Q::qs);
    b.labels.push_back({.name = "qsLabel", .text = "Flow rate per saturator [m3/h]:", .x = 64,
                        .y = y + 4, .look = Look::Navy});
    OutputRow out = outputOf("qsOut", resultX[0], y, {qs.field, qs.factor, qs.result});
    out.readOnly = !typable;
    b.outputs.push_back(out);
}

constexpr const char* labelsOfSolubility[2] = {"Actual solubility of air at saturator conditions",
                                               "[mg/L]:"};

void buildResults(Built& b, const PathInfo& p)
{
    const PathQuirks& quirks = quirksOf(p);
    const CaseFamily& d = derived(p);
    const bool typable = quirks.resultsTypable;
    b.labels.push_back(
        {.name = "Label1", .text = quirks.resultsHeading, .x = 40, .y = 32, .look = Look::NavyBold});
    if (!p.fixedDepth()) {
        addFlow(b, 72, typable);
        addCaseHeadings(b, p, 112);
        addCaseRow(b, familyRow(d, 136, true));
        static const char* const depths[3] = {"z1Out", "z2Out", "z3Out"};
        addCaseRow(b, quantityRow("Label2", "Effective packing depth [mm]:", 168, depths, cases::z,
                                  Q::z));
        // One set of leaving concentrations for all cases (the report prints
        // it in all three case rows).
        const char* heads[3][2] = {{"CsOLabel", "Oxygen"}, {"CsNLabel", "Nitrogen"},
                                   {"CsLabel", "Air"}};
        for (int i = 0; i < 3; ++i)
            b.labels.push_back({.name = heads[i][0], .text = heads[i][1], .x = resultX[i], .y = 212,
                                .look = Look::Navy, .width = 50, .height = 16, .centred = true});
        b.labels.push_back(
            {.name = "Label4", .text = labelsOfSolubility[0], .x = 64, .y = 228, .look = Look::Navy});
        b.labels.push_back(
            {.name = "Label7", .text = labelsOfSolubility[1], .x = 64, .y = 244, .look = Look::Navy});
        b.outputs.push_back(outputOf("CsOOut", resultX[0], 232, results::CsO));
        b.outputs.push_back(outputOf("CsNOut", resultX[1], 232, results::CsN));
        b.outputs.push_back(
            outputOf("CsOut", resultX[2], 232, results::Cs));
    } else {
        // Each case has its own bed, so its own efficiency and leaving
        // concentrations; with a fixed air requirement also its own flow,
        // and then the case headings stand above the flow.
        int y = 68;
        if (p.fixedAir()) {
            addCaseHeadings(b, p, y);
            static const char* const flows[3] = {"qs1Out", "qs2Out", "qs3Out"};
            addCaseRow(b, quantityRow("qsLabel", "Flow rate per saturator [m3/h]:", y + 20, flows,
                                      cases::qs, Q::qs));
            y += 48;
        } else {
            addFlow(b, y, typable);
            addCaseHeadings(b, p, y + 32);
            y += 52;
        }
        addCaseRow(b, familyRow(d, y, !typable));
        static const char* const efficiencies[3] = {"ns1Out", "ns2Out", "ns3Out"};
        addCaseRow(b, quantityRow("Label2", "Saturator efficiency [%]:", y + 28, efficiencies,
                                  cases::ns, Q::ns, !typable));
        b.labels.push_back({.name = "Label4", .text = labelsOfSolubility[0], .x = 64, .y = y + 64,
                            .look = Look::Navy});
        b.labels.push_back({.name = "Label7", .text = labelsOfSolubility[1], .x = 64, .y = y + 78,
                            .look = Look::Navy});
        static const char* const oxygen[3] = {"CsO1Out", "CsO2Out", "CsO3Out"};
        static const char* const nitrogen[3] = {"CsN1Out", "CsN2Out", "CsN3Out"};
        static const char* const air[3] = {"Cs1Out", "Cs2Out", "Cs3Out"};
        addCaseRow(b, concentrationRow("CsOLabel", "Oxygen", y + 88, oxygen, cases::CsO,
                                       results::CsO));
        addCaseRow(b, concentrationRow("CsNLabel", "Nitrogen", y + 114, nitrogen, cases::CsN,
                                       results::CsN));
        addCaseRow(b, concentrationRow("CsLabel", "Air", y + 140, air, cases::Cs, results::Cs));
    }
    for (const char* name : {"NextButton", "BackButton", "HelpButton", "QuitButton"})
        b.tabOrder.push_back(name);
    for (const OutputRow& row : b.outputs)
        b.tabOrder.push_back(row.name);
    b.def = {.objectName = p.screens[2], .caption = "Design a new system", .helpTopic = 270,
             .backScreen = p.screens[1]};
}

// Every screen's tables, built on first use.
const ScreenDef& screenOf(const PathInfo& p, Kind kind)
{
    static std::map<std::pair<const PathInfo*, Kind>, std::unique_ptr<Built>> built;
    std::unique_ptr<Built>& slot = built[{&p, kind}];
    if (slot)
        return slot->def;
    slot = std::make_unique<Built>();
    Built& b = *slot;
    switch (kind) {
    case Kind::Inputs:
        buildInputs(b, p);
        break;
    case Kind::Packing:
        buildPacking(b, p);
        break;
    case Kind::Results:
        buildResults(b, p);
        break;
    }
    b.def.road = Road::Design;
    b.def.labels = b.labels;
    b.def.errors = b.errors;
    b.def.inputs = b.inputs;
    b.def.outputs = b.outputs;
    b.def.tabOrder = b.tabOrder;
    return b.def;
}

// The factory of a path's screen, by the path's place in the table.
template <std::size_t Index, Kind K> QWidget* makeScreen()
{
    const PathInfo& p = pathTable()[Index];
    if constexpr (K == Kind::Inputs)
        return new PathInputsScreen(p);
    else if constexpr (K == Kind::Packing)
        return new PathPackingScreen(p);
    else
        return new PathResultsScreen(p);
}

template <std::size_t... I> void registerAll(std::index_sequence<I...>)
{
    ((registerScreen(pathTable()[I].screens[0], makeScreen<I, Kind::Inputs>),
      registerScreen(pathTable()[I].screens[1], makeScreen<I, Kind::Packing>),
      registerScreen(pathTable()[I].screens[2], makeScreen<I, Kind::Results>)),
     ...);
}

} // namespace

PathInputsScreen::PathInputsScreen(const PathInfo& path)
    : WizardScreen(screenOf(path, Kind::Inputs)), m_path(path)
{
}

PathPackingScreen::PathPackingScreen(const PathInfo& path, int maxPasses)
    : WizardScreen(screenOf(path, Kind::Packing)), m_path(path), m_maxPasses(maxPasses)
{
}

const char* const unsettledLoadingsMessage =
    "The hydraulic loadings did not settle for these saturator diameters, so no results can be "
    "shown. Try other saturator diameters, another packing depth or other packing data.";

void PathPackingScreen::next()
{
    const RunOutcome run = runDesignPathChain(record(), m_path, m_maxPasses);
    throwIfFault(run);
    if (run.status == RunStatus::NotSettled) {
        // Nothing of the unfinished iteration is a result: the screen stays
        // and tells the designer what to change.
        reportFault(this, QString::fromUtf8(unsettledLoadingsMessage));
        return;
    }
    clearErrors();
    go(m_path.screens[2]);
}

PathResultsScreen::PathResultsScreen(const PathInfo& path)
    : WizardScreen(screenOf(path, Kind::Results)), m_path(path)
{
}

void PathResultsScreen::formShow()
{
    fillFromRecord();
    runState(Road::Design).note({.kind = RunEvent::Kind::ResultsShown, .path = m_path.desPath()});
}

void PathResultsScreen::next()
{
    record().DesPath = m_path.desPath();
    go(m_path.resultScreen());
}

void registerPathScreens() { registerAll(std::make_index_sequence<8>{}); }

} // namespace korvan
