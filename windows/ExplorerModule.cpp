#include "ExplorerModule.h"

#include "Explorer.h"
#include "ExplorerWindow.h"

namespace korvan {

namespace {

ExplorerWindow* show(const Case& run, const QString& source, QWidget* home, const QPalette* palette,
                     std::function<void()> help)
{
    ExplorerWindow* window = showExplorer(run, source, home, palette);
    window->setHelp(std::move(help));
    return window;
}

void takePlantInputs(Road road, const std::optional<PlantInputs>& inputs)
{
    if (ExplorerWindow* window = openExplorerWindow())
        window->takePlantInputs(road, inputs);
}

const ExplorerModule table{{KORVAN_MODULE_BUILD}, show, takePlantInputs};

} // namespace

} // namespace korvan

extern "C" __attribute__((visibility("default"))) const korvan::ModuleHeader* korvan_explorer_module()
{
    return &korvan::table.header;
}
