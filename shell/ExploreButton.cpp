#include "ExploreButton.h"

#include <QPointer>
#include <QPushButton>

#include "Explorer.h"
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
    return showExplorer(run, run.projectName, startForm());
}

void addExploreButton(WizardScreen* screen, RunRoad road)
{
    QPushButton* explore =
        screen->addButton("ExploreButton", QObject::tr("E&xplore"), 456, 296, Glyph::None);
    explore->resize(75, 25);
    // Last in the tab order: after the Check button, or the last control the
    // screen names.
    QWidget* last = screen->findChild<QWidget*>(QStringLiteral("CheckButton"));
    const auto& order = screen->screenDef().tabOrder;
    if (!last && !order.empty())
        last = screen->findChild<QWidget*>(QString::fromLatin1(order.back()));
    if (last)
        QWidget::setTabOrder(last, explore);
    QObject::connect(explore, &QPushButton::clicked, screen, [screen, road] {
        if (!hasLeft(screen))
            openExplorer(road);
    });
}

} // namespace korvan
