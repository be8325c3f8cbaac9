// The packing data of the design path with a fixed recycle ratio, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsD2Form : public PathPackingScreen {
public:
    TD_RecnsD2Form();
};

} // namespace korvan
