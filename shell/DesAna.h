// The choice between designing a new saturator and analysing an existing one.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TDesAnaForm : public WizardScreen {
public:
    TDesAnaForm();

protected:
    void next() override;
    void back() override;
};

void registerShellScreens();

} // namespace korvan
