// The design inputs of the design path with a fixed air requirement, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirnsD1Form : public PathInputsScreen {
public:
    TD_AirnsD1Form();
};

} // namespace korvan
