// The last screen of an analysis: print a report, start another analysis or
// a design, or end the program.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_EndForm : public WizardScreen {
public:
    TA_EndForm();

protected:
    void next() override;
    void back() override;
};

} // namespace korvan
