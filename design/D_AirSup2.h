// The design result of the four fixed-depth paths: the excess air mass
// supplied, or the recycle ratio required, of each case, labelled by DesPath.
#pragma once

#include "DesignResult.h"

namespace korvan {

class TD_AirSup2Form : public DesignResultScreen {
public:
    TD_AirSup2Form();

protected:
    void formShow() override;
};

} // namespace korvan
