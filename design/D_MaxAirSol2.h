// The solubility results of the design conditions; the design report prints
// them as shown.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TD_MaxAirSol2Form : public WizardScreen {
public:
    TD_MaxAirSol2Form();

protected:
    void formShow() override;
};

} // namespace korvan
