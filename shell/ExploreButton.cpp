#include "ExploreButton.h"

#include <QPointer>
#include <QPushButton>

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
    const auto& order = screen->screenDef().tabOrder;
    QPushButton* explore = screen->addExtraButton(
        "ExploreButton", QObject::tr("E&xplore"), 456, 75,
        order.empty() ? nullptr : screen->findChild<QWidget*>(QString::fromLatin1(order.back())));
    QObject::connect(explore, &QPushButton::clicked, screen, [screen, road] {
        if (!hasLeft(screen))
            openExplorer(road);
    });
}

} // namespace korvan
