// The explorer as a module (korvan_explorer.so, Modules.h): the one part of
// the program linked to Qt Charts and Qt Svg, loaded the first time the
// explorer is opened.  The program sees the window only through this table.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "CaseFile.h"
#include "ModuleBuild.h"
#include "PlantFigures.h"

class QPalette;
class QWidget;

namespace korvan {

class ExplorerWindow;

struct ExplorerModule {
    ModuleHeader header;
    // Opens the explorer on the run, or starts the open one again from it,
    // and raises it (showExplorer, Explorer.h); help is what its Help button
    // and F1 do.
    ExplorerWindow* (*show)(const Case& run, const QString& source, QWidget* home,
                            const QPalette* palette, std::function<void()> help);
    // The plant inputs the plant window has taken for the run of that road:
    // the open explorer, if it is on that road's run, draws its plant
    // figures with them (ExplorerWindow::takePlantInputs).
    void (*takePlantInputs)(Road road, const std::optional<PlantInputs>& inputs);
};

} // namespace korvan

// The module's one exported function.
extern "C" const korvan::ModuleHeader* korvan_explorer_module();
