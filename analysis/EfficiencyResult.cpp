#include "EfficiencyResult.h"

#include "RunState.h"

namespace korvan {

TEfficiencyResultForm::TEfficiencyResultForm(const EfficiencyResultTraits& traits)
    : WizardScreen(traits.def), m_traits(traits)
{
}

// Records which way led to the result screen, so that its Back returns here,
// and so that the report prints only this method's rows.
void TEfficiencyResultForm::next()
{
    record().nsMethod = m_traits.nsMethod;
    runState(Road::Analysis)
        .note({.kind = RunEvent::Kind::MethodUsed,
               .method = static_cast<AnalysisMethod>(m_traits.nsMethod)});
    go("A_AirSup2Form");
}

void TEfficiencyResultForm::back() { go(m_traits.backTarget); }

} // namespace korvan
