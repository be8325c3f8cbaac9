#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "Fault.h"
#include "Help.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan::test {

QList<int>& helpTopics()
{
    static QList<int> topics;
    return topics;
}

QStringList& faultMessages()
{
    static QStringList messages;
    return messages;
}

int& programEnds()
{
    static int ends = 0;
    return ends;
}

void clearRecords()
{
    helpTopics().clear();
    faultMessages().clear();
    programEnds() = 0;
}

void setUpScreens()
{
    loadScreenFonts();
    setHelpOpener([](int topic) { helpTopics().append(topic); });
    setFaultReporter([](QWidget*, const QString& message) { faultMessages().append(message); });
    setEndProgram([] { ++programEnds(); });
}

QStringList visibleWindows(const QList<QWidget*>& except)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !except.contains(w))
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names;
}

void closeAllScreens(const QList<QWidget*>& except)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !except.contains(w))
            leaveScreen(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace korvan::test
