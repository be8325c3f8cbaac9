// The results of the design path with a fixed air requirement, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsD3Form : public PathResultsScreen {
public:
    TD_AirnsD3Form();
};

} // namespace korvan
