// The results of the air solubility model; the report prints them as shown.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_MaxAirSol2Form : public WizardScreen {
public:
    TA_MaxAirSol2Form();

protected:
    void formShow() override;
};

} // namespace korvan
