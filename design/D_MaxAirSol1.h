// The first screen of a design: the design conditions.  Next runs the air
// solubility model and the water properties.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TD_MaxAirSol1Form : public WizardScreen {
public:
    TD_MaxAirSol1Form();

protected:
    void next() override;
};

} // namespace korvan
