// The results of the design path with a fixed recycle ratio, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsD3Form : public PathResultsScreen {
public:
    TD_RecnsD3Form();
};

} // namespace korvan
