// The packing data of the design path with a fixed air requirement, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZD2Form : public PathPackingScreen {
public:
    TD_AirZD2Form();
};

} // namespace korvan
