#include "A_MaxAirSol1.h"

#include <QEvent>

#include "Fault.h"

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

// Next takes the temperature, pressures and gauge pressure as shown for the
// report; the saturation level reaches it by its own check.
using Q = QuantityId;
const InputRow inputs[] = {
    {.name = "TempIn", .quantity = typed(Q::TC), .x = 384, .y = 120, .maxLength = 4,
     .errorLabel = "LabelErrorTC"},
    {.name = "PaIn", .quantity = typed(Q::Pa), .x = 384, .y = 160, .maxLength = 5,
     .errorLabel = "LabelErrorPa"},
    {.name = "PsIn", .quantity = typed(Q::Psg), .x = 384, .y = 200, .maxLength = 5,
     .errorLabel = "ErrorLabelPs"},
    {.name = "frIn", .quantity = typed(Q::fr), .x = 384, .y = 240, .maxLength = 3,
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
    keepAsShown("TempIn");
    const RunOutcome run = runAnalysisConditions(record());
    if (run.reached >= RunStage::SaturatorPressure) {
        keepAsShown("PsIn");
        keepAsShown("PaIn");
    }
    throwIfFault(run);
    clearErrors();
    go("A_MaxAirSol2Form");
}

} // namespace korvan
