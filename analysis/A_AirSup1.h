// The recycle ratio, the raw water's oxygen saturation and the choice of how
// the saturator efficiency is obtained.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_AirSup1Form : public WizardScreen {
public:
    TA_AirSup1Form();

protected:
    void next() override;
};

} // namespace korvan
