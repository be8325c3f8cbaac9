// One typed value into the run record, as every edit and every case file
// enters it: the text is converted ("." as decimal separator, the longest
// leading number), stored (divided by the quantity's factor, or by its own
// storing; a case input also keeps its text as typed), the values derived
// from it worked out, and then tested with the road's test.  A refused value
// stays stored; a floating-point fault while storing leaves the fields as
// the step before it left them and is not tested.
#pragma once

#include <string>
#include <string_view>

#include "Checked.h"
#include "Quantities.h"

namespace korvan {

enum class InputVerdict { Accepted, Refused, Fault };

struct InputOutcome {
    InputVerdict verdict = InputVerdict::Accepted;
    // The refusal's message (empty where the road refuses without one), or
    // the fault's message.
    std::string message;
    FpFault fault = FpFault::InvalidOperation; // with InputVerdict::Fault
    double value = 0;                          // the number the text converted to
    bool accepted() const { return verdict == InputVerdict::Accepted; }
};

InputOutcome enterInput(Global_Var& g, const QuantityDef& q, Road road, std::string_view text,
                        int caseIndex = 0);

// The road's test of a value as it stands in the record (stored × factor),
// as a screen's Next tests its stored inputs again.
bool storedAccepted(const Global_Var& g, const QuantityDef& q, Road road, int caseIndex = 0);

} // namespace korvan
