#include "ExploreButton.h"

#include <QPointer>

#include "Explorer.h"
#include "ExplorerWindow.h"
#include "Help.h"
#include "Palette.h"
#include "Screens.h"
#include "CaseFiles.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

RunKind runKind(RunRoad road)
{
    return road == RunRoad::Analysis ? RunKind::Analysis : RunKind::Design;
}

} // namespace

ExplorerWindow* explorerWindow() { return openExplorerWindow(); }

ExplorerWindow* openExplorer(RunRoad road)
{
    const Case run = caseOfRun(runKind(road));
    // In the screens' light colours, whatever the desktop's theme.
    ExplorerWindow* window = showExplorer(run, run.projectName, startForm(), &screenPalette());
    window->setHelp([] { openHelp(explorerHelpTopic); });
    return window;
}

void addExploreButton(WizardScreen* screen, RunRoad road)
{
    screen->addExtraAction("ExploreButton", QObject::tr("E&xplore"), 456, 75, [road] { openExplorer(road); });
}

} // namespace korvan
