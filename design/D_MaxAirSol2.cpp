#include "D_MaxAirSol2.h"

#include "RunState.h"
#include "SolubilityRows.h"

namespace korvan {

namespace {

// The layout of the analysis twin; four row labels are worded with inner
// blanks here.
constexpr auto labels = solubilityLabels({
    "Water temperature [ in K ]:",
    "Absolute saturator pressure [ in kPa ]:",
    "Saturator air composition [ % Volume]:",
    "Maximum solubility at saturator conditions [ mg/L ]:",
});

const ScreenDef def = {
    .objectName = "D_MaxAirSol2Form",
    .caption = "Maximum air solubility",
    .helpTopic = 240,
    .labels = labels,
    .outputs = solubilityOutputs,
    .tabOrder = solubilityTabOrder,
    .nextScreen = "D_SatDes1Form",
    .backScreen = "D_MaxAirSol1Form",
};

} // namespace

TD_MaxAirSol2Form::TD_MaxAirSol2Form() : WizardScreen(def) {}

void TD_MaxAirSol2Form::formShow()
{
    fillFromRecord();
    runState(Road::Design).note({.kind = RunEvent::Kind::SolubilityShown});
}

} // namespace korvan
