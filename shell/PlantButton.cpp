#include "PlantButton.h"

#include <QPointer>

#include "CheckButton.h"
#include "Help.h"
#include "PlantWindow.h"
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
    return openRunWindow(openWindow(), road, plantHelpTopic);
}

void addPlantButton(WizardScreen* screen, Road road)
{
    // In the free room before Check, one button's pitch to its left.
    screen->addExtraAction("PlantButton", QString::fromUtf8("P&lant\u2026"), 296, 75,
                           [road] { openPlantWindow(road); });
}

} // namespace korvan
