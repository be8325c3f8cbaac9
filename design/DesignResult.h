// What the two design result screens share: the design check and the
// explorer beside their buttons, Next that records which of them ended the
// path (EndPath) and Back to the path's packing screen.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class DesignResultScreen : public WizardScreen {
public:
    // endPath: 1 for D_AirSup1Form, 2 for D_AirSup2Form.
    DesignResultScreen(const ScreenDef& def, int endPath);

protected:
    void next() override;
    void back() override;

private:
    int m_endPath;
};

} // namespace korvan
