#include "Screens.h"

#include <QCoreApplication>
#include <QDialog>
#include <map>
#include <string>
#include <vector>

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

struct Follower {
    QPointer<QObject> context;
    std::function<void(QWidget*)> follow;
};

std::vector<Follower>& followers()
{
    static std::vector<Follower> list;
    return list;
}

// Tells the followers still alive; one may go (or add another) while it is
// told, so the list is copied first.
void tellFollowers(QWidget* opened)
{
    auto& list = followers();
    std::erase_if(list, [](const Follower& f) { return !f.context; });
    const std::vector<Follower> now = list;
    for (const Follower& f : now)
        if (f.context)
            f.follow(opened);
}

EndProgram& ender()
{
    static EndProgram e = quitApplication;
    return e;
}

constexpr const char* leftProperty = "korvanLeft";

// The modal loops of runModal() now running, and the screens left inside
// them, waiting for the outermost to return.
int& modalDepth()
{
    static int depth = 0;
    return depth;
}

std::vector<QPointer<QWidget>>& waitingForLoops()
{
    static std::vector<QPointer<QWidget>> screens;
    return screens;
}

// A screen is destroyed by a deferred delete.  Qt delivers one posted inside
// a nested loop in that very loop; so while a modal loop runs, the screen
// waits and is handed over only once the outermost loop has returned.
void destroyLater(QWidget* screen)
{
    if (modalDepth() > 0)
        waitingForLoops().emplace_back(screen);
    else
        screen->deleteLater();
}

// Leaves a screen: it disappears at once and is destroyed once the handler
// that is running has returned, so the handler may still read its controls.
void leaveImpl(QWidget* from)
{
    if (!from)
        return;
    from->setProperty(leftProperty, true);
    from->hide();
    destroyLater(from);
    for (auto& [name, entry] : registry())
        if (entry.live == from)
            entry.live = nullptr;
}

class ModalScope {
public:
    ModalScope() { ++modalDepth(); }
    ~ModalScope()
    {
        if (--modalDepth() > 0)
            return;
        std::vector<QPointer<QWidget>> screens;
        screens.swap(waitingForLoops());
        for (const QPointer<QWidget>& s : screens)
            if (s)
                s->deleteLater();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

} // namespace

void leaveScreen(QWidget* from) { leaveImpl(from); }

bool hasLeft(const QWidget* widget)
{
    return widget && widget->window()->property(leftProperty).toBool();
}

int runModal(QDialog* dialog)
{
    const QPointer<QDialog> guard(dialog);
    int result = QDialog::Rejected;
    {
        const ModalScope scope;
        result = dialog->exec();
    }
    delete guard.data();
    return result;
}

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
    tellFollowers(target);
    return target;
}

void followTransitions(QObject* context, std::function<void(QWidget* opened)> follow)
{
    followers().push_back({context, std::move(follow)});
}

void setStartForm(QWidget* form) { startScreen() = form; }
QWidget* startForm() { return startScreen(); }

void quit(QWidget* from)
{
    leaveImpl(from);
    tellFollowers(nullptr);
    if (QWidget* start = startScreen())
        start->close();
    else
        endProgram();
}

void freeScreens()
{
    for (auto& [name, entry] : registry())
        delete entry.live.data();
    for (const QPointer<QWidget>& s : waitingForLoops())
        delete s.data();
    waitingForLoops().clear();
    // The screens left by a handler wait for a deferred delete that no
    // loop delivers any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setEndProgram(EndProgram end) { ender() = end ? end : quitApplication; }
void endProgram() { ender()(); }

} // namespace korvan
