#include "D_MaxAirSol2.h"

#include "Reports.h"
#include "SolubilityRows.h"

namespace korvan {

namespace {

// The layout of the analysis twin; four row labels are worded with inner
// blanks here.
const LabelRow labels[] = {
    {"Label2", "From the input data the following parameters are calculated:", 80, 32, Look::Bold},
    {"TKLabel", "Water temperature [ in K ]:", 104, 66, Look::Navy},
    {"PsLabel", "Absolute saturator pressure [ in kPa ]:", 104, 103, Look::Navy},
    {"OxygenLabel", "Oxygen", 360, 136, Look::Navy, 0, 0, true},
    {"NitrogenLabel", "Nitrogen", 416, 136, Look::Navy, 0, 0, true},
    {"AirLabel", "Air", 488, 136, Look::Navy},
    {"HenryLabel", "Henry's constants [dimensionless]:", 104, 156, Look::Navy},
    {"CaeqLabel", "Maximum solubility at atmospheric conditions [mg/L]:", 104, 188, Look::Navy},
    {"CaLabel", "Actual solubility at atmospheric conditions [mg/L]:", 104, 220, Look::Navy},
    {"ysLabel", "Saturator air composition [ % Volume]:", 104, 252, Look::Navy},
    {"CseqLabel", "Maximum solubility at saturator conditions [ mg/L ]:", 104, 284, Look::Navy},
};

const ScreenDef def = {
    .objectName = "D_MaxAirSol2Form",
    .caption = "Maximum air solubility",
    .helpTopic = 240,
    .labels = labels,
    .outputs = solubilityOutputs,
    .tabOrder = solubilityTabOrder,
    .sheet = designSheet,
    .nextScreen = "D_SatDes1Form",
    .backScreen = "D_MaxAirSol1Form",
};

} // namespace

TD_MaxAirSol2Form::TD_MaxAirSol2Form() : WizardScreen(def) {}

} // namespace korvan
