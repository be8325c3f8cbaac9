#include "A_MaxAirSol2.h"

#include "RunState.h"
#include "SolubilityRows.h"

namespace korvan {

namespace {

constexpr auto labels = solubilityLabels({
    "Water temperature [in K]:",
    "Absolute saturator pressure [in kPa]:",
    "Saturator air composition [% Volume]:",
    "Maximum solubility at saturator conditions [mg/L]:",
});

const ScreenDef def = {
    .objectName = "A_MaxAirSol2Form",
    .caption = "Maximum Air Solubility",
    .helpTopic = 240,
    .clientHeight = 383,
    .labels = labels,
    .outputs = solubilityOutputs,
    .tabOrder = solubilityTabOrder,
    .nextScreen = "A_AirSup1Form",
    .backScreen = "A_MaxAirSol1Form",
};

} // namespace

TA_MaxAirSol2Form::TA_MaxAirSol2Form() : WizardScreen(def) {}

void TA_MaxAirSol2Form::formShow()
{
    fillFromRecord();
    runState(Road::Analysis).note({.kind = RunEvent::Kind::SolubilityShown});
}

} // namespace korvan
