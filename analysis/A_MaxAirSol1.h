// The first screen of an analysis: the operating conditions of the existing
// saturator.  Next runs the air solubility model.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_MaxAirSol1Form : public WizardScreen {
public:
    TA_MaxAirSol1Form();

protected:
    void next() override;
    // Whenever the screen becomes the active window (on opening, too), the
    // temperature check runs, so a refused temperature kept in the record
    // shows its message again.
    void changeEvent(QEvent* event) override;
};

} // namespace korvan
