// The frame of every wizard screen.
//
// A screen is declared as tables of rows: its labels, its edits bound to
// run-record fields (scale, shown format, range test, message, error label,
// report label and designer mark), its read-only outputs, radio groups and
// error labels.  WizardScreen builds the widgets from the tables, fills them
// from the run record when the screen shows, runs the input check when an
// edit is left, and copies texts to the report sheet.  A screen class writes
// code only for what is its own: its Next and Back, and any handler the
// tables cannot express.
#pragma once

#include <QPointer>
#include <QString>
#include <span>

#include "FixedDialog.h"
#include "GlobalVar.h"

class QLabel;
class QLineEdit;

namespace korvan {

class LabelSheet;
class RadioGroup;

enum class Look { Plain, Bold, Navy, NavyBold, Red };

struct LabelRow {
    const char* name;
    const char* text;
    int x, y;
    Look look = Look::Plain;
    // A fixed box, word-wrapped; 0 × 0 sizes the label to its text.
    int width = 0, height = 0;
    bool alignRight = false;
};

// A red, word-wrapped message label of fixed size, empty when the screen opens.
struct ErrorRow {
    const char* name;
    int x, y, width, height;
    bool wrap = true;
};

// The range an input check accepts.
struct Accept {
    double low = -1e308, high = 1e308;
    bool lowIncluded = true, highIncluded = true;
    bool accepts(double v) const;
};
constexpr Accept above(double low) { return {low, 1e308, false, true}; }
constexpr Accept between(double low, bool lowIn, double high, bool highIn)
{
    return {low, high, lowIn, highIn};
}

// An edit.  With a field it is bound to the run record: the show step writes
// Str(field × shownFactor : width : decimals) into it, and leaving it runs
// the input check:
//   1. copy the text as typed to the report label and set the designer mark
//      to "x" (where the row names them);
//   2. convert the text and store it, value / divisor (or by store());
//   3. test the value; when refused, write the message into the error label
//      and return the focus to the edit.  The value stays stored.
struct InputRow {
    const char* name;
    int x, y;
    int maxLength = 0;                // typed length limit; 0 for none
    RealField field = nullptr;
    double divisor = 1;
    double shownFactor = 1;
    int strWidth = 0, strDecimals = 0;
    const char* reportLabel = nullptr;
    const char* checkMark = nullptr;
    bool check = false;
    Accept accept = {};
    const char* message = nullptr;
    const char* errorLabel = nullptr;
    // Own storing or showing, where the row's scale cannot say it.
    void (*store)(Global_Var&, double value) = nullptr;
    double (*shown)(const Global_Var&) = nullptr;
    // Own test, where the range depends on the record.
    bool (*accepted)(const Global_Var&, double value) = nullptr;
    int width = 50, height = 21;
};

// A read-only edit that shows Str(field × factor : width : decimals); where a
// report label is named, the show step writes the same text there.
struct OutputRow {
    const char* name;
    int x, y;
    RealField field;
    double factor = 1;
    int strWidth = 0, strDecimals = 0;
    const char* reportLabel = nullptr;
    int width = 50, height = 21;
};

struct RadioRow {
    const char* name;
    int x, y, width, height;
    std::span<const char* const> items;
    int helpTopic = 0;
};

struct ScreenDef {
    const char* objectName;
    const char* caption;
    int helpTopic;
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
};

class WizardScreen : public FixedDialog {
    Q_OBJECT

public:
    explicit WizardScreen(const ScreenDef& def);

    const ScreenDef& screenDef() const { return m_def; }
    Global_Var& record() const;

    QLineEdit* edit(const char* name) const;
    QLabel* label(const char* name) const;
    RadioGroup* radio(const char* name) const;
    QPushButton* button(const char* name) const;
    QString text(const char* editName) const;

    // Writes a caption of the screen's report sheet.
    void report(const char* labelName, const QString& text) const;
    // Writes a message into one of the screen's error labels.
    void setError(const char* errorLabel, const QString& message) const;
    void clearErrors() const;

    // Runs the input check of one edit, as leaving it does.
    void runInputCheck(const char* editName);

    // Moves to another screen (the screen transition); returns it.
    QWidget* go(const char* screenName);

    // Returns the focus to an edit whose value was refused.
    void returnFocus(QLineEdit* edit);

protected:
    // The show step: fills the bound edits and outputs (and the outputs'
    // report labels) from the record.  Screens with their own show step
    // override it, calling fillFromRecord() where they need the default.
    virtual void formShow();
    void fillFromRecord();
    void fillInput(const InputRow& row);
    void fillOutput(const OutputRow& row);

    virtual void next() {}
    virtual void back() {}

    // Called when an input check refuses a value, after the value is stored;
    // the default writes the row's message into its error label.
    virtual void inputRefused(const InputRow& row);

    const InputRow* inputRow(const char* name) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void runCheck(const InputRow& row);
    template <class T> T* child(const char* name) const;

    const ScreenDef& m_def;
    bool m_shown = false;
    // The edit the focus is being returned to; while set, no other edit runs
    // its check on losing the focus, so two refused fields cannot throw the
    // focus back and forth.
    QPointer<QLineEdit> m_focusReturn;
};

} // namespace korvan
