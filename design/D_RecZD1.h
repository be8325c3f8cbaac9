// The design inputs of the design path with a fixed recycle ratio, fixed packing depth, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecZD1Form : public PathInputsScreen {
public:
    TD_RecZD1Form();
};

} // namespace korvan
