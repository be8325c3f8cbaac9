// What the analysis screens write to the analysis report sheet besides the
// texts their input checks copy: the results of the efficiency methods and
// the excess air mass supplied.
#pragma once

#include <QString>

#include "WizardScreen.h"

namespace korvan {

class WizardScreen;

// The concentrations leaving the saturator: Str(CsO:5:1), Str(CsN:5:1),
// Str(Cs:5:1) into CsOOut, CsNOut, CsOut.
void reportLeavingConcentrations(const WizardScreen& screen);
// The efficiency found: Str(ns × 100:5:1) into nsOut.
void reportEfficiency(const WizardScreen& screen);
// The six inputs of the predicted efficiency are not the designer's data on
// the other two roads: their marks are emptied.
void clearPredictionMarks(const WizardScreen& screen);
// The analysis copy of calcasup: the step, then Str(asup:4:1) into asupOut.
void calcasupReported(const WizardScreen& screen);

} // namespace korvan
