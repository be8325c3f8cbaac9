// The packing data of the design path with a fixed recycle ratio, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsL2Form : public PathPackingScreen {
public:
    TD_RecnsL2Form();
};

} // namespace korvan
