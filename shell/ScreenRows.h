// The vocabulary a screen is declared in: rows of labels, error labels,
// edits bound to run-record fields, read-only outputs, radio groups and
// designer marks, and the screen definition that holds them with the
// screen's own data (caption, help topic, tab order, first focus, report
// sheet, where Next and Back lead).  WizardScreen builds and runs a screen
// from these tables.
#pragma once

#include <array>
#include <span>

#include "GlobalVar.h"
#include "Quantities.h"

namespace korvan {

class LabelSheet;

enum class Look { Plain, Bold, Navy, NavyBold, Red };

// Up to three report labels that receive the same text (a value that stands
// for all three design cases goes into the three case columns).
using ReportLabels = std::array<const char*, 3>;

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
//   1. copy the text as typed to the report labels and set the designer mark
//      to "x" (where the row names them);
//   2. enter the text into the record by the input step of the screen's road
//      (it stores the value, and the text of a case input as typed, and
//      works out what follows from it at once);
//   3. refresh the output named by refresh, where the row names one;
//   4. when the value is refused, write the message into the error label
//      and return the focus to the edit.  The value stays stored, and Next
//      stays on the screen while any edit holds a refused value.
// A number too large to hold is refused before step 1: nothing is copied or
// stored, the edit keeps the text as typed and its error label says that the
// number is too large.
struct InputRow {
    const char* name;
    const QuantityDef* quantity = nullptr;
    int caseIndex = 0;                // of a case family
    int x = 0, y = 0;
    int maxLength = 0;                // typed length limit; 0 for none
    ReportLabels reportLabels = {};
    const char* checkMark = nullptr;
    const char* errorLabel = nullptr;
    int width = 50, height = 21;
    bool checkOnChange = false;
    const char* refresh = nullptr;
};

// The entry of a typed quantity, as the rows name it.
inline const QuantityDef* typed(QuantityId id) { return &quantity(id); }

// A read-only edit that shows Str(field × factor : width : decimals); where
// report labels are named, the show step writes the same text there, and
// where a text field is named, into the record too.
struct OutputRow {
    const char* name;
    int x, y;
    RealField field;
    double factor = 1;
    int strWidth = 0, strDecimals = 0;
    ReportLabels reportLabels = {};
    int width = 50, height = 21;
    TextField textField = nullptr;
    bool readOnly = true;
};

// The output of a computed quantity in the format it is shown in everywhere.
constexpr OutputRow outputOf(const char* name, int x, int y, const ResultFormat& r,
                             ReportLabels reportLabels = {})
{
    return {.name = name, .x = x, .y = y, .field = r.field, .factor = r.factor,
            .strWidth = r.format.width, .strDecimals = r.format.decimals,
            .reportLabels = reportLabels};
}

struct RadioRow {
    const char* name;
    int x, y, width, height;
    std::span<const char* const> items;
    int helpTopic = 0;
    const char* caption = nullptr;
};

// A designer mark of the report sheet and the text the show step gives it:
// "x" for a row the designer entered, empty for a computed one.
struct MarkRow {
    const char* name;
    bool entered;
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
    // The report sheet the screen writes to (null for none).
    LabelSheet* (*sheet)() = nullptr;
    // The standard button row (Quit, Back, Next, Help).
    bool standardButtons = true;
    // Where Next (after clearing the error labels) and Back lead, for a
    // screen whose buttons do nothing else.
    const char* nextScreen = nullptr;
    const char* backScreen = nullptr;
    // The marks the show step writes, after the outputs.
    std::span<const MarkRow> marks = {};
};

} // namespace korvan
