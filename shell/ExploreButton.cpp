#include "ExploreButton.h"

#include "CaseFiles.h"
#include "ExplorerModule.h"
#include "Help.h"
#include "Modules.h"
#include "Palette.h"
#include "PlantWindow.h"
#include "RunPlant.h"
#include "Screens.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

constexpr char moduleName[] = "korvan_explorer";

const ExplorerModule* module(const ModuleHeader* header)
{
    return reinterpret_cast<const ExplorerModule*>(header);
}

} // namespace

ExplorerWindow* openExplorer(Road road)
{
    // Charts and Svg are loaded here, the first time, not at start.
    const ExplorerModule* explorer = module(loadModule(moduleName, QObject::tr("The explorer")));
    if (!explorer)
        return nullptr;
    // The explorer on the run follows the plant window's inputs from now on.
    PlantWindow::inputsTaken() = [explorer](Road road) { explorer->takePlantInputs(road, runPlantInputs(road)); };
    const Case run = caseOfRun(road);
    // In the screens' light colours, whatever the desktop's theme.
    return explorer->show(run, run.projectName, startForm(), &screenPalette(),
                          [] { openHelp(explorerHelpTopic); });
}

void addExploreButton(WizardScreen* screen, Road road)
{
    screen->addExtraAction("ExploreButton", QObject::tr("E&xplore"), 456, 75, [road] { openExplorer(road); });
}

} // namespace korvan
