// The design result of the four fixed-depth paths: the excess air mass
// supplied, or the recycle ratio required, of each case, labelled by DesPath.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TD_AirSup2Form : public WizardScreen {
public:
    TD_AirSup2Form();

protected:
    void formShow() override;
    void next() override;
    void back() override;
};

} // namespace korvan
