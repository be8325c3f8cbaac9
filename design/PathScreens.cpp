#include "PathScreens.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "AirSupply.h"
#include "Fault.h"
#include "Reports.h"

namespace korvan {

namespace {

// The screen tables of one screen of one path, built once and kept for the
// program's life: the screens refer to them.
struct Built {
    std::vector<LabelRow> labels;
    std::vector<ErrorRow> errors;
    std::vector<InputRow> inputs;
    std::vector<OutputRow> outputs;
    std::vector<const char*> tabOrder;
    std::vector<MarkRow> marks;
    ScreenDef def{};

    const ScreenDef& finish(ScreenDef d)
    {
        d.labels = labels;
        d.errors = errors;
        d.inputs = inputs;
        d.outputs = outputs;
        d.tabOrder = tabOrder;
        d.marks = marks;
        d.sheet = designSheet;
        def = d;
        return def;
    }
};

// One family of case quantities: the loadings or the diameters, as a case
// input on screen 1 and as the derived row on screen 3.
struct CaseFamily {
    const char* in[3];
    const char* out[3];      // the outputs on screen 3 and the report cells
    const char* heading[3];  // the column headings of screen 3
    const RealField* field;
    const TextField* text;
    const char* range;       // above the three inputs
    const char* title;       // before the column headings
    const char* unit;        // after them
    const char* derived;     // the derived row of screen 3
    int derivedWidth, derivedDecimals;
    Accept accept;
    const char* message;
    const char* errorLabel;
    const char* mark;
};

const CaseFamily loadings = {
    .in = {"L1In", "L2In", "L3In"},
    .out = {"L1Out", "L2Out", "L3Out"},
    .heading = {"L1Label", "L2Label", "L3Label"},
    .field = cases::L,
    .text = cases::LText,
    .range = "Range for the hydraulic loading [in kg/m2s]:",
    .title = "Hydraulic loading:",
    .unit = "kg/m2s",
    .derived = "Hydraulic loading [kg/m2s]:",
    .derivedWidth = 5,
    .derivedDecimals = 1,
    // The bound is 100, though the message names 50.
    .accept = between(0, false, 100, false),
    .message = "The hydraulic loading should lie between 0 and 50 kg/m2s. At higher loadings, "
               "flooding may occur.",
    .errorLabel = "LabelErrorL",
    .mark = "CheckL",
};

const CaseFamily diameters = {
    .in = {"DSat1In", "DSat2In", "DSat3In"},
    .out = {"DSat1Out", "DSat2Out", "DSat3Out"},
    .heading = {"DSat1Label", "DSat2Label", "DSat3Label"},
    .field = cases::DSat,
    .text = cases::DSatText,
    .range = "Range for the saturator diameter [in m]:",
    .title = "Saturator diameter:",
    .unit = "m",
    .derived = "Saturator diameter [m]:",
    .derivedWidth = 4,
    .derivedDecimals = 2,
    .accept = above(0),
    .message = "The saturator diameter must be greater than 0m",
    .errorLabel = "LabelErrorD",
    .mark = "CheckD",
};

const CaseFamily& given(const DesignPath& p)
{
    return p.choice.cases == CaseInput::Loadings ? loadings : diameters;
}
const CaseFamily& derived(const DesignPath& p)
{
    return p.choice.cases == CaseInput::Loadings ? diameters : loadings;
}

bool fixedAir(const DesignPath& p) { return p.choice.recycle == RecycleBasis::FixedAir; }
bool fixedDepth(const DesignPath& p) { return p.choice.saturator == SaturatorBasis::Depth; }

// The case columns of every screen of the road.
constexpr int caseX[3] = {376, 432, 488};
constexpr int resultX[3] = {312, 368, 424};

// The marks of the seven computed-or-entered rows: "x" for the rows the path
// takes from the designer, empty for the others; the flow is never entered.
std::vector<MarkRow> marksOf(const DesignPath& p)
{
    return {
        {"Checkqs", false},
        {"CheckL", p.choice.cases == CaseInput::Loadings},
        {"CheckD", p.choice.cases == CaseInput::Diameters},
        {"Checkz", fixedDepth(p)},
        {"Checkns", !fixedDepth(p)},
        {"Checkasup", fixedAir(p)},
        {"CheckRec", !fixedAir(p)},
    };
}

// An input row of screen 1 or 2: its label at the left, the edit in the
// common column, its error label to the right.
void addEntry(Built& b, const char* labelName, const char* labelText, int y, InputRow row,
              int errorHeight = 30)
{
    b.labels.push_back({labelName, labelText, 96, y + 4});
    row.y = y;
    row.x = 376;
    row.check = true;
    b.inputs.push_back(row);
    b.errors.push_back({row.errorLabel, 432, y - 2, 164, errorHeight});
    b.tabOrder.push_back(row.name);
}

const ScreenDef& buildInputs(const DesignPath& p)
{
    static std::map<const DesignPath*, std::unique_ptr<Built>> built;
    std::unique_ptr<Built>& slot = built[&p];
    if (slot)
        return slot->def;
    slot = std::make_unique<Built>();
    Built& b = *slot;
    b.labels.push_back({"Label2", "Enter the following parameters:", 80, 40});
    b.tabOrder.push_back("NextButton");
    if (fixedAir(p)) {
        addEntry(b, "AreqLabel", "Air requirement [in mg(excess air)/L(raw water]:", 72,
                 {.name = "areqIn", .maxLength = p.recycleLength, .field = &Global_Var::areq,
                  .strWidth = 4, .strDecimals = 1,
                  .reportLabels = {"asup1Out", "asup2Out", "asup3Out"}, .accept = above(0),
                  .message = "The air requirement must be greater than 0 mg/L",
                  .errorLabel = "LabelErrorAir", .afterStore = calcVreq, .refresh = "VreqOut"});
        // The requirement as a volume, shown below it.
        b.labels.push_back({"Label3", "[in mL(excess air)/L(raw water)]:", 200, 104, Look::Navy});
        b.outputs.push_back({"VreqOut", 376, 100, &Global_Var::Vreq, 1, 4, 1});
    } else {
        addEntry(b, "RecLabel", "Recycle ratio [in %]:", 72,
                 {.name = "RecIn", .maxLength = p.recycleLength, .field = &Global_Var::Rec,
                  .divisor = 100, .shownFactor = 100, .strWidth = 5, .strDecimals = 2,
                  .reportLabels = {"Rec1Out", "Rec2Out", "Rec3Out"}, .accept = above(0),
                  .message = "The recycle ratio must be greater than 0%",
                  .errorLabel = "LabelErrorRec"});
    }
    if (fixedDepth(p)) {
        addEntry(b, "Label1", "Effective packing depth [in mm]:", 136,
                 {.name = "zIn", .maxLength = 4, .field = &Global_Var::z, .divisor = 1000,
                  .shownFactor = 1000, .strWidth = 4, .strDecimals = 0,
                  .reportLabels = {"z1Out", "z2Out", "z3Out"}, .accept = above(0),
                  .message = "The entered value must be greater than 0",
                  .errorLabel = "LabelErrorz"});
    } else {
        addEntry(b, "Label1", "Saturator efficiency [in %]:", 136,
                 {.name = "nsIn", .maxLength = 4, .field = &Global_Var::ns, .divisor = 100,
                  .shownFactor = 100, .strWidth = 4, .strDecimals = 1,
                  .reportLabels = {"ns1Out", "ns2Out", "ns3Out"},
                  .accept = between(0, false, 100, true),
                  .message = "The saturator efficiency must lie between 0 and 100%",
                  .errorLabel = "LabelErrorns"});
    }
    addEntry(b, "Label4", "Number of saturators operating in parallel:", 176,
             {.name = "NSatIn", .maxLength = p.nSatLength, .field = &Global_Var::NSat,
              .strWidth = 2, .strDecimals = 0, .reportLabels = {"NSatOut"}, .accept = above(0),
              .message = "The number of saturators operating in parallel must be greater than 0",
              .errorLabel = "LabelErrorNSat"},
             42);
    // The three case inputs side by side, Case 1 to 3 from left to right.
    const CaseFamily& f = given(p);
    b.labels.push_back({"LInLabel", f.range, 96, 222, Look::Plain, 250, 28});
    for (int i = 0; i < 3; ++i) {
        b.inputs.push_back({.name = f.in[i], .x = caseX[i], .y = 224, .maxLength = 4,
                            .field = f.field[i], .strWidth = 4, .strDecimals = 1,
                            .reportLabels = {f.out[i]}, .check = true, .accept = f.accept,
                            .message = f.message, .errorLabel = f.errorLabel,
                            .textField = f.text[i],
                            .checkOnChange = p.liveLastCase && i == 2});
        b.tabOrder.push_back(f.in[i]);
    }
    b.errors.push_back({f.errorLabel, 376, 252, 216, 44});
    for (const char* name : {"BackButton", "HelpButton"})
        b.tabOrder.push_back(name);
    if (fixedAir(p) && !p.volumeLastInTabs)
        b.tabOrder.push_back("VreqOut");
    b.tabOrder.push_back("QuitButton");
    if (fixedAir(p) && p.volumeLastInTabs)
        b.tabOrder.push_back("VreqOut");
    return b.finish({.objectName = p.screens[0], .caption = p.inputsCaption, .helpTopic = 20,
                     .nextScreen = p.screens[1], .backScreen = "D_SatDes1Form"});
}

const ScreenDef& buildPacking(const DesignPath& p)
{
    static std::map<const DesignPath*, std::unique_ptr<Built>> built;
    std::unique_ptr<Built>& slot = built[&p];
    if (slot)
        return slot->def;
    slot = std::make_unique<Built>();
    Built& b = *slot;
    constexpr const char* positive = "The entered value must be greater than 0";
    b.labels.push_back(
        {"Label2", "Enter the following parameters for the packing material:", 80, 48});
    b.tabOrder.push_back("NextButton");
    addEntry(b, "aLabel", "Specific surface area [in m2/m3]:", 96,
             {.name = "aIn", .maxLength = 5, .field = &Global_Var::a, .strWidth = 3,
              .strDecimals = 0, .reportLabels = {"aOut"}, .accept = above(0),
              .message = positive, .errorLabel = "ErrorLabel1"});
    addEntry(b, "dpLabel", "Nominal packing size [in mm]:", 140,
             {.name = "dpIn", .maxLength = 4, .field = &Global_Var::dp, .divisor = 1000,
              .shownFactor = 1000, .strWidth = 3, .strDecimals = 0, .reportLabels = {"dpOut"},
              .accept = above(0), .message = positive, .errorLabel = "ErrorLabel2"});
    addEntry(b, "sigcLabel", "Critical surface tension of packing material [in kg/s2]:", 184,
             {.name = "sigcIn", .maxLength = 6, .field = &Global_Var::sigc, .strWidth = 5,
              .strDecimals = 3, .reportLabels = {"sigcOut"}, .accept = above(0),
              .message = positive, .errorLabel = "ErrorLabel3"});
    // The long label of the surface tension starts further left.
    b.labels.back().x = 88;
    for (const char* name : {"BackButton", "HelpButton", "QuitButton"})
        b.tabOrder.push_back(name);
    return b.finish({.objectName = p.screens[1], .caption = "Design a new system",
                     .helpTopic = 300, .backScreen = p.screens[0]});
}

// A results row: its label and three case outputs.
void addCaseRow(Built& b, const char* labelName, const char* labelText, int y,
                const char* const (&names)[3], const RealField* fields, double factor, int width,
                int decimals, bool readOnly, const TextField* texts = nullptr)
{
    b.labels.push_back({labelName, labelText, 64, y + 4, Look::Navy});
    for (int i = 0; i < 3; ++i)
        b.outputs.push_back({names[i], resultX[i], y, fields[i], factor, width, decimals,
                             {names[i]}, 50, 21, texts ? texts[i] : nullptr, readOnly});
}

// The column headings of the cases: the case inputs as the designer sees them.
void addCaseHeadings(Built& b, const DesignPath& p, int y)
{
    const CaseFamily& f = given(p);
    b.labels.push_back({"Label3", f.title, 64, y, Look::Navy});
    for (int i = 0; i < 3; ++i)
        b.labels.push_back({f.heading[i], "", resultX[i], y, Look::Navy, 50, 16, false, f.text[i],
                            true});
    b.labels.push_back({"Label5", f.unit, 480, y, Look::Navy});
}

// The one flow per saturator of the paths with one recycle ratio, in all
// three case columns of the report.
void addFlow(Built& b, int y, bool typable)
{
    b.labels.push_back({"qsLabel", "Flow rate per saturator [m3/h]:", 64, y + 4, Look::Navy});
    b.outputs.push_back({"qsOut", resultX[0], y, &Global_Var::qs, 3600, 5, 1,
                         {"qs1Out", "qs2Out", "qs3Out"}, 50, 21, nullptr, !typable});
}

const ScreenDef& buildResults(const DesignPath& p)
{
    static std::map<const DesignPath*, std::unique_ptr<Built>> built;
    std::unique_ptr<Built>& slot = built[&p];
    if (slot)
        return slot->def;
    slot = std::make_unique<Built>();
    Built& b = *slot;
    const CaseFamily& d = derived(p);
    const bool typable = p.resultsTypable;
    b.labels.push_back({"Label1", p.resultsHeading, 40, 32, Look::Bold});
    if (!fixedDepth(p)) {
        addFlow(b, 72, typable);
        addCaseHeadings(b, p, 112);
        addCaseRow(b, "DSatLabel", d.derived, 136, d.out, d.field, 1, d.derivedWidth,
                   d.derivedDecimals, true, d.text);
        addCaseRow(b, "Label2", "Effective packing depth [mm]:", 168, {"z1Out", "z2Out", "z3Out"},
                   cases::z, 1000, 4, 0, true);
        // One set of leaving concentrations for all cases, in all three
        // case rows of the report.
        const char* heads[3][2] = {{"CsOLabel", "Oxygen"}, {"CsNLabel", "Nitrogen"},
                                   {"CsLabel", "Air"}};
        for (int i = 0; i < 3; ++i)
            b.labels.push_back({heads[i][0], heads[i][1], resultX[i], 212, Look::Navy, 50, 16,
                                false, nullptr, true});
        b.labels.push_back(
            {"Label4", "Actual solubility of air at saturator conditions", 64, 228, Look::Navy});
        b.labels.push_back({"Label7", "[mg/L]:", 64, 244, Look::Navy});
        b.outputs.push_back({"CsOOut", resultX[0], 232, &Global_Var::CsO, 1, 5, 1,
                             {"CsO1Out", "CsO2Out", "CsO3Out"}});
        b.outputs.push_back({"CsNOut", resultX[1], 232, &Global_Var::CsN, 1, 5, 1,
                             {"CsN1Out", "CsN2Out", "CsN3Out"}});
        b.outputs.push_back(
            {"CsOut", resultX[2], 232, &Global_Var::Cs, 1, 5, 1, {"Cs1Out", "Cs2Out", "Cs3Out"}});
    } else {
        // Each case has its own bed, so its own efficiency and leaving
        // concentrations; with a fixed air requirement also its own flow,
        // and then the case headings stand above the flow.
        int y = 68;
        if (fixedAir(p)) {
            addCaseHeadings(b, p, y);
            addCaseRow(b, "qsLabel", "Flow rate per saturator [m3/h]:", y + 20,
                       {"qs1Out", "qs2Out", "qs3Out"}, cases::qs, 3600, 5, 1, true);
            y += 48;
        } else {
            addFlow(b, y, typable);
            addCaseHeadings(b, p, y + 32);
            y += 52;
        }
        addCaseRow(b, "DSatLabel", d.derived, y, d.out, d.field, 1, d.derivedWidth,
                   d.derivedDecimals, !typable, d.text);
        addCaseRow(b, "Label2", "Saturator efficiency [%]:", y + 28, {"ns1Out", "ns2Out", "ns3Out"},
                   cases::ns, 100, 5, 1, !typable);
        b.labels.push_back(
            {"Label4", "Actual solubility of air at saturator conditions", 64, y + 64, Look::Navy});
        b.labels.push_back({"Label7", "[mg/L]:", 64, y + 78, Look::Navy});
        addCaseRow(b, "CsOLabel", "Oxygen", y + 88, {"CsO1Out", "CsO2Out", "CsO3Out"}, cases::CsO,
                   1, 5, 1, true);
        addCaseRow(b, "CsNLabel", "Nitrogen", y + 114, {"CsN1Out", "CsN2Out", "CsN3Out"},
                   cases::CsN, 1, 5, 1, true);
        addCaseRow(b, "CsLabel", "Air", y + 140, {"Cs1Out", "Cs2Out", "Cs3Out"}, cases::Cs, 1, 5, 1,
                   true);
        // The gas names stand just before their rows.
        for (LabelRow& row : b.labels)
            for (const char* gas : {"CsOLabel", "CsNLabel", "CsLabel"})
                if (qstrcmp(row.name, gas) == 0)
                    row.x = 240;
    }
    b.marks = marksOf(p);
    for (const char* name : {"NextButton", "BackButton", "HelpButton", "QuitButton"})
        b.tabOrder.push_back(name);
    for (const OutputRow& row : b.outputs)
        b.tabOrder.push_back(row.name);
    return b.finish({.objectName = p.screens[2], .caption = "Design a new system",
                     .helpTopic = 270, .backScreen = p.screens[1]});
}

} // namespace

PathInputsScreen::PathInputsScreen(const DesignPath& path)
    : WizardScreen(buildInputs(path)), m_path(path)
{
}

PathPackingScreen::PathPackingScreen(const DesignPath& path)
    : WizardScreen(buildPacking(path)), m_path(path)
{
}

namespace {
int passBound = kMaxLoadingPasses;
}

void setLoadingPassBound(int passes) { passBound = passes > 0 ? passes : kMaxLoadingPasses; }

const char* const unsettledLoadingsMessage =
    "The hydraulic loadings did not settle for these saturator diameters, so no results can be "
    "shown. Try other saturator diameters, another packing depth or other packing data.";

void PathPackingScreen::next()
{
    const LoadingIteration outcome = runDesignChain(record(), m_path.choice, passBound);
    std::copy(std::begin(outcome.Lprev), std::end(outcome.Lprev), m_Lprev);
    if (!outcome.converged) {
        // Nothing of the unfinished iteration is a result: the screen stays
        // and tells the designer what to change.
        reportFault(this, QString::fromUtf8(unsettledLoadingsMessage));
        return;
    }
    clearErrors();
    go(m_path.screens[2]);
}

PathResultsScreen::PathResultsScreen(const DesignPath& path)
    : WizardScreen(buildResults(path)), m_path(path)
{
}

void PathResultsScreen::next()
{
    record().DesPath = m_path.desPath;
    go(resultScreen(m_path));
}

} // namespace korvan
