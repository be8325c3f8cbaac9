#include "EndScreen.h"

#include <QPushButton>

#include "CaseFiles.h"
#include "RadioGroup.h"
#include "RunState.h"
#include "Screens.h"

namespace korvan {

namespace {

// A new run starts afresh (so does its report) and opens its
// first screen with the cleared inputs shown and the focus on its Next
// button.
void startRun(const NewRun& run)
{
    runState(run.kind).startAfresh();
    run.clearSet(globalVar());
    QWidget* first = transition(nullptr, run.firstScreen);
    if (auto* next = first->findChild<QPushButton*>(QStringLiteral("NextButton")))
        next->setFocus(Qt::OtherFocusReason);
}

} // namespace

EndScreen::EndScreen(const EndTraits& traits) : WizardScreen(traits.def), m_traits(traits)
{
    // A choice whose screen is not in the program is offered disabled.
    RadioGroup* choice = radio("RadioGroup1");
    choice->setItemEnabled(0, hasScreen(traits.reportDialog));
    for (int i = 0; i < 2; ++i)
        choice->setItemEnabled(i + 1, hasScreen(traits.runs[i].firstScreen));

    // Keeps the run's inputs and head in a case file; last in the tab order.
    addExtraAction("SaveCaseButton", QString::fromUtf8("&Save case\u2026"), 80, 96,
                   [this] { saveRunCase(this, m_traits.runs[0].kind); });
}

void EndScreen::next()
{
    const int item = radio("RadioGroup1")->itemIndex();
    switch (item) {
    case 0:
        if (hasScreen(m_traits.reportDialog))
            go(m_traits.reportDialog);
        break;
    case 1:
    case 2: {
        const NewRun& run = m_traits.runs[item - 1];
        if (hasScreen(run.firstScreen)) {
            leaveScreen(this);
            startRun(run);
        }
        break;
    }
    case 3: quit(this); break;
    default: break;
    }
}

void EndScreen::back() { go(m_traits.backScreen(record())); }

} // namespace korvan
