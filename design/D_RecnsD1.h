// The design inputs of the design path with a fixed recycle ratio, fixed efficiency, three saturator diameters.
#pragma once

#include "PathScreens.h"

namespace korvan {

class TD_RecnsD1Form : public PathInputsScreen {
public:
    TD_RecnsD1Form();
};

} // namespace korvan
