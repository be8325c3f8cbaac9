// The excess air mass supplied: the common result of the three ways to the
// efficiency.  Back returns to the screen that showed the efficiency.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_AirSup2Form : public WizardScreen {
public:
    TA_AirSup2Form();

protected:
    void back() override;
};

} // namespace korvan
