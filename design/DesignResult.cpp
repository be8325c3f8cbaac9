#include "DesignResult.h"

#include "CheckButton.h"
#include "ExploreButton.h"
#include "PlantButton.h"
#include "PathTable.h"

namespace korvan {

DesignResultScreen::DesignResultScreen(const ScreenDef& def, int endPath)
    : WizardScreen(def), m_endPath(endPath)
{
    addPlantButton(this, Road::Design);
    addCheckButton(this, Road::Design);
    addExploreButton(this, Road::Design);
}

void DesignResultScreen::next()
{
    record().EndPath = m_endPath;
    WizardScreen::next();
}

void DesignResultScreen::back()
{
    if (const PathInfo* path = pathByCode(record().DesPath))
        go(path->screens[2]);
}

} // namespace korvan
