// The results of the air solubility model, shown and copied to the report.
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
