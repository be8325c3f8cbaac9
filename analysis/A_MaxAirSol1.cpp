#include "A_MaxAirSol1.h"

#include <QEvent>

#include "AirSolubility.h"
#include "Reports.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1", "Enter the following parameter:", 96, 88},
    {"TempLabel", "Temperature of the recycle stream [in oC]:", 128, 124},
    {"PaLabel", "Atmospheric pressure [in kPa]:", 128, 164},
    {"PsLabel", "Operating (gauge) pressure of the saturator [in kPa]: ", 128, 204},
    {"frLabel",
     "Oxygen saturation level of the recycle water (i.e. the water entering the saturator) [in %]:",
     128, 236, Look::Plain, 250, 26},
};

const ErrorRow errors[] = {
    {"LabelErrorTC", 440, 118, 150, 26},
    {"LabelErrorPa", 440, 158, 150, 26},
    {"ErrorLabelPs", 440, 198, 150, 26},
    {"LabelErrorfr", 440, 238, 150, 26},
};

// The temperature, pressures and gauge pressure reach the report by Next;
// the saturation level by its own check.
const InputRow inputs[] = {
    {.name = "TempIn", .x = 384, .y = 120, .maxLength = 4, .field = &Global_Var::TC,
     .strWidth = 5, .strDecimals = 2, .check = true, .accept = between(0, true, 100, false),
     .message = "Temperature must lie between 0 and 100C", .errorLabel = "LabelErrorTC"},
    {.name = "PaIn", .x = 384, .y = 160, .maxLength = 5, .field = &Global_Var::Pa,
     .strWidth = 5, .strDecimals = 1, .check = true, .accept = between(60, true, 110, true),
     .message = "Atmospheric pressure usually lies between 80 and 100kPa",
     .errorLabel = "LabelErrorPa"},
    {.name = "PsIn", .x = 384, .y = 200, .maxLength = 5, .field = &Global_Var::Psg,
     .strWidth = 5, .strDecimals = 1, .check = true, .accept = above(0),
     .message = "The entered value must be greater than 0", .errorLabel = "ErrorLabelPs"},
    {.name = "frIn", .x = 384, .y = 240, .maxLength = 3, .field = &Global_Var::fr, .divisor = 100,
     .shownFactor = 100, .strWidth = 5, .strDecimals = 1, .reportLabels = {"frOut"}, .check = true,
     .accept = between(0, false, 100, true),
     .message = "Oxygen saturation level must lie between 0 and 100%",
     .errorLabel = "LabelErrorfr"},
};

const char* const tabOrder[] = {"NextButton", "TempIn", "PaIn", "PsIn", "frIn",
                                "BackButton", "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "A_MaxAirSol1Form",
    .caption = "Analyse an existing system",
    .helpTopic = 60,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .tabOrder = tabOrder,
    .firstFocus = "TempIn",
    .sheet = analysisSheet,
    .backScreen = "DesAnaForm",
};

} // namespace

TA_MaxAirSol1Form::TA_MaxAirSol1Form() : WizardScreen(def) {}

void TA_MaxAirSol1Form::changeEvent(QEvent* event)
{
    WizardScreen::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        runInputCheck("TempIn");
}

void TA_MaxAirSol1Form::next()
{
    Global_Var& g = record();
    TCtoTK(g);
    report("TCOut", text("TempIn"));
    psabs(g);
    report("psgOut", text("PsIn"));
    report("paOut", text("PaIn"));
    calcHO(g);
    calcHN(g);
    calcCaeq(g);
    calcCa(g);
    calcys(g);
    calcCseq(g);
    clearErrors();
    go("A_MaxAirSol2Form");
}

} // namespace korvan
