#include "SolubilityRows.h"

namespace korvan {

namespace {

// The show step fills every box and copies each text to its report label.
const OutputRow outputRows[] = {
    outputOf("TKOut", 296, 64, results::TK, {"TKOut"}),
    outputOf("PSOut", 296, 96, results::Psabs, {"psabsOut"}),
    outputOf("HOOut", 354, 152, results::HO),
    outputOf("HNOut", 414, 152, results::HN),
    outputOf("CaOeqOut", 354, 184, results::CaOeq, {"CaOeqOut"}),
    outputOf("CaNeqOut", 414, 184, results::CaNeq, {"CaNeqOut"}),
    outputOf("CaeqOut", 470, 184, results::Caeq, {"CaeqOut"}),
    outputOf("CaOOut", 354, 216, results::CaO, {"CaOOut"}),
    outputOf("CaNOut", 414, 216, results::CaN, {"CaNOut"}),
    outputOf("CaOut", 470, 216, results::Ca, {"CaOut"}),
    outputOf("ysOOut", 354, 248, results::ysO, {"ysOOut"}),
    outputOf("ysNOut", 414, 248, results::ysN, {"ysNOut"}),
    outputOf("CsOeqOut", 354, 280, results::CsOeq, {"CsOeqOut"}),
    outputOf("CsNeqOut", 414, 280, results::CsNeq, {"CsNeqOut"}),
    outputOf("CseqOut", 470, 280, results::Cseq, {"CseqOut"}),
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
