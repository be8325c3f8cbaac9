// The value boxes of the solubility results that the analysis and the design
// road show alike (A_MaxAirSol2Form, D_MaxAirSol2Form): the boxes, their
// formats and report labels (of the same names on both sheets), and their
// tab order after the buttons.
#pragma once

#include "ScreenRows.h"

namespace korvan {

extern const std::span<const OutputRow> solubilityOutputs;
extern const std::span<const char* const> solubilityTabOrder;

} // namespace korvan
