#include "A_Assuns1.h"

#include <QLineEdit>

#include "Fault.h"
#include "InputStep.h"
#include "RunState.h"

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

// The change handler stores the efficiency; leaving the edit stores the
// same value again and tests it.
const InputRow inputs[] = {
    {.name = "nsIn", .quantity = typed(QuantityId::ns), .x = 312, .y = 80, .maxLength = 4,
     .errorLabel = "LabelErrorns"},
};

const OutputRow outputs[] = {
    outputOf("CsOOut", 240, 224, results::CsO),
    outputOf("CsNOut", 312, 224, results::CsN),
    outputOf("CsOut", 384, 224, results::Cs),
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
    .backScreen = "A_AirSup1Form",
};

} // namespace

TA_Assuns1Form::TA_Assuns1Form() : WizardScreen(def)
{
    connect(edit("nsIn"), &QLineEdit::textChanged, this,
            [this] { guarded(this, [this] { nsInChange(); }); });
}

// Stores the efficiency (the test waits for the edit to be left) and keeps
// it as typed: the report prints it as the designer's.  A number too large
// to hold is no efficiency: the record and the run state keep the last one,
// and leaving the edit says so.
bool TA_Assuns1Form::readns()
{
    return !runState(Road::Analysis)
                .enter(quantity(QuantityId::ns), text("nsIn").toStdString())
                .tooLarge;
}

void TA_Assuns1Form::calcCs()
{
    const RunOutcome run = runAssumedEfficiency(record());
    runState(Road::Analysis)
        .note({.kind = RunEvent::Kind::EfficiencyStep, .method = AnalysisMethod::Assumed,
               .reached = run.reached, .status = run.status});
    if (run.reached >= RunStage::LeavingConcentrations)
        for (const OutputRow& row : screenDef().outputs)
            fillOutput(row);
    throwIfFault(run);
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
    const RunOutcome run = runAirSupplied(record());
    if (run.ok())
        runState(Road::Analysis).note({.kind = RunEvent::Kind::AirSupplied});
    throwIfFault(run);
    clearErrors();
    record().nsMethod = static_cast<int>(AnalysisMethod::Assumed);
    runState(Road::Analysis)
        .note({.kind = RunEvent::Kind::MethodUsed, .method = AnalysisMethod::Assumed});
    go("A_AirSup2Form");
}

} // namespace korvan
