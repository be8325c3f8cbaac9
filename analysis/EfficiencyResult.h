// The screen that shows an efficiency found and the concentrations leaving
// the saturator, for the predicted and for the measured efficiency alike.
// The two differ only in their name and caption, the nsMethod code their Next
// records and the screen their Back returns to.
#pragma once

#include <cstdint>

#include "WizardScreen.h"

namespace korvan {

// The rows both screens declare.  The texts are those of the predicted
// efficiency, "predicted" included, on both.
namespace efficiency_result {

inline constexpr LabelRow labels[] = {
    {"Label1", "The saturator efficiency is predicted as:", 96, 80, Look::Bold},
    {"nsOutLabel", "Saturator efficiency [%]:", 104, 116, Look::Navy},
    {"Label2",
     "The actual concentrations of dissolved air and its components in the water leaving the "
     "saturator are predicted as:",
     96, 176, Look::Bold, 425, 26},
    {"CsOLabel", "Oxygen", 254, 224, Look::Navy},
    {"CsNLabel", "Nitrogen", 324, 224, Look::Navy},
    {"CsLabel", "Air", 408, 224, Look::Navy},
    {"Label3", "Actual solubility at saturator conditions", 104, 236, Look::Navy, 92, 26},
    {"Label7", "[mg/L]:", 200, 248, Look::Navy},
};

// Shown only: the report takes them from the run that found the efficiency.
inline constexpr OutputRow outputs[] = {
    outputOf("nsOut", 248, 112, results::ns),
    outputOf("CsOOut", 248, 240, results::CsO),
    outputOf("CsNOut", 320, 240, results::CsN),
    outputOf("CsOut", 392, 240, results::Cs),
};

inline constexpr const char* tabOrder[] = {"NextButton", "BackButton", "HelpButton", "QuitButton",
                                           "CsOOut",     "CsNOut",     "CsOut",      "nsOut"};

} // namespace efficiency_result

struct EfficiencyResultTraits {
    const ScreenDef& def;
    std::int32_t nsMethod;
    const char* backTarget;
};

class TEfficiencyResultForm : public WizardScreen {
public:
    explicit TEfficiencyResultForm(const EfficiencyResultTraits& traits);

protected:
    void next() override;
    void back() override;

private:
    const EfficiencyResultTraits& m_traits;
};

} // namespace korvan
