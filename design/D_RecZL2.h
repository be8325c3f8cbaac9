// The packing data of the design path with a fixed recycle ratio, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZL2Form : public PathPackingScreen {
public:
    TD_RecZL2Form();
};

} // namespace korvan
