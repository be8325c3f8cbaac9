// The Compare button of the road choice and of the end screens: it opens the
// window of runs side by side (CompareWindow), from an end screen with the
// run on the screens in its first column.  The window is not part of the
// screens: the program hands its opener over as it registers its screens
// (setCompareOpener), and the button does nothing without one.
#pragma once

#include <optional>

#include "DesignCheck.h"

namespace korvan {

class WizardScreen;

// Opens the compare window, or raises the open one; currentRun, where
// given, is the road of the run on the screens, which the window shows.
using CompareOpener = void (*)(std::optional<Road> currentRun);
void setCompareOpener(CompareOpener opener);
void openCompare(std::optional<Road> currentRun);

// Puts "Co&mpare…" on the screen in the row of extra buttons, at the left
// of the design check's, last in the tab order.
void addCompareButton(WizardScreen* screen, std::optional<Road> currentRun);

// The help topic of comparing cases.
inline constexpr int compareHelpTopic = 480;

} // namespace korvan
