// What the sequence tests and the monkey share: the program set up as it
// starts, with real modal boxes (the nested event loops are the point), and
// a view of which screens are up.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace korvan::test {

// The program's start without its event loop: every screen registered, the
// report sheets made, the start screen shown.  The fault box stays the real
// modal box; help and the end of the program are recorded.  Once.
QWidget* setUpProgram();

// The wizard screens (every registered screen and the start screen) that are
// visible now.
QList<QWidget*> visibleScreens();
QString names(const QList<QWidget*>& widgets);

// Closes the modal dialog that is up ms milliseconds from now, whatever it is
// then (nothing when none is).
void rejectModalAfter(int ms);

} // namespace korvan::test
