// The design check window: the findings of the run (DesignCheck.h), one row
// per finding, read-only.  It is modeless and reads the run record, never a
// screen; whoever opens it tells it when the run moves on, and it refreshes
// or closes.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "DesignCheck.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;

namespace korvan {

// The row at the foot of a window beside the wizard: leading (a summary, or
// null) taking the room, then Help where help is given, and Close; Escape
// and the platform's close keys close the window too, as they close a
// dialog.
QHBoxLayout* windowButtonRow(QWidget* window, QWidget* leading, const std::function<void()>& help);
// Names a window beside the wizard and gives it its life there: it is
// deleted when closed, closing it never ends the program (and the program's
// end does not wait for it), and it paints its own background.
void setUpSideWindow(QWidget* window, const char* objectName, const QString& title);

class DesignCheckWindow : public QWidget {
    Q_OBJECT

public:
    // A window on the findings of a run of that road: a top-level window
    // with no owner, destroyed when it is closed.  help, if given, is what
    // its Help button does.
    explicit DesignCheckWindow(Road road, std::function<void()> help = {});
    // A window on the findings of a run kept elsewhere (a compared case
    // file), named `of` in its heading; it shows those findings and never
    // reads the run record.
    DesignCheckWindow(Road road, std::vector<Finding> findings, const QString& of,
                      std::function<void()> help = {});

    Road road() const { return m_road; }
    // Whether it shows the run on the screens (not a case's findings).
    bool showsTheRun() const { return !m_findings; }
    // Reads the run record again and shows its findings.
    void refresh();

    QTableWidget* table() const { return m_table; }

    // The word shown for a severity, beside its icon.
    static QString severityWord(Severity s);

private:
    DesignCheckWindow(Road road, std::optional<std::vector<Finding>> findings, const QString& of,
                      std::function<void()> help);

    Road m_road;
    // The findings it shows where it is not on the run record, and whose.
    std::optional<std::vector<Finding>> m_findings;
    QString m_of;
    QLabel* m_heading;
    QLabel* m_summary;
    QTableWidget* m_table;
};

} // namespace korvan
