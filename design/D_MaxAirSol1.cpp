#include "D_MaxAirSol1.h"

#include "DesignChains.h"
#include "Reports.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1", "Enter the following design parameter:", 104, 48},
    {"TCLabel", "Temperature of the recycle stream [in oC]:", 120, 84},
    {"paLabel", "Atmospheric pressure [in kPa]:", 120, 124},
    {"psLabel", "Operating (gauge) pressure of the saturator [in kPa]:", 120, 164},
    {"frLabel",
     "Oxygen saturation level of the recycle water (i.e. the water entering the saturator) [in %]:",
     120, 197, Look::Plain, 250, 28},
    {"QLabel", "Raw water flow [in m3/h]:", 120, 244},
    {"fQLabel", "Oxygen saturation level of the raw water [in %]:", 120, 284},
};

const ErrorRow errors[] = {
    {"LabelErrorTC", 432, 78, 164, 30},  {"LabelErrorPa", 432, 118, 164, 30},
    {"ErrorLabelPs", 432, 158, 164, 30}, {"LabelErrorfr", 432, 198, 164, 30},
    {"LabelErrorQ", 432, 238, 164, 30},  {"LabelErrorfQ", 432, 278, 164, 30},
};

constexpr const char* saturation = "Oxygen saturation level must lie between 0 and 100%";

// No typed-length limits here.  The temperature and the pressures reach the
// report by Next, the saturation levels and the flow by their own checks.
const InputRow inputs[] = {
    {.name = "TCIn", .x = 376, .y = 80, .field = &Global_Var::TC, .strWidth = 5,
     .strDecimals = 2, .check = true, .accept = between(0, true, 100, false),
     .message = "Temperature must lie between 0 and 100C", .errorLabel = "LabelErrorTC"},
    {.name = "paIn", .x = 376, .y = 120, .field = &Global_Var::Pa, .strWidth = 5,
     .strDecimals = 1, .check = true, .accept = between(60, true, 110, true),
     .message = "Atmospheric pressure usually lies between 80 and 100kPa",
     .errorLabel = "LabelErrorPa"},
    {.name = "psIn", .x = 376, .y = 160, .field = &Global_Var::Psg, .strWidth = 5,
     .strDecimals = 1, .check = true, .accept = above(0),
     .message = "The entered value must be greater than 0", .errorLabel = "ErrorLabelPs"},
    {.name = "frIn", .x = 376, .y = 200, .field = &Global_Var::fr, .divisor = 100,
     .shownFactor = 100, .strWidth = 5, .strDecimals = 1, .reportLabels = {"frOut"},
     .check = true, .accept = between(0, false, 100, true), .message = saturation,
     .errorLabel = "LabelErrorfr"},
    {.name = "QIn", .x = 376, .y = 240, .field = &Global_Var::Q, .divisor = 3600,
     .shownFactor = 3600, .strWidth = 5, .strDecimals = 1, .reportLabels = {"QOut"},
     .check = true, .accept = above(0),
     .message = "The raw water flow must be greater than 0 m3/h", .errorLabel = "LabelErrorQ"},
    {.name = "fQIn", .x = 376, .y = 280, .field = &Global_Var::fQ, .divisor = 100,
     .shownFactor = 100, .strWidth = 3, .strDecimals = 0, .reportLabels = {"fQOut"},
     .check = true, .accept = between(0, false, 100, true), .message = saturation,
     .errorLabel = "LabelErrorfQ"},
};

const char* const tabOrder[] = {"NextButton", "TCIn",       "paIn",       "psIn",
                                "frIn",       "QIn",        "fQIn",       "BackButton",
                                "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "D_MaxAirSol1Form",
    .caption = "Design a new system",
    .helpTopic = 60,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .tabOrder = tabOrder,
    .firstFocus = "TCIn",
    .sheet = designSheet,
    .nextScreen = "D_MaxAirSol2Form",
    .backScreen = "DesAnaForm",
};

} // namespace

TD_MaxAirSol1Form::TD_MaxAirSol1Form() : WizardScreen(def) {}

void TD_MaxAirSol1Form::next()
{
    // The typed conditions go to the report as typed before the chain,
    // whose first steps copy nothing that can fail.
    report("TCOut", text("TCIn"));
    report("psgOut", text("psIn"));
    report("paOut", text("paIn"));
    runDesignConditions(record());
    WizardScreen::next();
}

} // namespace korvan
