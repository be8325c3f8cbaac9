// Typing into the assumed efficiency, keystroke by keystroke, as its screen
// does: each keystroke enters the value and runs the step on it, and the run
// notes both.
#pragma once

#include <string>

#include "RunState.h"
#include "Runs.h"

namespace korvan::test {

inline void typeEfficiency(RunState& state, int keystrokes)
{
    const QuantityDef& ns = quantity(QuantityId::ns);
    for (int key = 0; key < keystrokes; ++key) {
        state.enter(ns, std::to_string(10 + key % 80));
        const RunOutcome run = runAssumedEfficiency(state.record());
        state.note({.kind = RunEvent::Kind::EfficiencyStep, .method = AnalysisMethod::Assumed,
                    .reached = run.reached, .status = run.status});
    }
}

} // namespace korvan::test
