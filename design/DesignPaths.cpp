#include "DesignPaths.h"

#include "Screens.h"

namespace korvan {

namespace {

// By path code, 1 to 8.
const PathQuirks quirks[] = {
    {.resultsHeading =
         "Based on the input parameters the saturator specifications are as following:"},
    {},
    {},
    {.resultsTypable = true},
    {.inputsCaption = "Design of a new system", .nSatLength = 2},
    {.recycleLength = 3, .volumeLastInTabs = true, .liveLastCase = true},
    {.recycleLength = 3, .volumeLastInTabs = true},
    {.recycleLength = 3, .volumeLastInTabs = true},
};

} // namespace

const PathQuirks& quirksOf(const PathInfo& path) { return quirks[path.desPath() - 1]; }

const PathInfo& pathFor(int recycleItem, int saturatorItem)
{
    return pathOf({recycleItem == 1 ? RecycleBasis::FixedAir : RecycleBasis::FixedRatio,
                   saturatorItem >= 2 ? SaturatorBasis::Depth : SaturatorBasis::Efficiency,
                   saturatorItem % 2 == 1 ? CaseInput::Diameters : CaseInput::Loadings});
}

bool pathBuilt(const PathInfo& path)
{
    for (const char* name : path.screens)
        if (!hasScreen(name))
            return false;
    return true;
}

} // namespace korvan
