// The end screens of the two roads: one screen with the traits of its road.
// Next acts on the choice (a report of the run, another run of the same kind,
// a run of the other kind, or the end of the program); Back returns to the
// result screen that led here.
#pragma once

#include "RunType.h"
#include "WizardScreen.h"

namespace korvan {

// A new run: its kind (whose report sheet starts afresh), which set of the
// record it clears and its first screen.
struct NewRun {
    Road kind;
    void (*clearSet)(Global_Var&);
    const char* firstScreen;
};

struct EndTraits {
    const ScreenDef& def;
    const char* reportDialog;
    // Items 1 and 2 of the choice.
    NewRun runs[2];
    // The screen Back leads to, read from the record when Back is pressed.
    const char* (*backScreen)(const Global_Var&);
};

class EndScreen : public WizardScreen {
public:
    explicit EndScreen(const EndTraits& traits);

protected:
    void next() override;
    void back() override;

private:
    const EndTraits& m_traits;
};

} // namespace korvan
