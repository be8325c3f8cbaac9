#include "DesAna.h"


#include "A_End.h"
#include "CaseFiles.h"
#include "CompareButton.h"
#include "D_End.h"
#include "Help.h"
#include "RadioGroup.h"
#include "Screens.h"

namespace korvan {

namespace {

const char* const items[] = {"Design of a new saturation system",
                             "Analysis of an existing saturation system",
                             "Information about saturation systems"};
// The first screen of each road; an item whose road is not in the program
// is offered disabled.
const char* const roads[] = {"D_MaxAirSol1Form", "A_MaxAirSol1Form", nullptr};

const LabelRow labels[] = {{"Label1", "Choose one of the applications below:", 112, 80}};
const RadioRow radios[] = {{"RadioGroup1", 152, 112, 225, 105, items, 150}};
const char* const tabOrder[] = {"RadioGroup1", "NextButton", "BackButton", "HelpButton",
                                "QuitButton"};

const ScreenDef def = {
    .objectName = "DesAnaForm",
    .caption = "Design or Analysis ?",
    .helpTopic = 150,
    .labels = labels,
    .radios = radios,
    .tabOrder = tabOrder,
    .firstFocus = "RadioGroup1",
};

} // namespace

TDesAnaForm::TDesAnaForm() : WizardScreen(def)
{
    for (int i = 0; i < 2; ++i)
        radio("RadioGroup1")->setItemEnabled(i, hasScreen(roads[i]));

    // Starts a run from a case file: the road is chosen here, the rest as
    // its screens open.  Last in the tab order.
    addExtraAction("OpenCaseButton", QString::fromUtf8("&Open case\u2026"), 80, 96,
                   [this] { showRoadOf(openCase(this)); });
    addCompareButton(this, std::nullopt);
}

void TDesAnaForm::openCaseFile(const QString& path) { showRoadOf(korvan::openCaseFile(this, path)); }

void TDesAnaForm::showRoadOf(std::optional<Road> kind)
{
    if (kind)
        radio("RadioGroup1")->setItemIndex(*kind == Road::Design ? 0 : 1);
}

void TDesAnaForm::next()
{
    const int item = radio("RadioGroup1")->itemIndex();
    if (item == 2) {
        openHelp(150);
        return;
    }
    if (item >= 0 && hasScreen(roads[item]))
        go(roads[item]);
}

void TDesAnaForm::back()
{
    leaveScreen(this);
    if (QWidget* start = startForm())
        start->show();
}

void registerShellScreens()
{
    registerScreen("DesAnaForm", [] () -> QWidget* { return new TDesAnaForm; });
    registerScreen("A_EndForm", [] () -> QWidget* { return new TA_EndForm; });
    registerScreen("D_EndForm", [] () -> QWidget* { return new TD_EndForm; });
}

} // namespace korvan
