// The Explore button of the last results screen of each road and of the end
// screens: it opens the explorer on a copy of the run.  The explorer never
// writes into the run and holds no screen, so it may stay open while the
// wizard goes on.
#pragma once

#include "DesignCheck.h"

namespace korvan {

class ExplorerWindow;
class WizardScreen;

// Puts "E&xplore" on the screen at its place in the row of extra buttons,
// last in the tab order.
void addExploreButton(WizardScreen* screen, Road road);

// Opens the explorer on the run of that road, or starts the open one again
// from it and raises it.  Null, after a message, where the explorer's module
// is missing or refused (Modules.h): the wizard goes on without it.
ExplorerWindow* openExplorer(Road road);

// The help topic of the explorer.
inline constexpr int explorerHelpTopic = 430;

} // namespace korvan
