// The Plant button of the last results screen of each road and of the end
// screens: it opens the plant window on the run.  The window follows the run
// as the design check window does: it refreshes when the wizard opens
// another screen of the run's results (or its report dialog), and closes
// when the run is left (Back into the road, a new run, Quit).
#pragma once

#include "RunType.h"

namespace korvan {

class PlantWindow;
class WizardScreen;

// Puts "P&lant…" on the screen in the row of extra buttons, before Check,
// last in the tab order.
void addPlantButton(WizardScreen* screen, Road road);

// Opens the plant window of that road, or refreshes and raises the one that
// is open.
PlantWindow* openPlantWindow(Road road);
// The open plant window, or null.
PlantWindow* plantWindow();

// The help topic of the plant figures.
inline constexpr int plantHelpTopic = 470;

} // namespace korvan
