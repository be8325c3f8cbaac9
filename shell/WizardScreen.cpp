#include "WizardScreen.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include "Accessibility.h"
#include "CaseFiles.h"
#include "Checked.h"
#include "Fault.h"
#include "Help.h"
#include "InputStep.h"
#include "NumText.h"
#include "RadioGroup.h"
#include "RunState.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan {

QString strText(long double x, int w, int d) { return QString::fromStdString(Str(x, w, d)); }

QString strText(const Global_Var& g, const ResultFormat& r)
{
    return QString::fromStdString(resultText(g, r));
}

namespace {

// The typed-length limit of an edit binds typing only: a longer text that
// the screen itself wrote stays whole and can still be shortened.
class TypedLength : public QValidator {
public:
    TypedLength(int limit, QLineEdit* edit) : QValidator(edit), m_limit(limit)
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_length = text.size(); });
    }
    State validate(QString& input, int&) const override
    {
        // Refuse typing that leaves the text longer than the limit, also over
        // a selection in a longer text the screen wrote; shortening it stays
        // possible.  The length before the change is the one last seen: the
        // edit already holds the proposed text.
        if (input.size() > m_limit && input.size() >= m_length)
            return Invalid;
        return Acceptable;
    }

private:
    int m_limit;
    qsizetype m_length = 0;
};

QColor colourOf(Look look)
{
    switch (look) {
    case Look::Navy:
    case Look::NavyBold: return QColor(0x00, 0x00, 0x80);
    case Look::Red: return QColor(0xFF, 0x00, 0x00);
    default: return QColor(0x00, 0x00, 0x00);
    }
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A focus change the user made inside the screen; focus lost to another
// window, a popup or the menu is not leaving the field.
bool leavesField(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

WizardScreen::WizardScreen(const ScreenDef& def)
    : FixedDialog(def.objectName, QString::fromUtf8(def.caption), 602, def.clientHeight),
      m_def(def)
{
    build();
}

Global_Var& WizardScreen::record() const { return globalVar(); }

void WizardScreen::build()
{
    for (const LabelRow& row : m_def.labels) {
        auto* label = new QLabel(QString::fromUtf8(row.text), this);
        label->setObjectName(QString::fromLatin1(row.name));
        // A heading may show a value as typed: text, not markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(screenFont(row.look == Look::Bold || row.look == Look::NavyBold));
        setTextColour(label, colourOf(row.look));
        const Qt::Alignment across = row.centred      ? Qt::AlignHCenter
                                     : row.alignRight ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        label->setAlignment(across | Qt::AlignTop);
        if (row.width > 0) {
            label->setWordWrap(true);
            label->setGeometry(row.x, row.y, row.width, row.height);
        } else {
            label->move(row.x, row.y);
            sizeToText(label);
        }
    }
    for (const ErrorRow& row : m_def.errors) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setTextFormat(Qt::PlainText);
        setTextColour(label, colourOf(Look::Red));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(row.wrap);
        label->setGeometry(row.x, row.y, row.width, row.height);
    }
    for (const InputRow& row : m_def.inputs) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setGeometry(row.x, row.y, row.width, row.height);
        if (row.maxLength > 0) {
            edit->setValidator(new TypedLength(row.maxLength, edit));
            edit->setProperty("typedLength", row.maxLength);
        }
        edit->installEventFilter(this);
        if (row.checkOnChange) {
            // The check follows the text as it is typed, and also when the
            // show step fills the edit; leaving the edit runs none.
            connect(edit, &QLineEdit::textChanged, this, [this, &row] { runCheck(row); });
        }
    }
    for (const OutputRow& row : m_def.outputs) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setGeometry(row.x, row.y, row.width, row.height);
        edit->setReadOnly(row.readOnly);
    }
    for (const RadioRow& row : m_def.radios) {
        QStringList items;
        for (const char* item : row.items)
            items << QString::fromUtf8(item);
        auto* group = new RadioGroup(items, this);
        group->setObjectName(QString::fromLatin1(row.name));
        if (row.caption)
            group->setTitle(QString::fromUtf8(row.caption));
        group->setGeometry(row.x, row.y, row.width, row.height);
        if (row.helpTopic)
            setHelpTopic(group, row.helpTopic);
    }
    if (m_def.standardButtons) {
        QPushButton* quitButton = addButton("QuitButton", tr("&Quit"), 80, 336, Glyph::Abort);
        QPushButton* backButton = addButton("BackButton", tr("&Back"), 176, 336, Glyph::Left);
        QPushButton* nextButton = addButton("NextButton", tr("&Next"), 272, 336, Glyph::Right);
        QPushButton* helpButton =
            addButton("HelpButton", tr("&Help"), 456, 336, Glyph::Help, m_def.helpTopic);
        // A screen that has been left acts on no click, not even one made
        // by the program.
        connect(quitButton, &QPushButton::clicked, this, [this] {
            if (!hasLeft(this))
                quit(this);
        });
        connect(backButton, &QPushButton::clicked, this, [this] {
            if (!hasLeft(this))
                guarded(this, [this] { back(); });
        });
        connect(nextButton, &QPushButton::clicked, this, [this] {
            if (!hasLeft(this))
                guarded(this, [this] {
                    if (acceptedByNext())
                        next();
                });
        });
        connect(helpButton, &QPushButton::clicked, this, [this] {
            if (!hasLeft(this))
                openHelp(m_def.helpTopic);
        });
    }
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        b->installEventFilter(this);

    QWidget* previous = nullptr;
    for (const char* name : m_def.tabOrder) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        Q_ASSERT_X(w, "tab order", name);
        if (!w)
            continue;
        // A radio group moves in the chain with its items; of those, only the
        // selected one takes the focus by Tab.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

template <class T> T* WizardScreen::child(const char* name) const
{
    T* w = findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("%s has no control %s", m_def.objectName, name);
    return w;
}

QLineEdit* WizardScreen::edit(const char* name) const { return child<QLineEdit>(name); }
QLabel* WizardScreen::label(const char* name) const { return child<QLabel>(name); }
RadioGroup* WizardScreen::radio(const char* name) const { return child<RadioGroup>(name); }
QPushButton* WizardScreen::button(const char* name) const { return child<QPushButton>(name); }
QString WizardScreen::text(const char* editName) const { return edit(editName)->text(); }

void WizardScreen::setError(const char* errorLabel, const QString& message) const
{
    showMessage(label(errorLabel), message);
}

void WizardScreen::clearErrors() const
{
    for (const ErrorRow& row : m_def.errors)
        showMessage(label(row.name), QString());
}

const InputRow* WizardScreen::inputRow(const char* name) const
{
    for (const InputRow& row : m_def.inputs)
        if (qstrcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

void WizardScreen::keepAsShown(const char* editName) const
{
    const InputRow* row = inputRow(editName);
    Q_ASSERT_X(row, "keepAsShown", editName);
    if (row)
        runState(m_def.road).keep(*row->quantity, text(editName).toStdString(), row->caseIndex);
}

void WizardScreen::runInputCheck(const char* editName)
{
    const InputRow* row = inputRow(editName);
    Q_ASSERT_X(row, "runInputCheck", editName);
    if (row)
        runCheck(*row);
}

void WizardScreen::runCheck(const InputRow& row)
{
    QLineEdit* e = edit(row.name);
    const QString typed = e->text();
    const InputOutcome entered =
        runState(m_def.road).enter(*row.quantity, typed.toStdString(), row.caseIndex);
    if (entered.tooLarge) {
        // No value at all: the record and the run state keep what they
        // hold, and the edit keeps the text as typed.
        inputRefused(row, Refusal::TooLarge);
        returnFocus(e);
        return;
    }
    if (entered.verdict == InputVerdict::Fault) {
        // The check runs while the focus is moving; show the message once the
        // move is complete rather than in the middle of it.
        const QString message = QString::fromStdString(entered.message);
        QTimer::singleShot(0, this, [this, message] { reportFault(this, message); });
        return;
    }
    if (row.refresh)
        for (const OutputRow& out : m_def.outputs)
            if (qstrcmp(out.name, row.refresh) == 0)
                fillOutput(out);
    if (!entered.accepted()) {
        inputRefused(row, Refusal::OutOfRange);
        returnFocus(e);
    }
}

std::optional<Refusal> WizardScreen::refusalNow(const InputRow& row) const
{
    // The text first: a number too large to hold was never stored, so the
    // record still holds the value before it.
    if (tooLargeToHold(edit(row.name)->text().toStdString()))
        return Refusal::TooLarge;
    if (storedAccepted(record(), *row.quantity, m_def.road, row.caseIndex))
        return std::nullopt;
    return Refusal::OutOfRange;
}

std::vector<const InputRow*> WizardScreen::inputsInTabOrder() const
{
    std::vector<const InputRow*> rows;
    for (const char* name : m_def.tabOrder)
        if (const InputRow* row = inputRow(name))
            rows.push_back(row);
    for (const InputRow& row : m_def.inputs)
        if (std::find(rows.begin(), rows.end(), &row) == rows.end())
            rows.push_back(&row);
    return rows;
}

bool WizardScreen::acceptedByNext()
{
    std::vector<std::pair<const InputRow*, Refusal>> refused;
    for (const InputRow* row : inputsInTabOrder())
        if (const std::optional<Refusal> why = refusalNow(*row))
            refused.emplace_back(row, *why);
    if (refused.empty())
        return true;
    // Last to first, so that an error label two edits share ends with the
    // message of the edit that gets the focus.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it)
        inputRefused(*it->first, it->second);
    QLineEdit* first = edit(refused.front().first->name);
    // A focus return that a check queued as the focus came to Next goes
    // here too.
    returnFocus(first);
    first->setFocus(Qt::OtherFocusReason);
    return false;
}

void WizardScreen::next()
{
    if (!m_def.nextScreen)
        return;
    clearErrors();
    go(m_def.nextScreen);
}

void WizardScreen::back()
{
    if (m_def.backScreen)
        go(m_def.backScreen);
}

void WizardScreen::inputRefused(const InputRow& row, Refusal why)
{
    const char* message = refusal(row, why);
    if (row.errorLabel && message) {
        setError(row.errorLabel, QString::fromUtf8(message));
        tieMessage(edit(row.name), {label(row.errorLabel)});
    }
}

const char* WizardScreen::refusal(const InputRow& row, Refusal why) const
{
    return why == Refusal::TooLarge ? tooLargeMessage : row.quantity->check(m_def.road).message;
}

QPushButton* WizardScreen::addExtraAction(const char* name, const QString& caption, int x, int width,
                                          std::function<void()> action)
{
    const auto& order = m_def.tabOrder;
    QPushButton* button = addExtraButton(
        name, caption, x, width, order.empty() ? nullptr : findChild<QWidget*>(QLatin1String(order.back())));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (!hasLeft(this))
            action();
    });
    return button;
}

void WizardScreen::returnFocus(QLineEdit* e)
{
    // The latest return wins: a return queued earlier goes to the same edit.
    m_focusReturn = e;
    QTimer::singleShot(0, this, [this] {
        if (QLineEdit* target = m_focusReturn)
            target->setFocus(Qt::OtherFocusReason);
        m_focusReturn = nullptr;
    });
}

QWidget* WizardScreen::go(const char* screenName) { return transition(this, screenName); }

void WizardScreen::fillInput(const InputRow& row)
{
    const QuantityDef& q = *row.quantity;
    const QString text = QString::fromStdString(shownText(record(), q, row.caseIndex));
    // The record's text of a case input is what the designer sees in it.
    if (q.caseTexts)
        record().*q.caseTexts[row.caseIndex] = text.toStdString();
    edit(row.name)->setText(text);
}

void WizardScreen::fillOutput(const OutputRow& row)
{
    const Ext value = Ext(record().*row.field) * Ext(row.factor);
    const QString text = strText(value.value(), row.strWidth, row.strDecimals);
    edit(row.name)->setText(text);
    if (row.textField)
        record().*row.textField = text.toStdString();
}

void WizardScreen::fillFromRecord()
{
    for (const InputRow& row : m_def.inputs)
        fillInput(row);
    for (const OutputRow& row : m_def.outputs)
        fillOutput(row);
    // Headings that show a text of the record, after the outputs that may
    // have written it.
    for (const LabelRow& row : m_def.labels)
        if (row.textField)
            label(row.name)->setText(QString::fromStdString(record().*row.textField));
}

void WizardScreen::formShow() { fillFromRecord(); }

void WizardScreen::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { formShow(); });
        if (m_def.firstFocus)
            if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(m_def.firstFocus)))
                w->setFocus(Qt::OtherFocusReason);
    }
    if (!event->spontaneous())
        caseScreenShown(this);
}

bool WizardScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !hasLeft(this)) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // While the focus is being returned to a refused field, the field
            // it passes through does not run its own check.
            if (leavesField(reason) && (!m_focusReturn || m_focusReturn == e))
                if (const InputRow* row = inputRow(e->objectName().toLatin1().constData());
                    row && !row->checkOnChange)
                    runCheck(*row);
        }
    }
    // The frame presses the buttons on their accelerators.
    return FixedDialog::eventFilter(watched, event);
}

void WizardScreen::closeEvent(QCloseEvent* event)
{
    // The title-bar close button does what Quit does.
    event->ignore();
    quit(this);
}

} // namespace korvan
