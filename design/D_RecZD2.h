// The packing data of the design path with a fixed recycle ratio, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZD2Form : public PathPackingScreen {
public:
    TD_RecZD2Form();
};

} // namespace korvan
