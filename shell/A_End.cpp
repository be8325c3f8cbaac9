#include "A_End.h"

#include <QPushButton>

#include "LabelSheet.h"
#include "RadioGroup.h"
#include "Screens.h"

namespace korvan {

namespace {

const char* const items[] = {"Print a report", "Analysis of another existing saturation system",
                             "Design of a new saturation system", "Quit the program"};

const LabelRow labels[] = {
    {"Label1", "The analysis of an existing, packed saturator system has been finished.", 96, 64,
     Look::Bold},
    {"Label2", "What do you want to do next?", 96, 96},
};
const RadioRow radios[] = {{"RadioGroup1", 128, 120, 257, 113, items}};
const char* const tabOrder[] = {"RadioGroup1", "QuitButton", "BackButton", "NextButton",
                                "HelpButton"};

const ScreenDef def = {
    .objectName = "A_EndForm",
    .caption = "End of analysis",
    .helpTopic = 160,
    .labels = labels,
    .radios = radios,
    .tabOrder = tabOrder,
    .firstFocus = "RadioGroup1",
};

constexpr const char* reportDialog = "A_Rep1Form";
constexpr const char* analysisStart = "A_MaxAirSol1Form";
constexpr const char* designStart = "D_MaxAirSol1Form";

// A new run starts from a report sheet as at program start and opens its
// first screen with the cleared inputs shown and the focus on its Next
// button.
void startRun(RunKind kind, void (*clearSet)(Global_Var&), const char* firstScreen)
{
    newRunStarts(kind);
    clearSet(globalVar());
    QWidget* first = transition(nullptr, firstScreen);
    if (auto* next = first->findChild<QPushButton*>(QStringLiteral("NextButton")))
        next->setFocus(Qt::OtherFocusReason);
}

} // namespace

TA_EndForm::TA_EndForm() : WizardScreen(def)
{
    // A choice whose screen is not in the program is offered disabled.
    radio("RadioGroup1")->setItemEnabled(0, hasScreen(reportDialog));
    radio("RadioGroup1")->setItemEnabled(1, hasScreen(analysisStart));
    radio("RadioGroup1")->setItemEnabled(2, hasScreen(designStart));
}

void TA_EndForm::next()
{
    const int item = radio("RadioGroup1")->itemIndex();
    switch (item) {
    case 0:
        if (hasScreen(reportDialog))
            go(reportDialog);
        break;
    case 1:
        if (hasScreen(analysisStart)) {
            leaveScreen(this);
            startRun(RunKind::Analysis, clearAnalysisSet, analysisStart);
        }
        break;
    case 2:
        if (hasScreen(designStart)) {
            leaveScreen(this);
            startRun(RunKind::Design, clearDesignSet, designStart);
        }
        break;
    case 3: quit(this); break;
    default: break;
    }
}

void TA_EndForm::back() { go("A_AirSup2Form"); }

} // namespace korvan
