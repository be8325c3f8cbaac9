// What the analysis screens write to the analysis report sheet besides the
// texts their input checks copy: the results of the efficiency methods and
// the excess air mass supplied.
#pragma once

#include <QString>

#include "Runs.h"
#include "WizardScreen.h"

namespace korvan {

class WizardScreen;

// The concentrations leaving the saturator into CsOOut, CsNOut, CsOut.
void reportLeavingConcentrations(const WizardScreen& screen);
// The efficiency found into nsOut.
void reportEfficiency(const WizardScreen& screen);
// The six inputs of the predicted efficiency are not the designer's data on
// the other two roads: their marks are emptied.
void clearPredictionMarks(const WizardScreen& screen);
// The excess air mass supplied into asupOut.
void reportAirSupplied(const WizardScreen& screen);
// What a run of an efficiency method got to, into the report: the
// concentrations, the efficiency and the air supplied, as far as it reached
// each; then a fault it stopped at abandons the handler.
void reportRun(const WizardScreen& screen, const RunOutcome& run);

} // namespace korvan
