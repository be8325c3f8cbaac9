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

// The first steps of a transition alone: the screen disappears, is destroyed
// after the running handler, and its reference is emptied.
void leaveScreen(QWidget* from);

// The start screen: the main window; closing it ends the program.
void setStartForm(QWidget* startForm);
QWidget* startForm();

// Quit on any screen: close it, then close the start screen.
void quit(QWidget* from);

// What ends the program when the start screen closes; tests replace it.
using EndProgram = void (*)();
void setEndProgram(EndProgram end);
void endProgram();

} // namespace korvan
