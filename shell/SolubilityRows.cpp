#include "SolubilityRows.h"

namespace korvan {

namespace {

// The show step fills every box.
const OutputRow outputRows[] = {
    outputOf("TKOut", 296, 64, results::TK),
    outputOf("PSOut", 296, 96, results::Psabs),
    outputOf("HOOut", 354, 152, results::HO),
    outputOf("HNOut", 414, 152, results::HN),
    outputOf("CaOeqOut", 354, 184, results::CaOeq),
    outputOf("CaNeqOut", 414, 184, results::CaNeq),
    outputOf("CaeqOut", 470, 184, results::Caeq),
    outputOf("CaOOut", 354, 216, results::CaO),
    outputOf("CaNOut", 414, 216, results::CaN),
    outputOf("CaOut", 470, 216, results::Ca),
    outputOf("ysOOut", 354, 248, results::ysO),
    outputOf("ysNOut", 414, 248, results::ysN),
    outputOf("CsOeqOut", 354, 280, results::CsOeq),
    outputOf("CsNeqOut", 414, 280, results::CsNeq),
    outputOf("CseqOut", 470, 280, results::Cseq),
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
