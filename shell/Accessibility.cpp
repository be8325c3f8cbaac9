#include "Accessibility.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace korvan {

namespace {

// Where a control sits on the screen, whatever page or box holds it.
QRect onScreen(const QWidget* w, const QWidget* screen)
{
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The caption a label shows: its accelerator marks gone, blanks tidied, and
// without the colon that ends a row label.
QString captionOf(const QLabel* label)
{
    QString text = label->text();
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

bool isMessageLabel(const QLabel* label)
{
    const QString name = label->objectName();
    return name.startsWith(QLatin1String("LabelError")) || name.startsWith(QLatin1String("ErrorLabel"));
}

struct Placed {
    QWidget* widget;
    QRect box;
};

// Whether a box's middle lies on the row of another box.
bool onRowOf(const QRect& box, const QRect& row)
{
    const int middle = box.center().y();
    return middle >= row.top() - 2 && middle <= row.bottom() + 2;
}

class Pass {
public:
    explicit Pass(QWidget* screen) : m_screen(screen)
    {
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (w->isWindow() || w->isHidden())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!isMessageLabel(label) && !captionOf(label).isEmpty())
                    m_labels.push_back({w, onScreen(w, screen)});
            } else if (isInput(w)) {
                m_inputs.push_back({w, onScreen(w, screen)});
            }
        }
    }

    void run()
    {
        for (const Placed& input : m_inputs)
            name(input);
        for (QGroupBox* group : m_screen->findChildren<QGroupBox*>())
            if (!group->isHidden() && group->title().isEmpty() && group->accessibleName().isEmpty())
                if (const QLabel* question = questionOf(onScreen(group, m_screen)))
                    group->setAccessibleName(captionOf(question));
    }

private:
    // A label right after an input on its row is that input's unit, not the
    // caption of the next one.
    bool isUnit(const Placed& label) const
    {
        for (const Placed& input : m_inputs)
            if (onRowOf(label.box, input.box) && input.box.right() <= label.box.left() + 1 &&
                label.box.left() - input.box.right() < 30)
                return true;
        return false;
    }

    // The caption labels left of the input on its row, left to right (a
    // caption may be split, as "Actual solubility ..." and "[mg/L]:").
    std::vector<const Placed*> rowLabels(const Placed& input) const
    {
        std::vector<const Placed*> row;
        for (const Placed& label : m_labels)
            if (onRowOf(label.box, input.box) && label.box.right() <= input.box.left() + 1 && !isUnit(label))
                row.push_back(&label);
        std::sort(row.begin(), row.end(), [](const Placed* a, const Placed* b) { return a->box.left() < b->box.left(); });
        return row;
    }

    int inputsOnRow(const Placed& input) const
    {
        int n = 0;
        for (const Placed& other : m_inputs)
            n += onRowOf(other.box, input.box) ? 1 : 0;
        return n;
    }

    // Where the input stands on its row, counted from 1 at the left.
    int placeOnRow(const Placed& input) const
    {
        int n = 1;
        for (const Placed& other : m_inputs)
            n += onRowOf(other.box, input.box) && other.box.left() < input.box.left() ? 1 : 0;
        return n;
    }

    // The label nearest above the input whose middle lies over it: the head
    // of its column in a table of cases.
    QLabel* columnHead(const Placed& input) const
    {
        const Placed* best = nullptr;
        for (const Placed& label : m_labels) {
            const int middle = label.box.center().x();
            if (middle >= input.box.left() && middle <= input.box.right() &&
                label.box.bottom() <= input.box.top() && (!best || label.box.bottom() > best->box.bottom()))
                best = &label;
        }
        return best ? static_cast<QLabel*>(best->widget) : nullptr;
    }

    // The question a group of choices answers: the label left of it on its
    // rows, else the label just above it and over part of it.
    const QLabel* questionOf(const QRect& box) const
    {
        const Placed* left = nullptr;
        const Placed* above = nullptr;
        for (const Placed& label : m_labels) {
            const int middle = label.box.center().y();
            if (label.box.right() <= box.left() && middle >= box.top() && middle <= box.bottom() &&
                (!left || label.box.right() > left->box.right()))
                left = &label;
            if (label.box.bottom() <= box.top() && box.top() - label.box.bottom() <= 40 &&
                label.box.right() >= box.left() && label.box.left() <= box.right() &&
                (!above || label.box.bottom() > above->box.bottom()))
                above = &label;
        }
        const Placed* best = left ? left : above;
        return best ? static_cast<const QLabel*>(best->widget) : nullptr;
    }

    // The tab a control lies on, for a text box that fills its page.
    QString tabOf(const QWidget* w) const
    {
        for (const QWidget* p = w->parentWidget(); p && p != m_screen; p = p->parentWidget())
            if (auto* tabs = qobject_cast<const QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                                : nullptr))
                if (const int i = tabs->indexOf(const_cast<QWidget*>(p)); i >= 0)
                    return tabs->tabText(i).remove(QLatin1Char('&'));
        return {};
    }

    void name(const Placed& input) const
    {
        QWidget* w = input.widget;
        const std::vector<const Placed*> row = rowLabels(input);
        if (!row.empty()) {
            // The label next to the edit announces it and takes it as the
            // target of its accelerator letter.
            auto* next = static_cast<QLabel*>(row.back()->widget);
            if (!next->buddy())
                next->setBuddy(w);
        }
        if (!w->accessibleName().isEmpty())
            return;
        QStringList caption;
        for (const Placed* label : row)
            caption << captionOf(static_cast<const QLabel*>(label->widget));
        QString text = caption.join(QLatin1Char(' '));
        // A cell of a table of cases also names its column: by the head above
        // it, or else by its place on the row (the three case inputs of a
        // design share one row label, which only the first can take as buddy).
        if (QLabel* head = columnHead(input); head && (text.isEmpty() || inputsOnRow(input) > 1))
            text = text.isEmpty() ? captionOf(head) : QStringLiteral("%1, %2").arg(text, captionOf(head));
        else if (!text.isEmpty() && inputsOnRow(input) > 1)
            text = QStringLiteral("%1, Case %2").arg(text).arg(placeOnRow(input));
        if (text.isEmpty())
            text = tabOf(w);
        if (!text.isEmpty())
            w->setAccessibleName(text);
    }

    QWidget* m_screen;
    std::vector<Placed> m_labels;
    std::vector<Placed> m_inputs;
};

// The field a message label speaks of, kept with the label.
class MessageTie : public QObject {
public:
    explicit MessageTie(QLabel* label) : QObject(label) {}
    QPointer<QWidget> field;
};

MessageTie* tieOf(const QLabel* label)
{
    for (QObject* child : label->children())
        if (auto* tie = dynamic_cast<MessageTie*>(child))
            return tie;
    return nullptr;
}

// The field's description: what the labels tied to it show, in the order
// the screen made them.
void describe(QWidget* field)
{
    QStringList messages;
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (const MessageTie* tie = tieOf(label); tie && tie->field == field && !label->text().isEmpty())
            messages << label->text().simplified();
    const QString description = messages.join(QLatin1Char(' '));
    if (field->accessibleDescription() != description)
        field->setAccessibleDescription(description);
}

void sendAlert(QLabel* label)
{
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

Announcer& announcer()
{
    static Announcer announce = sendAlert;
    return announce;
}

// A top-level window of the program's own that derives from QWidget
// itself: a window while it is one.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* w) : QAccessibleWidget(w) {}
    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessibleWidget::role();
    }
};

// Asked for each class of an object from the most derived up; it answers
// only for the object's own class, so that Qt's interfaces of its own
// classes stay theirs.
QAccessibleInterface* windowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject* own = object->metaObject();
    if (className != QLatin1String(own->className()) || !className.startsWith(QLatin1String("korvan::")) ||
        own->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new WindowInterface(static_cast<QWidget*>(object));
}

void installWindowFactory() { QAccessible::installFactory(windowFactory); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowFactory)

void setAnnouncer(Announcer announce) { announcer() = announce ? announce : sendAlert; }

void showMessage(QLabel* label, const QString& message)
{
    QPointer<QWidget> was;
    if (MessageTie* tie = tieOf(label)) {
        was = tie->field;
        tie->field = nullptr;
    }
    label->setText(message);
    if (was)
        describe(was);
    // Every refusal is announced, also the same message again: the reader
    // hears why the focus came back.
    if (!message.isEmpty())
        announcer()(label);
}

void tieMessage(QWidget* field, std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels) {
        MessageTie* tie = tieOf(label);
        if (!tie)
            tie = new MessageTie(label);
        tie->field = field;
    }
    describe(field);
}

void labelControls(QWidget* screen)
{
    Pass(screen).run();
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        if (tabs->property("korvanLabelled").toBool())
            continue;
        tabs->setProperty("korvanLabelled", true);
        // The tabs are named after the screen they switch.
        for (QWidget* w : {static_cast<QWidget*>(tabs), static_cast<QWidget*>(tabs->tabBar())})
            if (w->accessibleName().isEmpty())
                w->setAccessibleName(screen->windowTitle());
        // Connected after the screen's own handler, so a page's controls
        // made when it is first shown exist by now.
        QObject::connect(tabs, &QTabWidget::currentChanged, screen, [screen] { Pass(screen).run(); });
    }
}

} // namespace korvan
