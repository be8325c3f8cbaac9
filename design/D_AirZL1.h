// The design inputs of the design path with a fixed air requirement, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZL1Form : public PathInputsScreen {
public:
    TD_AirZL1Form();
};

} // namespace korvan
