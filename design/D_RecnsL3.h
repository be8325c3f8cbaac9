// The results of the design path with a fixed recycle ratio, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsL3Form : public PathResultsScreen {
public:
    TD_RecnsL3Form();
};

} // namespace korvan
