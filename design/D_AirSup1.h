// The design result of the four fixed-efficiency paths: the one excess air
// mass supplied, or the one recycle ratio required, labelled by DesPath.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TD_AirSup1Form : public WizardScreen {
public:
    TD_AirSup1Form();

protected:
    void formShow() override;
    void next() override;
    void back() override;
};

} // namespace korvan
