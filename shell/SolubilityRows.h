// The value boxes of the solubility results that the analysis and the design
// road show alike (A_MaxAirSol2Form, D_MaxAirSol2Form): the boxes, their
// formats and their tab order after the buttons; and their captions, which
// the two roads word alike but for four row labels.
#pragma once

#include <array>

#include "ScreenRows.h"

namespace korvan {

// The four row labels the two roads word differently.
struct SolubilityWording {
    const char* temperature;
    const char* pressure;
    const char* composition;
    const char* saturatorSolubility;
};

constexpr std::array<LabelRow, 11> solubilityLabels(const SolubilityWording& w)
{
    return {{
        {"Label2", "From the input data the following parameters are calculated:", 80, 32, Look::Bold},
        {"TKLabel", w.temperature, 104, 66, Look::Navy},
        {"PsLabel", w.pressure, 104, 103, Look::Navy},
        {"OxygenLabel", "Oxygen", 360, 136, Look::Navy, 0, 0, true},
        {"NitrogenLabel", "Nitrogen", 416, 136, Look::Navy, 0, 0, true},
        {"AirLabel", "Air", 488, 136, Look::Navy},
        {"HenryLabel", "Henry's constants [dimensionless]:", 104, 156, Look::Navy},
        {"CaeqLabel", "Maximum solubility at atmospheric conditions [mg/L]:", 104, 188, Look::Navy},
        {"CaLabel", "Actual solubility at atmospheric conditions [mg/L]:", 104, 220, Look::Navy},
        {"ysLabel", w.composition, 104, 252, Look::Navy},
        {"CseqLabel", w.saturatorSolubility, 104, 284, Look::Navy},
    }};
}

extern const std::span<const OutputRow> solubilityOutputs;
extern const std::span<const char* const> solubilityTabOrder;

} // namespace korvan
