// What the sequence tests and the monkey share: the program set up as it
// starts, with real modal boxes (the nested event loops are the point), and
// a view of which screens are up.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QAbstractButton;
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

// The accelerator letters (upper case) of the window's own visible, enabled
// buttons, whatever buttons it has, each with its button.
QList<QPair<QChar, QAbstractButton*>> accelerators(QWidget* window);

// Alt+letter as a user's key reaches the window, from whatever widget has
// the focus in it.  A user's key goes to the active window, and a window's
// accelerators take keys only while it is the active one; the offscreen
// platform makes a window active only when its queue is next read, so the
// window is made the active one first.  The key then goes to the focused
// widget (or the window) as QTest sends it, through the shortcut map.
void pressAccelerator(QWidget* window, QChar letter);

} // namespace korvan::test
