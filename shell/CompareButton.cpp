#include "CompareButton.h"

#include "WizardScreen.h"

namespace korvan {

namespace {

CompareOpener& opener()
{
    static CompareOpener open = nullptr;
    return open;
}

} // namespace

void setCompareOpener(CompareOpener open) { opener() = open; }

void openCompare(std::optional<Road> currentRun)
{
    if (CompareOpener open = opener())
        open(currentRun);
}

void addCompareButton(WizardScreen* screen, std::optional<Road> currentRun)
{
    // Between Save case… (or Open case…) and Check, under Next's left edge.
    screen->addExtraAction("CompareButton", QString::fromUtf8("Co&mpare\u2026"), 195, 96,
                           [currentRun] { openCompare(currentRun); });
}

} // namespace korvan
