// The packing data of the design path with a fixed air requirement, fixed packing depth, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZL2Form : public PathPackingScreen {
public:
    TD_AirZL2Form();
};

} // namespace korvan
