// What both report test programs set up: the program's fonts and sheets, and
// recorders in place of everything that would block or end the run (the help
// viewer, the fault box, the end of the program).
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "Fault.h"
#include "Help.h"
#include "Reports.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan::test {

struct Recorded {
    QList<int> helpTopics;
    QStringList faults;
    int programEnds = 0;
};

inline Recorded& recorded()
{
    static Recorded r;
    return r;
}

inline void setUpReportTests()
{
    loadScreenFonts();
    setHelpOpener([](int topic) { recorded().helpTopics.append(topic); });
    setFaultReporter([](QWidget*, const QString& message) { recorded().faults.append(message); });
    setEndProgram([] { ++recorded().programEnds; });
    createReportSheets();
    registerReportScreens();
}

// The top-level widgets still alive once deferred deletes are delivered:
// every test leaves none behind.  They are destroyed here, so that a test
// that failed half-way does not fail the tests after it too.
inline QStringList leakedWindows()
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

} // namespace korvan::test
