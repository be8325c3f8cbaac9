// The design inputs of the design path with a fixed recycle ratio, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZL1Form : public PathInputsScreen {
public:
    TD_RecZL1Form();
};

} // namespace korvan
