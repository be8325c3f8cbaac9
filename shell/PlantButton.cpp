#include "PlantButton.h"

#include <QPointer>

#include "CheckButton.h"
#include "Help.h"
#include "Palette.h"
#include "PlantWindow.h"
#include "Screens.h"
#include "UiFont.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

QPointer<PlantWindow>& openWindow()
{
    static QPointer<PlantWindow> window;
    return window;
}

} // namespace

PlantWindow* plantWindow() { return openWindow(); }

PlantWindow* openPlantWindow(Road road)
{
    QPointer<PlantWindow>& window = openWindow();
    if (window && window->road() != road)
        delete window.data();
    if (!window) {
        window = new PlantWindow(road, [] { openHelp(plantHelpTopic); });
        window->setFont(screenFont());
        // The screens' light colours, whatever the desktop's theme.
        window->setPalette(screenPalette());
        PlantWindow* w = window;
        // Owned by no screen; it goes at the latest with the start screen,
        // which lives until the program ends.
        if (QWidget* start = startForm())
            QObject::connect(start, &QObject::destroyed, w, [w] { delete w; });
        followTransitions(w, [w](QWidget* opened) {
            if (showsTheRun(opened, w->road()))
                w->refresh();
            else
                w->close();
        });
    } else {
        window->refresh();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void addPlantButton(WizardScreen* screen, Road road)
{
    // In the free room before Check, one button's pitch to its left.
    screen->addExtraAction("PlantButton", QString::fromUtf8("P&lant\u2026"), 296, 75,
                           [road] { openPlantWindow(road); });
}

} // namespace korvan
