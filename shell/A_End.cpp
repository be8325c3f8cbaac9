#include "A_End.h"

#include "CheckButton.h"
#include "CompareButton.h"
#include "ExploreButton.h"
#include "PlantButton.h"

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

const EndTraits traits = {
    .def = def,
    .reportDialog = "A_Rep1Form",
    .runs = {{Road::Analysis, clearAnalysisSet, "A_MaxAirSol1Form"},
              {Road::Design, clearDesignSet, "D_MaxAirSol1Form"}},
    .backScreen = [](const Global_Var&) { return "A_AirSup2Form"; },
};

} // namespace

TA_EndForm::TA_EndForm() : EndScreen(traits) { 
    addCompareButton(this, Road::Analysis);
    addPlantButton(this, Road::Analysis);
    addCheckButton(this, Road::Analysis);
    addExploreButton(this, Road::Analysis);
}

} // namespace korvan
