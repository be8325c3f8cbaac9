#include "D_MaxAirSol1.h"

#include "DesignChains.h"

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

// No typed-length limits here.  Next takes the temperature and the pressures
// as shown for the report; the saturation levels and the flow reach it by
// their own checks.
using Q = QuantityId;
const InputRow inputs[] = {
    {.name = "TCIn", .quantity = typed(Q::TC), .x = 376, .y = 80, .errorLabel = "LabelErrorTC"},
    {.name = "paIn", .quantity = typed(Q::Pa), .x = 376, .y = 120, .errorLabel = "LabelErrorPa"},
    {.name = "psIn", .quantity = typed(Q::Psg), .x = 376, .y = 160, .errorLabel = "ErrorLabelPs"},
    {.name = "frIn", .quantity = typed(Q::fr), .x = 376, .y = 200, .errorLabel = "LabelErrorfr"},
    {.name = "QIn", .quantity = typed(Q::Q), .x = 376, .y = 240, .errorLabel = "LabelErrorQ"},
    {.name = "fQIn", .quantity = typed(Q::fQ), .x = 376, .y = 280, .errorLabel = "LabelErrorfQ"},
};

const char* const tabOrder[] = {"NextButton", "TCIn",       "paIn",       "psIn",
                                "frIn",       "QIn",        "fQIn",       "BackButton",
                                "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "D_MaxAirSol1Form",
    .caption = "Design a new system",
    .helpTopic = 60,
    .road = Road::Design,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .tabOrder = tabOrder,
    .firstFocus = "TCIn",
    .nextScreen = "D_MaxAirSol2Form",
    .backScreen = "DesAnaForm",
};

} // namespace

TD_MaxAirSol1Form::TD_MaxAirSol1Form() : WizardScreen(def) {}

void TD_MaxAirSol1Form::next()
{
    // The typed conditions are taken as shown for the report before the
    // chain, whose first steps copy nothing that can fail.
    for (const char* name : {"TCIn", "psIn", "paIn"})
        keepAsShown(name);
    runDesignConditions(record());
    WizardScreen::next();
}

} // namespace korvan
