// The analysis wizard's screens.
#pragma once

namespace korvan {

// Makes the analysis screens known to the wizard by their object names.
void registerAnalysisScreens();

} // namespace korvan
