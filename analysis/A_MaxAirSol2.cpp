#include "A_MaxAirSol2.h"

#include "Reports.h"
#include "SolubilityRows.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label2", "From the input data the following parameters are calculated:", 80, 32, Look::Bold},
    {"TKLabel", "Water temperature [in K]:", 104, 66, Look::Navy},
    {"PsLabel", "Absolute saturator pressure [in kPa]:", 104, 103, Look::Navy},
    {"OxygenLabel", "Oxygen", 360, 136, Look::Navy, 0, 0, true},
    {"NitrogenLabel", "Nitrogen", 416, 136, Look::Navy, 0, 0, true},
    {"AirLabel", "Air", 488, 136, Look::Navy},
    {"HenryLabel", "Henry's constants [dimensionless]:", 104, 156, Look::Navy},
    {"CaeqLabel", "Maximum solubility at atmospheric conditions [mg/L]:", 104, 188, Look::Navy},
    {"CaLabel", "Actual solubility at atmospheric conditions [mg/L]:", 104, 220, Look::Navy},
    {"ysLabel", "Saturator air composition [% Volume]:", 104, 252, Look::Navy},
    {"CseqLabel", "Maximum solubility at saturator conditions [mg/L]:", 104, 284, Look::Navy},
};

const ScreenDef def = {
    .objectName = "A_MaxAirSol2Form",
    .caption = "Maximum Air Solubility",
    .helpTopic = 240,
    .clientHeight = 383,
    .labels = labels,
    .outputs = solubilityOutputs,
    .tabOrder = solubilityTabOrder,
    .sheet = analysisSheet,
    .nextScreen = "A_AirSup1Form",
    .backScreen = "A_MaxAirSol1Form",
};

} // namespace

TA_MaxAirSol2Form::TA_MaxAirSol2Form() : WizardScreen(def) {}

} // namespace korvan
