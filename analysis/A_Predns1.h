// The flow, size and packing of the existing saturator; Next predicts its
// efficiency with the Onda correlations.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_Predns1Form : public WizardScreen {
public:
    TA_Predns1Form();

protected:
    void next() override;
};

} // namespace korvan
