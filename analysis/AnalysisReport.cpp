#include "AnalysisReport.h"

#include "Fault.h"
#include "Quantities.h"
#include "WizardScreen.h"

namespace korvan {

void reportLeavingConcentrations(const WizardScreen& screen)
{
    const Global_Var& g = screen.record();
    screen.report("CsOOut", strText(g, results::CsO));
    screen.report("CsNOut", strText(g, results::CsN));
    screen.report("CsOut", strText(g, results::Cs));
}

void reportEfficiency(const WizardScreen& screen)
{
    screen.report("nsOut", strText(screen.record(), results::ns));
}

void clearPredictionMarks(const WizardScreen& screen)
{
    for (const char* mark : {"Checkqs", "CheckD", "Checkz", "Checka", "Checkdp", "Checksigc"})
        screen.report(mark, QString());
}

void reportAirSupplied(const WizardScreen& screen)
{
    screen.report("asupOut", strText(screen.record(), results::asup));
}

void reportRun(const WizardScreen& screen, const RunOutcome& run)
{
    if (run.reached >= RunStage::LeavingConcentrations)
        reportLeavingConcentrations(screen);
    if (run.reached >= RunStage::Efficiency)
        reportEfficiency(screen);
    if (run.reached >= RunStage::AirSupplied)
        reportAirSupplied(screen);
    throwIfFault(run);
}

} // namespace korvan
