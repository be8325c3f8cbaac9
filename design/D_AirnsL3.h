// The results of the design path with a fixed air requirement, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsL3Form : public PathResultsScreen {
public:
    TD_AirnsL3Form();
};

} // namespace korvan
