// The two readings of the measuring unit; Next finds the efficiency that
// agrees with both and the excess air mass supplied.
#pragma once

#include "WizardScreen.h"

namespace korvan {

class TA_Measns1Form : public WizardScreen {
public:
    TA_Measns1Form();

protected:
    void next() override;
    void inputRefused(const InputRow& row, Refusal why) override;

private:
    void showLines(const char* const (&lines)[3]) const;
};

} // namespace korvan
