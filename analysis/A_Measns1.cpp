#include "A_Measns1.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "Accessibility.h"
#include "AnalysisReport.h"
#include "MeasuredEfficiency.h"
#include "Reports.h"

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

const char* const doMessage[3] = {"The DO concentration must be equal",
                                  "or greater than the maximum solubility",
                                  "of oxygen at atmospheric conditions"};
const char* const tooLargeLines[3] = {tooLargeMessage, "", ""};
const char* const noStopMessage[3] = {"No saturator efficiency agrees",
                                      "with these readings: check the",
                                      "air volume and the DO reading."};

// The volume is read moist: its dry part is stored, with the vapour pressure
// at the current temperature worked out first, and shown back as read.
void storeDryVolume(Global_Var& g, double typed)
{
    calcpm(g);
    correctVp(g, typed);
}

bool doAccepted(const Global_Var& g, double) { return acceptedDO(g); }

const InputRow inputs[] = {
    // A volume not above 0 takes the focus back without a message: the
    // screen has no error label for it.
    {.name = "VpIn", .x = 344, .y = 168, .maxLength = 5, .strWidth = 5, .strDecimals = 1,
     .check = true, .accept = above(0), .store = storeDryVolume, .shown = typedVolume},
    {.name = "DOIn", .x = 344, .y = 216, .maxLength = 4, .field = &Global_Var::DOm,
     .strWidth = 4, .strDecimals = 1, .check = true, .accepted = doAccepted},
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
    .sheet = analysisSheet,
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

void TA_Measns1Form::inputRefused(const InputRow& row, Refusal why)
{
    // A number too large to hold is said of either reading, in the lines
    // the screen has.
    if (why == Refusal::TooLarge) {
        showLines(tooLargeLines);
        tieMessage(edit(row.name), {label("LabelError1"), label("LabelError2"), label("LabelError3")});
    } else if (qstrcmp(row.name, "DOIn") == 0) {
        showLines(doMessage);
        tieMessage(edit("DOIn"), {label("LabelError1"), label("LabelError2"), label("LabelError3")});
    }
}

// Works with the readings as stored: Next neither re-reads the edits nor
// clears the labels.
void TA_Measns1Form::next()
{
    Global_Var& g = record();
    calcpm(g);
    calcap(g);
    if (calcnsMeasured(g) != SearchOutcome::Stopped) {
        // Nothing of a search that found no agreement is a result, neither
        // an unfinished one nor one that stopped at an efficiency outside
        // 0-100 %: the screen stays and says what to look at.
        showLines(noStopMessage);
        return;
    }
    reportLeavingConcentrations(*this);
    reportEfficiency(*this);
    report("Checkns", QString());
    clearPredictionMarks(*this);
    calcasupReported(*this);
    go("A_Measns2Form");
}

} // namespace korvan
