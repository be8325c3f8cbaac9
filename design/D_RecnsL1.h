// The design inputs of the design path with a fixed recycle ratio, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsL1Form : public PathInputsScreen {
public:
    TD_RecnsL1Form();
};

} // namespace korvan
