// An assumed saturator efficiency: the concentrations leaving the saturator
// follow the typing in the efficiency edit.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_Assuns1Form : public WizardScreen {
public:
    TA_Assuns1Form();

protected:
    void formShow() override;
    void next() override;

private:
    // Every change of the efficiency's text, typed or written by the screen.
    void nsInChange();
    // Whether it stored a value.
    bool readns();
    void calcCs();
};

} // namespace korvan
