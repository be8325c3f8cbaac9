#include "DesignPaths.h"

#include <QtGlobal>

#include "Screens.h"

namespace korvan {

namespace {

using R = RecycleBasis;
using S = SaturatorBasis;
using C = CaseInput;

const DesignPath recnsL = {
    .name = "RecnsL",
    .choice = {R::FixedRatio, S::Efficiency, C::Loadings},
    .desPath = 1,
    .screens = {"D_RecnsL1Form", "D_RecnsL2Form", "D_RecnsL3Form"},
    .resultsHeading =
        "Based on the input parameters the saturator data are as following:",
};
const DesignPath recnsD = {
    .name = "RecnsD",
    .choice = {R::FixedRatio, S::Efficiency, C::Diameters},
    .desPath = 2,
    .screens = {"D_RecnsD1Form", "D_RecnsD2Form", "D_RecnsD3Form"},
};
const DesignPath recZL = {
    .name = "RecZL",
    .choice = {R::FixedRatio, S::Depth, C::Loadings},
    .desPath = 3,
    .screens = {"D_RecZL1Form", "D_RecZL2Form", "D_RecZL3Form"},
};
const DesignPath recZD = {
    .name = "RecZD",
    .choice = {R::FixedRatio, S::Depth, C::Diameters},
    .desPath = 4,
    .screens = {"D_RecZD1Form", "D_RecZD2Form", "D_RecZD3Form"},
    .resultsTypable = true,
};
const DesignPath airnsL = {
    .name = "AirnsL",
    .choice = {R::FixedAir, S::Efficiency, C::Loadings},
    .desPath = 5,
    .screens = {"D_AirnsL1Form", "D_AirnsL2Form", "D_AirnsL3Form"},
    .inputsCaption = "Design of a new system",
    .recycleLength = 4,
    .nSatLength = 2,
};
const DesignPath airnsD = {
    .name = "AirnsD",
    .choice = {R::FixedAir, S::Efficiency, C::Diameters},
    .desPath = 6,
    .screens = {"D_AirnsD1Form", "D_AirnsD2Form", "D_AirnsD3Form"},
    .recycleLength = 3,
    .volumeLastInTabs = true,
    .liveLastCase = true,
};
const DesignPath airZL = {
    .name = "AirZL",
    .choice = {R::FixedAir, S::Depth, C::Loadings},
    .desPath = 7,
    .screens = {"D_AirZL1Form", "D_AirZL2Form", "D_AirZL3Form"},
    .recycleLength = 3,
    .volumeLastInTabs = true,
};
const DesignPath airZD = {
    .name = "AirZD",
    .choice = {R::FixedAir, S::Depth, C::Diameters},
    .desPath = 8,
    .screens = {"D_AirZD1Form", "D_AirZD2Form", "D_AirZD3Form"},
    .recycleLength = 3,
    .volumeLastInTabs = true,
};

const DesignPath* const paths[] = {&recnsL, &recnsD, &recZL, &recZD,
                                   &airnsL, &airnsD, &airZL, &airZD};

} // namespace

std::span<const DesignPath* const> designPaths() { return paths; }

const DesignPath& designPath(const char* name)
{
    for (const DesignPath* p : paths)
        if (qstrcmp(p->name, name) == 0)
            return *p;
    qFatal("No design path %s", name);
}

const DesignPath& pathFor(int recycleItem, int saturatorItem)
{
    const DesignChoice wanted = {recycleItem == 1 ? R::FixedAir : R::FixedRatio,
                                 saturatorItem >= 2 ? S::Depth : S::Efficiency,
                                 saturatorItem % 2 == 1 ? C::Diameters : C::Loadings};
    for (const DesignPath* p : paths)
        if (p->choice.recycle == wanted.recycle && p->choice.saturator == wanted.saturator &&
            p->choice.cases == wanted.cases)
            return *p;
    return recnsL;
}

bool pathBuilt(const DesignPath& path)
{
    for (const char* name : path.screens)
        if (!hasScreen(name))
            return false;
    return true;
}

const DesignPath* pathOfCode(int desPath)
{
    for (const DesignPath* p : paths)
        if (p->desPath == desPath)
            return p;
    return nullptr;
}

const char* resultScreen(const DesignPath& path)
{
    return path.choice.saturator == SaturatorBasis::Efficiency ? "D_AirSup1Form" : "D_AirSup2Form";
}

} // namespace korvan
