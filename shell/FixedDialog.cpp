#include "FixedDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>

#include "Accessibility.h"
#include "Help.h"
#include "Palette.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan {

void setHelpTopic(QWidget* widget, int topic) { widget->setProperty(helpTopicProperty, topic); }

FixedDialog::FixedDialog(const char* objectName, const QString& caption, int width, int height,
                         bool resizable)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setFont(screenFont());
    // The screens' colours belong to a light background, whatever the
    // desktop's theme; the controls made on the screen take it too.
    setPalette(screenPalette());
    if (resizable) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        resize(width, height);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(width, height);
    }
    setSizeGripEnabled(false);
}

QPushButton* FixedDialog::addButton(const char* name, const QString& caption, int x, int y,
                                    Glyph glyph, int helpTopic, QWidget* page)
{
    auto* button = new QPushButton(caption, page ? page : this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(x, y, 75, 25);
    if (glyph != Glyph::None) {
        button->setIcon(glyphIcon(glyph));
        button->setIconSize(QSize(16, 16));
    }
    if (helpTopic)
        setHelpTopic(button, helpTopic);
    button->installEventFilter(this);
    return button;
}

QPushButton* FixedDialog::addExtraButton(const char* name, const QString& caption, int x,
                                         int width, QWidget* after)
{
    QPushButton* button = addButton(name, caption, x, 296, Glyph::None);
    button->resize(width, 25);
    if (m_lastExtra)
        after = m_lastExtra;
    if (after)
        setTabOrder(after, button);
    m_lastExtra = button;
    return button;
}

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

bool FixedDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || button->window() != this)
        return QDialog::eventFilter(watched, event);
    // A screen that has been left waits only to be destroyed: an event that
    // was already on its way to one of its buttons does nothing.
    if (hasLeft(this) && isUserInput(event->type()))
        return true;
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // The accelerator presses the button now, not by a delayed animated
        // click: a click due later could land while a dialog of the screen
        // is up, or after the screen has been left.  It takes the focus
        // first, as a click does, so that the field being typed in is left
        // (and checked) before the button acts on what it stored.
        if (!button->hasFocus())
            button->setFocus(Qt::ShortcutFocusReason);
        if (!hasLeft(this) && button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int FixedDialog::focusedHelpTopic() const
{
    for (const QWidget* w = focusWidget(); w; w = w->parentWidget()) {
        const int topic = w->property(helpTopicProperty).toInt();
        if (topic)
            return topic;
    }
    return 0;
}

void FixedDialog::keyPressEvent(QKeyEvent* event)
{
    if (hasLeft(this)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // No cancel button: Escape leaves the screen as it is.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button either; Enter presses only a focused button.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    case Qt::Key_F1:
        if (event->modifiers() == Qt::NoModifier) {
            if (const int topic = focusedHelpTopic())
                openHelp(topic);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        labelControls(this);
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    }
}

} // namespace korvan
