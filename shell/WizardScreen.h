// The frame of every wizard screen.
//
// A screen is declared as tables of rows (ScreenRows.h): its labels, its
// edits, each taking one typed quantity (with its error label), its
// read-only outputs, radio groups and error labels.  WizardScreen builds the
// widgets from the tables, fills them from the run record when the screen
// shows, runs the input check when an edit is left (entering the value
// through the road's run state, which keeps what the report is made from),
// and lets Next go on only while no edit holds a refused value.  A screen
// class writes code only for what is its own: a Next or Back that does more
// than lead to the screen its definition names, and any handler the tables
// cannot express.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "FixedDialog.h"
#include "GlobalVar.h"
#include "InputStep.h"
#include "ScreenRows.h"

class QLabel;
class QLineEdit;

namespace korvan {

class RadioGroup;

// Str(x:w:d) as the screens and the report sheets show it.
QString strText(long double x, int w, int d);
// Str(field × factor : width : decimals) of a computed quantity.
QString strText(const Global_Var& g, const ResultFormat& r);

// Why an edit's value is refused: outside the range its row accepts, or a
// number too large to hold at all.
enum class Refusal { OutOfRange, TooLarge };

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

    // Writes a message into one of the screen's error labels.
    void setError(const char* errorLabel, const QString& message) const;
    void clearErrors() const;

    // Keeps the text an edit shows as its value's text in the run state,
    // typed or not.
    void keepAsShown(const char* editName) const;

    // Runs the input check of one edit, as leaving it does.
    void runInputCheck(const char* editName);

    // Moves to another screen (the screen transition); returns it.
    QWidget* go(const char* screenName);

    // Returns the focus to an edit whose value was refused.
    void returnFocus(QLineEdit* edit);

    // A button of the row of extra buttons (addExtraButton), after the
    // screen's own tab order, that runs `action` when pressed on a screen
    // not yet left.
    QPushButton* addExtraAction(const char* name, const QString& caption, int x, int width,
                                std::function<void()> action);

protected:
    // The show step: fills the bound edits and outputs from the record.  Screens with their own show step
    // override it, calling fillFromRecord() where they need the default.
    virtual void formShow();
    void fillFromRecord();
    void fillInput(const InputRow& row);
    void fillOutput(const OutputRow& row);

    // By default Next clears the error labels and leads to the screen the
    // definition names, Back to its back screen.  The Next button calls
    // next() only once every edit of the screen holds a value it accepts
    // (acceptedByNext).
    virtual void next();
    virtual void back();

    // The test the Next button makes before next(): each edit is tested
    // again as it stands now, its stored value against its row's range (or
    // own test, which may read other fields of the record), and its text for
    // a number too large to hold.  Every refused edit gets its message, as
    // its input check gives it, and the first refused one in tab order the
    // focus.  Returns true when none is refused.
    bool acceptedByNext();

    // Called when an input check, or Next, refuses an edit's value; the
    // default writes the message of the refusal (the road's for the row's
    // quantity, or, for a number too large, the message saying so) into its
    // error label, where it also describes the edit to a screen reader.
    virtual void inputRefused(const InputRow& row, Refusal why);
    // What a refusal of the row's value says (null for none; lines
    // separated by '\n').
    const char* refusal(const InputRow& row, Refusal why) const;

    const InputRow* inputRow(const char* name) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void runCheck(const InputRow& row);
    std::optional<Refusal> refusalNow(const InputRow& row) const;
    // The edits in the order Tab visits them; edits outside the tab order last.
    std::vector<const InputRow*> inputsInTabOrder() const;
    template <class T> T* child(const char* name) const;

    const ScreenDef& m_def;
    bool m_shown = false;
    // The edit the focus is being returned to; while set, no other edit runs
    // its check on losing the focus, so two refused fields cannot throw the
    // focus back and forth.
    QPointer<QLineEdit> m_focusReturn;
};

} // namespace korvan
