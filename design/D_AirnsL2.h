// The packing data of the design path with a fixed air requirement, fixed efficiency, three hydraulic loadings.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsL2Form : public PathPackingScreen {
public:
    TD_AirnsL2Form();
};

} // namespace korvan
