#include "CheckButton.h"

#include <QPointer>

#include "DesignCheckWindow.h"
#include "Help.h"
#include "Palette.h"
#include "Screens.h"
#include "UiFont.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

QPointer<DesignCheckWindow>& openWindow()
{
    static QPointer<DesignCheckWindow> window;
    return window;
}

} // namespace

bool showsTheRun(const QWidget* opened, Road road)
{
    static const char* const analysis[] = {"A_AirSup2Form", "A_EndForm", "A_Rep1Form"};
    static const char* const design[] = {"D_AirSup1Form", "D_AirSup2Form", "D_EndForm", "D_Rep1Form"};
    if (!opened)
        return false;
    const QString name = opened->objectName();
    if (road == Road::Analysis) {
        for (const char* s : analysis)
            if (name == QLatin1String(s))
                return true;
    } else {
        for (const char* s : design)
            if (name == QLatin1String(s))
                return true;
    }
    return false;
}

void besideTheWizard(QWidget* window)
{
    window->setFont(screenFont());
    window->setPalette(screenPalette());
    if (QWidget* start = startForm())
        QObject::connect(start, &QObject::destroyed, window, [window] { delete window; });
}

void followTheRun(QWidget* window, Road road, std::function<void()> refresh)
{
    besideTheWizard(window);
    followTransitions(window, [window, road, refresh = std::move(refresh)](QWidget* opened) {
        if (showsTheRun(opened, road))
            refresh();
        else
            window->close();
    });
}

void bringUp(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

DesignCheckWindow* designCheckWindow() { return openWindow(); }

DesignCheckWindow* openDesignCheck(Road road)
{
    return openRunWindow(openWindow(), road, designCheckHelpTopic);
}

void addCheckButton(WizardScreen* screen, Road road)
{
    screen->addExtraAction("CheckButton", QObject::tr("Chec&k"), 376, 75, [road] { openDesignCheck(road); });
}

} // namespace korvan
