// The design options: what the recycle system and the saturator are designed
// for.  The two choices select one of the eight design paths.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TD_SatDes1Form : public WizardScreen {
public:
    TD_SatDes1Form();

protected:
    void next() override;

private:
    // Offers only the choices that lead to a path the program has.
    void offerBuiltPaths();
};

} // namespace korvan
