// Keeping and reopening runs in the wizard as case files.
//
// Saving (the end screens' Save case…) writes the run state of the road (its
// inputs as typed and the report head) to a case file.  Opening (the road
// choice's Open case…) reads one and starts the run state of its road from
// it (the record holds the file's values), and every edit of the road shows the file's text when its
// screen first opens (its input check runs as if it had been typed and
// left), the choices of method or path are made when their screens open,
// and the report dialog's head is filled.  The engineer still walks the
// screens and presses Next, so every check, message and result is the
// wizard's own.  A file that is refused changes nothing and says why.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "CaseFile.h"
#include "RunType.h"

class QWidget;

namespace korvan {

enum class CaseFileAction { Open, Save };

// Asks for the file to open or to save to; an empty text when the engineer
// cancels.  suggested is the file name offered for saving.  The file dialog
// by default; tests put their own in its place (null: the file dialog
// again).
using CaseFileChooser =
    std::function<QString(QWidget* parent, CaseFileAction action, const QString& suggested)>;
void setCaseFileChooser(CaseFileChooser chooser);

// The case of the run of that kind (RunState::toCase).
Case caseOfRun(Road kind);

// Save case…: asks for the file and writes the run's case; a failed write
// says why in the program's message box and leaves any old file whole.  A
// run opened from a file offers that file.  Returns whether it saved.
bool saveRunCase(QWidget* parent, Road kind);

// Open case…: offers the recent cases and the file dialog, reads the file
// chosen and starts its run; a refused file changes nothing and says why.
// Returns the road of the case opened.
std::optional<Road> openCase(QWidget* parent);
// The part of openCase after the choice: a file named already (on the
// command line).
std::optional<Road> openCaseFile(QWidget* parent, const QString& path);
// Starts the run of a case read already (the part of openCaseFile after the
// reading); file is where it was read from, if anywhere.
void startCase(const Case& c);
void startCase(const Case& c, const QString& file);

// A screen of the wizard or a report dialog has been shown (not by the
// window system): while the walk of an opened case lasts, a screen of its
// road takes the case's texts, choices and head the first time it opens,
// after its show step and before it takes any input; the first screen after
// the end screen ends the walk.
void caseScreenShown(QWidget* window);

// The case files last opened or saved, the latest first, as kept in the
// settings (QSettings "cases/recent"; the folder of the last one is
// "cases/lastFolder"); files that are gone are dropped from the list.
QStringList recentCases();

} // namespace korvan
