// The Check button of the last results screen of each road and of the end
// screens: it opens the design check window on the run.  The window follows
// the run: it refreshes when the wizard opens another screen of the run's
// results (or its report dialog), and closes when the run is left (Back into
// the road, a new run, Quit).
#pragma once

#include <QPointer>
#include <functional>

#include "DesignCheck.h"
#include "Help.h"

class QWidget;

namespace korvan {

class DesignCheckWindow;
class WizardScreen;

// Puts "Chec&k" on the screen at its place in the row of extra buttons, last
// in the tab order.
void addCheckButton(WizardScreen* screen, Road road);

// Opens the design check window of that road, or refreshes and raises the
// one that is open.
DesignCheckWindow* openDesignCheck(Road road);
// The open design check window, or null.
DesignCheckWindow* designCheckWindow();

// Whether the screen or dialog opened shows the results of a run of the
// road (the last results screens, the end screen, the report dialog): while
// the wizard moves among them the run stays as it is.  The windows on the
// run follow it by this.
bool showsTheRun(const QWidget* opened, Road road);

// Gives a window on the run of that road, new and shown by no screen, the
// screens' font and light colours, whatever the desktop's theme, and its
// life beside the wizard: owned by no screen, it goes at the latest with the
// start screen; refresh is called while the wizard moves among the screens
// that show the run, and the window is closed when the run is left.
void followTheRun(QWidget* window, Road road, std::function<void()> refresh);
// The first part of that alone, for a window that stays whatever the run
// does: the screens' font and light colours, and its life beside the wizard.
void besideTheWizard(QWidget* window);
// Shows the window, raised and active.
void bringUp(QWidget* window);

// The one window of type W (made as W(road, help)) on the run of a road, kept
// in `window`: one of the other road goes, a new one follows the run, an
// open one is refreshed; then it is brought up.  Help opens the topic.
template <class W> W* openRunWindow(QPointer<W>& window, Road road, int helpTopic)
{
    if (window && window->road() != road)
        delete window.data();
    if (!window) {
        window = new W(road, [helpTopic] { openHelp(helpTopic); });
        W* w = window;
        followTheRun(w, road, [w] { w->refresh(); });
    } else {
        window->refresh();
    }
    bringUp(window);
    return window;
}

// The help topic of the design check.
inline constexpr int designCheckHelpTopic = 420;

} // namespace korvan
