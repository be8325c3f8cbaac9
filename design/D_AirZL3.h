// The results of the design path with a fixed air requirement, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZL3Form : public PathResultsScreen {
public:
    TD_AirZL3Form();
};

} // namespace korvan
