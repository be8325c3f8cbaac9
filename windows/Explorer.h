// Opening the explorer, for the screens: one explorer at a time, started
// from a copy of the run.
#pragma once

#include <QString>

#include "CaseFile.h"

class QPalette;
class QWidget;

namespace korvan {

class ExplorerWindow;

// Opens the explorer on the run, or starts the open one again from it, and
// raises it.  home, if given, lives for the whole program (the start
// screen); the explorer is its own top-level window and goes with it at the
// latest.
// palette, if given, is the window's.
ExplorerWindow* showExplorer(const Case& run, const QString& source, QWidget* home,
                             const QPalette* palette = nullptr);
// The open explorer, or null.
ExplorerWindow* openExplorerWindow();

} // namespace korvan
