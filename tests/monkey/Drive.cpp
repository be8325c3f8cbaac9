#include "Drive.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "Fault.h"
#include "Korvan.h"
#include "Screens.h"
#include "TestSupport.h"
#include "start.h"

namespace korvan::test {

QWidget* setUpProgram()
{
    static QWidget* start = nullptr;
    if (start)
        return start;
    start = startProgram();
    setUpScreens();
    setFaultReporter(nullptr);
    return start;
}

QList<QWidget*> visibleScreens()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->objectName().toLatin1();
        if (w->isVisible() && (w == startForm() || hasScreen(name.constData())))
            shown << w;
    }
    return shown;
}

QString names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (const QWidget* w : widgets)
        list << w->objectName();
    return list.join(QLatin1String(", "));
}

void rejectModalAfter(int ms)
{
    QTimer::singleShot(ms, qApp, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
}

} // namespace korvan::test
