#include "AnalysisReport.h"

#include "AirSupply.h"
#include "Checked.h"
#include "NumText.h"
#include "WizardScreen.h"

namespace korvan {

void reportLeavingConcentrations(const WizardScreen& screen)
{
    const Global_Var& g = screen.record();
    screen.report("CsOOut", strText(g.CsO, 5, 1));
    screen.report("CsNOut", strText(g.CsN, 5, 1));
    screen.report("CsOut", strText(g.Cs, 5, 1));
}

void reportEfficiency(const WizardScreen& screen)
{
    screen.report("nsOut", strText((Ext(screen.record().ns) * Ext(100)).value(), 5, 1));
}

void clearPredictionMarks(const WizardScreen& screen)
{
    for (const char* mark : {"Checkqs", "CheckD", "Checkz", "Checka", "Checkdp", "Checksigc"})
        screen.report(mark, QString());
}

void calcasupReported(const WizardScreen& screen)
{
    calcasup(screen.record());
    screen.report("asupOut", strText(screen.record().asup, 4, 1));
}

} // namespace korvan
