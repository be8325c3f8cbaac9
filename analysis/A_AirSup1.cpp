#include "A_AirSup1.h"

#include "RadioGroup.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1",
     "To determine the actual air mass supplied per litre raw water by the saturator, the "
     "following paramaters have to be known:",
     80, 40, Look::Bold, 440, 26},
    {"Label4", "- Recycle ratio", 96, 72, Look::Bold},
    {"Label2", "- Oxygen saturation level of the raw water", 96, 92, Look::Bold},
    {"Label3", "- Saturator efficiency", 96, 112, Look::Bold},
    {"Label5", "Enter the recycle ratio [in %]:", 80, 156},
    {"fQLabel", "Enter the oxygen saturation level of the raw water [in %]:", 80, 188},
    {"nsLabel", "Select a way to determine the saturator efficiency:", 80, 230},
};

const ErrorRow errors[] = {
    {"LabelErrorRec", 408, 150, 122, 26},
    {"LabelErrorfQ", 408, 182, 137, 25},
};

using Q = QuantityId;
const InputRow inputs[] = {
    {.name = "RecIn", .quantity = typed(Q::Rec), .x = 352, .y = 152, .maxLength = 5,
     .errorLabel = "LabelErrorRec"},
    {.name = "fQIn", .quantity = typed(Q::fQ), .x = 352, .y = 184, .maxLength = 3,
     .errorLabel = "LabelErrorfQ"},
};

const char* const methods[] = {"Assume", "Predict", "Determine from measurements"};
const RadioRow radios[] = {{"Choose_ns", 352, 216, 177, 81, methods}};
// The first screen of each way to the efficiency, by item.
const char* const methodScreens[] = {"A_Assuns1Form", "A_Predns1Form", "A_Measns1Form"};

const char* const tabOrder[] = {"NextButton", "RecIn", "fQIn", "Choose_ns",
                                "BackButton", "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "A_AirSup1Form",
    .caption = "Actual air mass supplied",
    .helpTopic = 390,
    .clientHeight = 383,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .radios = radios,
    .tabOrder = tabOrder,
    .firstFocus = "RecIn",
    .backScreen = "A_MaxAirSol2Form",
};

} // namespace

TA_AirSup1Form::TA_AirSup1Form() : WizardScreen(def) {}

void TA_AirSup1Form::next()
{
    clearErrors();
    // Choose_nsClick: the selected way decides the next screen.
    const int item = radio("Choose_ns")->itemIndex();
    if (item >= 0 && item < 3)
        go(methodScreens[item]);
}

} // namespace korvan
