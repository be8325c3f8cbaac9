#include "Screens.h"

#include <QCoreApplication>
#include <map>
#include <string>

namespace korvan {

namespace {

struct Entry {
    ScreenFactory factory = nullptr;
    QPointer<QWidget> live;
};

std::map<std::string, Entry>& registry()
{
    static std::map<std::string, Entry> screens;
    return screens;
}

QPointer<QWidget>& startScreen()
{
    static QPointer<QWidget> start;
    return start;
}

void quitApplication() { QCoreApplication::quit(); }

EndProgram& ender()
{
    static EndProgram e = quitApplication;
    return e;
}

// Leaves a screen: it disappears at once and is destroyed once the handler
// that is running has returned, so the handler may still read its controls.
void leaveImpl(QWidget* from)
{
    if (!from)
        return;
    from->hide();
    from->deleteLater();
    for (auto& [name, entry] : registry())
        if (entry.live == from)
            entry.live = nullptr;
}

} // namespace

void leaveScreen(QWidget* from) { leaveImpl(from); }

void registerScreen(const char* objectName, ScreenFactory factory)
{
    registry()[objectName].factory = factory;
}

QStringList registeredScreens()
{
    QStringList names;
    for (const auto& [name, entry] : registry())
        if (entry.factory)
            names << QString::fromStdString(name);
    return names;
}

bool hasScreen(const char* objectName)
{
    const auto it = registry().find(objectName);
    return it != registry().end() && it->second.factory;
}

QWidget* screen(const char* objectName)
{
    const auto it = registry().find(objectName);
    return it == registry().end() ? nullptr : it->second.live.data();
}

QWidget* transition(QWidget* from, const char* to)
{
    leaveImpl(from);
    Entry& entry = registry()[to];
    if (!entry.factory)
        qFatal("No screen named %s", to);
    QWidget* target = entry.factory();
    entry.live = target;
    target->show();
    target->activateWindow();
    return target;
}

void setStartForm(QWidget* form) { startScreen() = form; }
QWidget* startForm() { return startScreen(); }

void quit(QWidget* from)
{
    leaveImpl(from);
    if (QWidget* start = startScreen())
        start->close();
    else
        endProgram();
}

void setEndProgram(EndProgram end) { ender() = end ? end : quitApplication; }
void endProgram() { ender()(); }

} // namespace korvan
