#include "D_End.h"

#include "CheckButton.h"
#include "CompareButton.h"
#include "ExploreButton.h"
#include "PlantButton.h"

namespace korvan {

namespace {

const char* const items[] = {"Print a report", "Design of another saturation system",
                             "Analysis an existing saturation system", "Quit the program"};

const LabelRow labels[] = {
    {"Label1", "The design of a new, packed saturator system has been finished.", 96, 64,
     Look::Bold},
    {"Label2", "What do you want to do next?", 96, 96},
};
const RadioRow radios[] = {{"RadioGroup1", 120, 120, 257, 113, items}};
const char* const tabOrder[] = {"RadioGroup1", "QuitButton", "BackButton", "NextButton",
                                "HelpButton"};

const ScreenDef def = {
    .objectName = "D_EndForm",
    .caption = "End of design",
    .helpTopic = 160,
    .labels = labels,
    .radios = radios,
    .tabOrder = tabOrder,
    .firstFocus = "RadioGroup1",
};

// Back returns to the result screen that led here.
const char* resultScreen(const Global_Var& g)
{
    return g.EndPath == 2 ? "D_AirSup2Form" : "D_AirSup1Form";
}

const EndTraits traits = {
    .def = def,
    .reportDialog = "D_Rep1Form",
    .runs = {{Road::Design, clearDesignSet, "D_MaxAirSol1Form"},
              {Road::Analysis, clearAnalysisSet, "A_MaxAirSol1Form"}},
    .backScreen = resultScreen,
};

} // namespace

TD_EndForm::TD_EndForm() : EndScreen(traits) { 
    addCompareButton(this, Road::Design);
    addPlantButton(this, Road::Design);
    addCheckButton(this, Road::Design);
    addExploreButton(this, Road::Design);
}

} // namespace korvan
