#include "A_Measns1.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include "Accessibility.h"
#include "Fault.h"
#include "RunState.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1",
     "The determination of the saturator efficiency from measured data is based on the "
     "measurement method as described in the Help component.",
     112, 80, Look::Bold, 410, 26},
    {"Label2", "Enter the following measured data:", 112, 136},
    {"VpLabel", "Precipitated air volume [in mL Air/L Water]:", 128, 172},
    {"DOLabel",
     "Dissolved oxygen (DO) concentration in the outlet of the measuring unit [in mg/L]:", 128,
     212, Look::Plain, 193, 26},
};

// Three one-line labels: the DO message, or what the screen says when no
// efficiency agrees with the readings.
const ErrorRow errors[] = {
    {"LabelError1", 402, 208, 190, 14, false},
    {"LabelError2", 402, 222, 190, 14, false},
    {"LabelError3", 402, 236, 190, 14, false},
};

const char* const noStopMessage[3] = {"No saturator efficiency agrees",
                                      "with these readings: check the",
                                      "air volume and the DO reading."};

// The volume is read moist and stored dry; one not above 0 takes the focus
// back without a message: the screen has no error label for it.
using Q = QuantityId;
const InputRow inputs[] = {
    {.name = "VpIn", .quantity = typed(Q::Vp), .x = 344, .y = 168, .maxLength = 5},
    {.name = "DOIn", .quantity = typed(Q::DOm), .x = 344, .y = 216, .maxLength = 4},
};

const char* const tabOrder[] = {"NextButton", "VpIn", "DOIn", "BackButton", "HelpButton",
                                "QuitButton"};

const ScreenDef def = {
    .objectName = "A_Measns1Form",
    .caption = "Determining the saturator efficiency from measurements",
    .helpTopic = 250,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .tabOrder = tabOrder,
    .backScreen = "A_AirSup1Form",
};

} // namespace

TA_Measns1Form::TA_Measns1Form() : WizardScreen(def) {}

void TA_Measns1Form::showLines(const char* const (&lines)[3]) const
{
    setError("LabelError1", QString::fromUtf8(lines[0]));
    setError("LabelError2", QString::fromUtf8(lines[1]));
    setError("LabelError3", QString::fromUtf8(lines[2]));
}

// The DO message stands one line to a label, and so does what is said of
// a number too large to hold, of either reading.
void TA_Measns1Form::inputRefused(const InputRow& row, Refusal why)
{
    const char* message = refusal(row, why);
    if (!message)
        return;
    const QStringList lines = QString::fromUtf8(message).split(QLatin1Char('\n'));
    const char* const labels[3] = {"LabelError1", "LabelError2", "LabelError3"};
    for (int i = 0; i < 3; ++i)
        setError(labels[i], lines.value(i));
    tieMessage(edit(row.name), {label(labels[0]), label(labels[1]), label(labels[2])});
}

// Works with the readings as stored: Next neither re-reads the edits nor
// clears the labels.
void TA_Measns1Form::next()
{
    const RunOutcome run = runMeasuredEfficiency(record());
    if (run.status == RunStatus::NoAgreement) {
        // Nothing of a search that found no agreement is a result, neither
        // an unfinished one nor one that stopped at an efficiency outside
        // 0-100 %: the screen stays and says what to look at.
        showLines(noStopMessage);
        return;
    }
    runState(Road::Analysis)
        .note({.kind = RunEvent::Kind::EfficiencyStep, .method = AnalysisMethod::Measured,
               .reached = run.reached, .status = run.status});
    throwIfFault(run);
    go("A_Measns2Form");
}

} // namespace korvan
