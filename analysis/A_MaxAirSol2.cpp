#include "A_MaxAirSol2.h"

#include "Reports.h"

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

// The show step fills every box and copies each text to its report label;
// the actual nitrogen box shows CaNeq, the water being saturated with
// nitrogen.
const OutputRow outputs[] = {
    {"TKOut", 296, 64, &Global_Var::TK, 1, 6, 2, "TKOut"},
    {"PSOut", 296, 96, &Global_Var::Psabs, 1, 5, 1, "psabsOut"},
    {"HOOut", 354, 152, &Global_Var::HO, 1, 4, 1},
    {"HNOut", 414, 152, &Global_Var::HN, 1, 4, 1},
    {"CaOeqOut", 354, 184, &Global_Var::CaOeq, 1, 4, 1, "CaOeqOut"},
    {"CaNeqOut", 414, 184, &Global_Var::CaNeq, 1, 4, 1, "CaNeqOut"},
    {"CaeqOut", 470, 184, &Global_Var::Caeq, 1, 4, 1, "CaeqOut"},
    {"CaOOut", 354, 216, &Global_Var::CaO, 1, 4, 1, "CaOOut"},
    {"CaNOut", 414, 216, &Global_Var::CaNeq, 1, 4, 1, "CaNOut"},
    {"CaOut", 470, 216, &Global_Var::Ca, 1, 4, 1, "CaOut"},
    {"ysOOut", 354, 248, &Global_Var::ysO, 100, 4, 1, "ysOOut"},
    {"ysNOut", 414, 248, &Global_Var::ysN, 100, 4, 1, "ysNOut"},
    {"CsOeqOut", 354, 280, &Global_Var::CsOeq, 1, 5, 1, "CsOeqOut"},
    {"CsNeqOut", 414, 280, &Global_Var::CsNeq, 1, 5, 1, "CsNeqOut"},
    {"CseqOut", 470, 280, &Global_Var::Cseq, 1, 5, 1, "CseqOut"},
};

const char* const tabOrder[] = {
    "NextButton", "BackButton", "HelpButton", "QuitButton", "TKOut",   "PSOut",
    "HOOut",      "HNOut",      "CaOeqOut",   "CaNeqOut",   "CaeqOut", "CaOOut",
    "CaNOut",     "CaOut",      "ysOOut",     "ysNOut",     "CsOeqOut", "CsNeqOut",
    "CseqOut"};

const ScreenDef def = {
    .objectName = "A_MaxAirSol2Form",
    .caption = "Maximum Air Solubility",
    .helpTopic = 240,
    .clientHeight = 383,
    .labels = labels,
    .outputs = outputs,
    .tabOrder = tabOrder,
    .sheet = analysisSheet,
};

} // namespace

TA_MaxAirSol2Form::TA_MaxAirSol2Form() : WizardScreen(def) {}

void TA_MaxAirSol2Form::next() { go("A_AirSup1Form"); }

void TA_MaxAirSol2Form::back() { go("A_MaxAirSol1Form"); }

} // namespace korvan
