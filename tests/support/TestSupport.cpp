#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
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

QStringList leakedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
        windows << w;
    }
    // A window owned by another goes with its owner.
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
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
