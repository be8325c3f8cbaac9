// The results of the design path with a fixed recycle ratio, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZD3Form : public PathResultsScreen {
public:
    TD_RecZD3Form();
};

} // namespace korvan
