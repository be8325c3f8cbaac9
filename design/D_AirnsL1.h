// The design inputs of the design path with a fixed air requirement, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsL1Form : public PathInputsScreen {
public:
    TD_AirnsL1Form();
};

} // namespace korvan
