// The compare window: runs side by side (Comparison.h), a column per run (a
// design's three cases each in its own), a row per input and result with
// its unit.  The inputs the runs differ in are marked, the best figure of a
// row can be marked and the columns sorted by a row (a click on the row's
// name, or Sort by row on the row of the current cell); the design check's
// findings are counted by severity, and a click on a count opens that run's
// check.  Its print and PDF show the table as the window does.  Runs come
// from case files (Add case…, or files dropped on the window) and, opened
// from an end screen, from the run on the screens.  It is modeless, holds
// copies of its runs and never reads a screen; closing it ends nothing else.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "Comparison.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace korvan {

class DesignCheckWindow;

// What a file dialog of the window asks for.
enum class CompareFileAction { AddCases, ExportCsv, WritePdf };
// Asks for the files to add, or the one to write (suggested: the name
// offered); none where the engineer cancels.  The file dialog by default;
// tests put their own in its place (empty: the file dialog again).
using CompareFileChooser =
    std::function<QStringList(QWidget* parent, CompareFileAction action, const QString& suggested)>;
void setCompareFileChooser(CompareFileChooser chooser);

class ComparePage;

class CompareWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window with no owner, destroyed when it is closed; help,
    // if given, is what its Help button and F1 do.
    explicit CompareWindow(std::function<void()> help = {});

    // Adds a run at the end (or, with first, before the others) and lays
    // the table out again.
    void addRun(ComparedCase run, bool first = false);
    // Adds each case file, read from disk; a refused one keeps its column
    // with the reason.
    void addFiles(const QStringList& paths);
    // Takes the run of column `column` out.
    void removeRunOf(int column);

    // The table in the window's units.
    const Comparison& comparison() const { return m_shown; }
    UnitSystem units() const { return m_units; }
    // Shows the table in those units, and keeps them in the settings
    // ("compare/units") for the next window.
    void setUnits(UnitSystem units);
    QTableWidget* table() const { return m_table; }

    // The table as CSV in the window's units: the text `korvan compare`
    // writes for the same files.
    QByteArray csv() const;
    // Writes the table as a PDF on A4 landscape, without any dialog: the
    // columns in the order the window shows them, the best marked where the
    // window marks it.
    bool writePdf(const QString& path) const;

    // The window's buttons: Add case…, Export CSV…, Print…, Write PDF….
    void addCases();
    void exportCsv();
    void print();
    void writePdfAs();

    // Opens the design check of the run of that column, or raises the one
    // it opened before (null where it did not run).
    DesignCheckWindow* openCheck(int column);
    // Sorts the columns by a row's figures (least first, or most first);
    // the row's name toggles it, and so does Sort by row on the row of the
    // table's current cell.
    void sortBy(int row, bool ascending);
    void setBestMarked(bool marked);

    // The name the run on the screens has in its column.
    static QString currentRunName();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();
    void fill();
    // By that row, least first, or most first where it sorts by it already.
    void toggleSortBy(int row);
    // The page printed: the table as the window shows it.
    ComparePage page() const;
    void say(const QString& text);

    std::vector<ComparedCase> m_cases;
    // The checks opened, one per run of the table at most.
    std::vector<QPointer<DesignCheckWindow>> m_checks;
    Comparison m_si, m_shown;
    UnitSystem m_units = UnitSystem::SI;
    bool m_bestMarked = true;
    int m_sortedRow = -1;
    bool m_sortedAscending = true;
    std::function<void()> m_help;
    QLabel* m_summary;
    QTableWidget* m_table;
    QComboBox* m_unitsBox;
    QCheckBox* m_bestBox;
    QPushButton* m_sortButton;
};

// Opens the compare window, or raises the open one; with the road of the
// run on the screens it shows that run in its first column (in place of the
// one it showed before).
CompareWindow* openCompareWindow(std::optional<Road> currentRun);
// The open compare window, or null.
CompareWindow* compareWindow();
// Hands the opener to the screens' Compare buttons (CompareButton.h).
void registerCompareWindow();

} // namespace korvan
