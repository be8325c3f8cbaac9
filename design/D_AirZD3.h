// The results of the design path with a fixed air requirement, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZD3Form : public PathResultsScreen {
public:
    TD_AirZD3Form();
};

} // namespace korvan
