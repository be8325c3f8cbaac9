#include "A_AirSup2.h"

#include "CheckButton.h"
#include "ExploreButton.h"
#include "PlantButton.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1",
     "The actual excess air mass supplied (per litre raw water) by the saturator(s) is:", 88, 128,
     Look::Bold},
    {"apLabel", "Actual excess air mass supplied [in mg/L]:", 128, 172, Look::Navy},
};

const OutputRow outputs[] = {outputOf("asupOut", 336, 168, results::asup)};

const char* const tabOrder[] = {"NextButton", "BackButton", "HelpButton", "QuitButton",
                                "asupOut"};

const ScreenDef def = {
    .objectName = "A_AirSup2Form",
    .caption = "Air mass supplied",
    .helpTopic = 50,
    .labels = labels,
    .outputs = outputs,
    .tabOrder = tabOrder,
    .nextScreen = "A_EndForm",
};

} // namespace

TA_AirSup2Form::TA_AirSup2Form() : WizardScreen(def) { 
    addPlantButton(this, Road::Analysis);
    addCheckButton(this, Road::Analysis);
    addExploreButton(this, Road::Analysis);
}

// nsMethod: 1 assumed, 2 predicted, 3 measured; each road sets it before
// opening this screen.
void TA_AirSup2Form::back()
{
    switch (record().nsMethod) {
    case 1: go("A_Assuns1Form"); break;
    case 2: go("A_Predns2Form"); break;
    case 3: go("A_Measns2Form"); break;
    default: break;
    }
}

} // namespace korvan
