// The start screen: the program's main window, with the title, the notice
// and the disclaimer on three tabs.  Closing it ends the program.
#pragma once

#include "FixedDialog.h"

class QTabWidget;

namespace korvan {

class TStartForm : public FixedDialog {
public:
    TStartForm();
    QTabWidget* tabs() const { return m_tabs; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void start();
    QTabWidget* m_tabs;
};

// Ends the event loop as soon as the window has painted its first frame:
// the point up to which the cold start is timed.
void quitAfterFirstPaint(QWidget* window);

} // namespace korvan
