// The design inputs of the design path with a fixed air requirement, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_AirZD1Form : public PathInputsScreen {
public:
    TD_AirZD1Form();
};

} // namespace korvan
