// The design result of the four fixed-efficiency paths: the one excess air
// mass supplied, or the one recycle ratio required, labelled by DesPath.
#pragma once

#include "DesignResult.h"

namespace korvan {

class TD_AirSup1Form : public DesignResultScreen {
public:
    TD_AirSup1Form();

protected:
    void formShow() override;
};

} // namespace korvan
