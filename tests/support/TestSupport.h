// What every screen test needs: the program's fonts and screens without the
// things that would block or end a test run (message boxes, the help viewer,
// ending the program), and a check that no window was left behind.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvan::test {

// Loads the fonts and replaces the fault box, the help viewer and the end of
// the program by recorders.  Idempotent.
void setUpScreens();

// What the recorders saw since the last clear.
QList<int>& helpTopics();
QStringList& faultMessages();
int& programEnds();
void clearRecords();

// Delivers deferred deletes and returns the names of top-level widgets that
// are still visible, except those given.
QStringList visibleWindows(const QList<QWidget*>& except = {});

// Delivers deferred deletes and returns the names of every top-level widget
// still alive, shown or not, destroying them, so that a test that failed
// half-way does not fail the tests after it too.
QStringList leakedWindows();

// Leaves every wizard screen still open (the way a test tidies up).
void closeAllScreens(const QList<QWidget*>& except = {});

} // namespace korvan::test
