#include "A_Assuns1.h"

#include <QLineEdit>

#include "AirSupply.h"
#include "AnalysisReport.h"
#include "Checked.h"
#include "Fault.h"
#include "NumText.h"
#include "Reports.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"nsLabel", "Enter a value for the saturator efficiency [in %]:", 88, 84},
    {"Label2",
     "The actual concentrations of dissolved air and its components in the water leaving the "
     "saturator are:",
     88, 160, Look::Bold, 425, 26},
    {"CsOLabel", "Oxygen", 246, 208, Look::Navy},
    {"CsNLabel", "Nitrogen", 316, 208, Look::Navy},
    {"CsLabel", "Air", 400, 208, Look::Navy},
    {"Label3", "Actual solubility at saturator conditions", 96, 220, Look::Navy, 92, 26},
    {"Label7", "[mg/L]:", 192, 232, Look::Navy},
};

const ErrorRow errors[] = {{"LabelErrorns", 368, 78, 145, 25}};

// The change handler reads and stores the efficiency; leaving the edit only
// tests it.
void storedByChange(Global_Var&, double) {}

const InputRow inputs[] = {
    {.name = "nsIn", .x = 312, .y = 80, .maxLength = 4, .field = &Global_Var::ns,
     .shownFactor = 100, .strWidth = 4, .strDecimals = 1, .check = true,
     .accept = between(0, false, 100, true),
     .message = "The saturator efficiency must lie between 0 and 100%",
     .errorLabel = "LabelErrorns", .store = storedByChange},
};

const OutputRow outputs[] = {
    {"CsOOut", 240, 224, &Global_Var::CsO, 1, 5, 1},
    {"CsNOut", 312, 224, &Global_Var::CsN, 1, 5, 1},
    {"CsOut", 384, 224, &Global_Var::Cs, 1, 5, 1},
};

const char* const tabOrder[] = {"NextButton", "nsIn",   "BackButton", "HelpButton",
                                "QuitButton", "CsOOut", "CsNOut",     "CsOut"};

const ScreenDef def = {
    .objectName = "A_Assuns1Form",
    .caption = "Assume a saturator efficiency",
    .helpTopic = 80,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .outputs = outputs,
    .tabOrder = tabOrder,
    .sheet = analysisSheet,
    .backScreen = "A_AirSup1Form",
};

} // namespace

TA_Assuns1Form::TA_Assuns1Form() : WizardScreen(def)
{
    connect(edit("nsIn"), &QLineEdit::textChanged, this,
            [this] { guarded(this, [this] { nsInChange(); }); });
}

// Copies the efficiency as typed to the report, marks it as the designer's
// and unmarks the inputs of a predicted efficiency, then stores it.  A
// number too large to hold is no efficiency: the record and the report keep
// the last one, and leaving the edit says so.
bool TA_Assuns1Form::readns()
{
    const QString typed = text("nsIn");
    const NumberReading reading = readNumber(typed.toStdString());
    if (reading.tooLarge)
        return false;
    report("nsOut", typed);
    report("Checkns", QStringLiteral("x"));
    clearPredictionMarks(*this);
    record().ns = toDouble(Ext(reading.value) / Ext(100));
    return true;
}

void TA_Assuns1Form::calcCs()
{
    calcCsFromEfficiency(record());
    for (const OutputRow& row : screenDef().outputs)
        fillOutput(row);
    reportLeavingConcentrations(*this);
}

void TA_Assuns1Form::nsInChange()
{
    if (readns())
        calcCs();
}

// Writing the stored efficiency into the edit runs the change handler, which
// stores the value as shown and computes the outputs from it.
void TA_Assuns1Form::formShow()
{
    fillInput(*inputRow("nsIn"));
    for (const OutputRow& row : screenDef().outputs)
        fillOutput(row);
    readns();
    if (record().ns > 0)
        calcCs();
}

void TA_Assuns1Form::next()
{
    calcasupReported(*this);
    clearErrors();
    record().nsMethod = 1;
    analysisMethodUsed(1);
    go("A_AirSup2Form");
}

} // namespace korvan
