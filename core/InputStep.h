// One typed value into the run record, as every edit and every case file
// enters it: the text is converted ("." as decimal separator, the longest
// leading number; a number too large to hold, beyond largestTyped, is
// refused at once, and nothing is stored), stored (divided by the quantity's factor, or by its own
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

// What a refusal of a number too large to hold says.
extern const char* const tooLargeMessage;

struct InputOutcome {
    InputVerdict verdict = InputVerdict::Accepted;
    // The refusal's message (empty where the road refuses without one), or
    // the fault's message.
    std::string message;
    FpFault fault = FpFault::InvalidOperation; // with InputVerdict::Fault
    double value = 0;                          // the number the text converted to
    bool tooLarge = false;                     // refused as a number too large to hold
    bool accepted() const { return verdict == InputVerdict::Accepted; }
};

InputOutcome enterInput(Global_Var& g, const QuantityDef& q, Road road, std::string_view text,
                        int caseIndex = 0);

// A number given as one (a case file's number, a sweep's value), entered as
// its shortest text would be typed.  A number that is none (NaN) or an
// infinity has no text an edit would read as it: it is refused and nothing
// is stored, an infinity as too large to hold, NaN with the message of the
// quantity's range.
InputOutcome enterNumber(Global_Var& g, const QuantityDef& q, Road road, double value,
                         int caseIndex = 0);

// Whether a typed text is refused as a number too large to hold.
bool tooLargeToHold(std::string_view text);

// The road's test of a value as it stands in the record (its shown value),
// as a screen's Next tests its stored inputs again.  May throw FloatFault
// where the quantity's own showing meets one.
bool storedAccepted(const Global_Var& g, const QuantityDef& q, Road road, int caseIndex = 0);

} // namespace korvan
