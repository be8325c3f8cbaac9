// The wizard's screens: one program-wide reference per screen (by object
// name), the transition from one screen to the next, and Quit.
//
// Screens of the other layers register a factory under their object name, so
// that a screen can lead to one it does not link against (the end screens to
// the first screens, the report dialog back to the end screen).
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace korvan {

using ScreenFactory = QWidget* (*)();
void registerScreen(const char* objectName, ScreenFactory factory);
bool hasScreen(const char* objectName);
// The object names of every registered screen, in name order.
QStringList registeredScreens();

// The live screen of that name, or null while none exists.
QWidget* screen(const char* objectName);

// Moves from the current screen to a new screen of the named kind:
// hides the current one, schedules it for destruction after the running
// handler, empties its reference, creates the target, stores its reference
// and shows it (its show step fills it; the focus goes to its first control).
// from may be null (program start).  Returns the new screen.
QWidget* transition(QWidget* from, const char* to);

// Calls follow with every screen a transition opens, and with null when Quit
// ends the run, for as long as context lives.  The windows that follow the
// run (the design check) close or refresh themselves from it.
void followTransitions(QObject* context, std::function<void(QWidget* opened)> follow);

// The first steps of a transition alone: the screen disappears, is destroyed
// after the running handler, and its reference is emptied.
void leaveScreen(QWidget* from);

// Whether a screen (or the window a widget sits in) has been left.  A screen
// that has been left acts on no further click, key or timer: it waits only to
// be destroyed.
bool hasLeft(const QWidget* widget);

// Runs a modal dialog of a screen (the fault box, the print preview, the
// print dialog) in its own event loop and destroys it afterwards.  The
// dialog must be on the heap: if its owner goes while it runs, it goes with
// its owner and is not destroyed twice.  A screen left while any such loop
// runs is destroyed only after the outermost loop has returned, so that no
// screen is torn down under a handler or a dialog of its own still running.
// Returns the dialog's result (QDialog::Rejected when it was destroyed).
int runModal(QDialog* dialog);

// The start screen: the main window; closing it ends the program.
void setStartForm(QWidget* startForm);
QWidget* startForm();

// Quit on any screen: close it, then close the start screen.
void quit(QWidget* from);

// Destroys every screen still alive, the current one and those left but
// not yet destroyed: the program's end, however its event loop ended (Quit,
// or from outside, as at a desktop logout, with a screen still current).
void freeScreens();

// What ends the program when the start screen closes; tests replace it.
using EndProgram = void (*)();
void setEndProgram(EndProgram end);
void endProgram();

} // namespace korvan
