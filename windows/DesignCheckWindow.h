// The design check window: the findings of the run (DesignCheck.h), one row
// per finding, read-only.  It is modeless and reads the run record, never a
// screen; whoever opens it tells it when the run moves on, and it refreshes
// or closes.
#pragma once

#include <QWidget>
#include <functional>

#include "DesignCheck.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace korvan {

class DesignCheckWindow : public QWidget {
    Q_OBJECT

public:
    // A window on the findings of a run of that road.  home, if given, is a
    // window that lives for the whole program (the start screen): the check
    // window is its own top-level window and goes with it at the end at the
    // latest.  help, if given, is what the Help button does.
    DesignCheckWindow(RunRoad road, QWidget* home = nullptr, std::function<void()> help = {});

    RunRoad road() const { return m_road; }
    // Reads the run record again and shows its findings.
    void refresh();

    QTableWidget* table() const { return m_table; }

    // The word shown for a severity, beside its icon.
    static QString severityWord(Severity s);

private:
    RunRoad m_road;
    QLabel* m_heading;
    QLabel* m_summary;
    QTableWidget* m_table;
};

} // namespace korvan
