#include "Drive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "Fault.h"
#include "Korvan.h"
#include "Screens.h"
#include "TestSupport.h"
#include "start.h"

namespace korvan::test {

QWidget* setUpProgram()
{
    static QWidget* start = nullptr;
    if (start)
        return start;
    start = startProgram();
    setUpScreens();
    setFaultReporter(nullptr);
    return start;
}

QList<QWidget*> visibleScreens()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->objectName().toLatin1();
        if (w->isVisible() && (w == startForm() || hasScreen(name.constData())))
            shown << w;
    }
    return shown;
}

QString names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (const QWidget* w : widgets)
        list << w->objectName();
    return list.join(QLatin1String(", "));
}

void rejectModalAfter(int ms)
{
    QTimer::singleShot(ms, qApp, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
}

QList<QPair<QChar, QAbstractButton*>> accelerators(QWidget* window)
{
    QList<QPair<QChar, QAbstractButton*>> list;
    if (!window)
        return list;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->window() != window)
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
        if (mnemonic.isEmpty())
            continue;
        const int key = mnemonic[0].key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            list.append({QChar(u'A' + (key - Qt::Key_A)), b});
        else if (key >= Qt::Key_0 && key <= Qt::Key_9)
            list.append({QChar(u'0' + (key - Qt::Key_0)), b});
    }
    return list;
}

void pressAccelerator(QWidget* window, QChar letter)
{
    if (!window)
        return;
    // A window that has been left and hidden is active no more; the key
    // still goes to it, and it must do nothing.
    if (window->isVisible() && QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    const char c = letter.toUpper().toLatin1();
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        return;
    const Qt::Key key = c >= '0' && c <= '9' ? Qt::Key(Qt::Key_0 + (c - '0')) : Qt::Key(Qt::Key_A + (c - 'A'));
    QTest::keyClick(to, key, Qt::AltModifier);
}

} // namespace korvan::test
