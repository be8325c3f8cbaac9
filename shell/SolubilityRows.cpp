#include "SolubilityRows.h"

namespace korvan {

namespace {

// The show step fills every box and copies each text to its report label;
// the actual nitrogen box shows CaNeq, the water being saturated with
// nitrogen.
const OutputRow outputRows[] = {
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

const char* const tabRows[] = {
    "NextButton", "BackButton", "HelpButton", "QuitButton", "TKOut",   "PSOut",
    "HOOut",      "HNOut",      "CaOeqOut",   "CaNeqOut",   "CaeqOut", "CaOOut",
    "CaNOut",     "CaOut",      "ysOOut",     "ysNOut",     "CsOeqOut", "CsNeqOut",
    "CseqOut"};

} // namespace

constinit const std::span<const OutputRow> solubilityOutputs = outputRows;
constinit const std::span<const char* const> solubilityTabOrder = tabRows;

} // namespace korvan
