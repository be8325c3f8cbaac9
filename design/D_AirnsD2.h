// The packing data of the design path with a fixed air requirement, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsD2Form : public PathPackingScreen {
public:
    TD_AirnsD2Form();
};

} // namespace korvan
