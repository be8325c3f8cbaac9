// The vocabulary a screen is declared in: rows of labels, error labels,
// edits bound to run-record fields, read-only outputs and radio groups, and
// the screen definition that holds them with the screen's own data (caption,
// help topic, tab order, first focus, where Next and Back lead).
// WizardScreen builds and runs a screen from these tables.
#pragma once

#include <span>

#include "GlobalVar.h"
#include "Quantities.h"

namespace korvan {

enum class Look { Plain, Bold, Navy, NavyBold, Red };

struct LabelRow {
    const char* name;
    const char* text;
    int x, y;
    Look look = Look::Plain;
    // A fixed box, word-wrapped; 0 × 0 sizes the label to its text.
    int width = 0, height = 0;
    bool alignRight = false;
    // A label that shows a text of the record as it stands (a case heading);
    // the show step writes it.
    TextField textField = nullptr;
    bool centred = false;
};

// A red, word-wrapped message label of fixed size, empty when the screen opens.
struct ErrorRow {
    const char* name;
    int x, y, width, height;
    bool wrap = true;
};

// An edit that takes one typed quantity (Quantities.h), which says the
// field, the scale, the shown format, the test and the message of a
// refusal; the row says only what is the screen's own.  The show step writes
// the quantity's shown text into the edit (and, for a case input, into the
// case's text).  The input check runs when the edit is left (or, with
// checkOnChange, whenever its text changes):
//   1. enter the text through the run state of the screen's road: the input
//      step stores the value (and the text of a case input as typed) and
//      works out what follows from it at once, and the run state keeps the
//      text as typed for the report;
//   2. refresh the output named by refresh, where the row names one;
//   3. when the value is refused, write the message into the error label
//      and return the focus to the edit.  The value stays stored, and Next
//      stays on the screen while any edit holds a refused value.
// A number too large to hold is refused at step 1: nothing is stored or
// kept, the edit keeps the text as typed and its error label says that the
// number is too large.
struct InputRow {
    const char* name;
    const QuantityDef* quantity = nullptr;
    int caseIndex = 0;                // of a case family
    int x = 0, y = 0;
    int maxLength = 0;                // typed length limit; 0 for none
    const char* errorLabel = nullptr;
    int width = 50, height = 21;
    bool checkOnChange = false;
    const char* refresh = nullptr;
};

// The entry of a typed quantity, as the rows name it.
inline const QuantityDef* typed(QuantityId id) { return &quantity(id); }

// A read-only edit that shows Str(field × factor : width : decimals); where
// a text field is named, the show step writes the same text into the record
// too.
struct OutputRow {
    const char* name;
    int x, y;
    RealField field;
    double factor = 1;
    int strWidth = 0, strDecimals = 0;
    int width = 50, height = 21;
    TextField textField = nullptr;
    bool readOnly = true;
};

// The output of a computed quantity in the format it is shown in everywhere.
constexpr OutputRow outputOf(const char* name, int x, int y, const ResultFormat& r)
{
    return {.name = name, .x = x, .y = y, .field = r.field, .factor = r.factor,
            .strWidth = r.format.width, .strDecimals = r.format.decimals};
}

struct RadioRow {
    const char* name;
    int x, y, width, height;
    std::span<const char* const> items;
    int helpTopic = 0;
    const char* caption = nullptr;
};

struct ScreenDef {
    const char* objectName;
    const char* caption;
    int helpTopic;
    // The road whose tests the screen's inputs take.
    Road road = Road::Analysis;
    int clientHeight = 393;
    std::span<const LabelRow> labels = {};
    std::span<const ErrorRow> errors = {};
    std::span<const InputRow> inputs = {};
    std::span<const OutputRow> outputs = {};
    std::span<const RadioRow> radios = {};
    // Every focusable control in tab order, by name.
    std::span<const char* const> tabOrder = {};
    // The control that has the focus when the screen opens.
    const char* firstFocus = "NextButton";
    // The standard button row (Quit, Back, Next, Help).
    bool standardButtons = true;
    // Where Next (after clearing the error labels) and Back lead, for a
    // screen whose buttons do nothing else.
    const char* nextScreen = nullptr;
    const char* backScreen = nullptr;
};

} // namespace korvan
