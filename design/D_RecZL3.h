// The results of the design path with a fixed recycle ratio, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZL3Form : public PathResultsScreen {
public:
    TD_RecZL3Form();
};

} // namespace korvan
