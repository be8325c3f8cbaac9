/*
 * Shows several runs side by side in a table and lets the user sort, mark, export and print them.
 * The runs are compared in SI units, that result is converted to the chosen units, and the table
 * is filled from the converted copy. Adding or removing a run repeats the whole path, while a
 * change of units or marks only repeats its later steps. Sorting moves header sections and leaves
 * the data alone, so a column number from the table still indexes the comparison. One window is
 * shared through a guarded pointer, and opening it again replaces the run taken from the screens.
 */
#include "CompareWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CaseFiles.h"
#include "CheckButton.h"
#include "ComparePage.h"
#include "CompareButton.h"
#include "DesignCheckWindow.h"
#include "Help.h"
#include "Palette.h"
#include "SaveFile.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan {

namespace {

// Written by setUnits() and read by the constructor, so the chosen units last from one window to
// the next.
const QString unitsKey = QStringLiteral("compare/units");
const QString caseSuffix = QStringLiteral(".korvan.json");

// Holds the replacement for the file dialogs. It starts empty, and choose() then falls back to
// Qt's own dialogs.
CompareFileChooser& chooser()
{
    static CompareFileChooser choose;
    return choose;
}

// Gives the picked paths, or an empty list when the user cancels. The two saving actions give one
// path at most, so their callers need only front().
QStringList choose(QWidget* parent, CompareFileAction action, const QString& suggested)
{
    if (chooser())
        return chooser()(parent, action, suggested);
    const QString folder = QSettings().value(QStringLiteral("cases/lastFolder")).toString();
    switch (action) {
    case CompareFileAction::AddCases:
        return QFileDialog::getOpenFileNames(parent, QObject::tr("Add cases to compare"), folder,
                                             QObject::tr("Case files (*.korvan.json);;All files (*)"));
    case CompareFileAction::ExportCsv:
    case CompareFileAction::WritePdf: {
        const bool csv = action == CompareFileAction::ExportCsv;
        // With the folder "/work" and the suggestion "comparison.csv" the dialog starts at
        // "/work/comparison.csv". Without a stored folder it starts in the home directory, since
        // an empty QDir would mean the current one.
        const QString file = QFileDialog::getSaveFileName(
            parent, csv ? QObject::tr("Export the comparison as CSV") : QObject::tr("Write the comparison as PDF"),
            QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(suggested),
            csv ? QObject::tr("CSV files (*.csv)") : QObject::tr("PDF files (*.pdf)"));
        // A list holding one empty string would not count as empty, and the callers would take a
        // cancelled dialog for a file.
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    }
    return {};
}

// The colours of the marks, light enough for black text on them.
const QColor differsColour(0xFF, 0xF0, 0xB0);
const QColor bestColour(0xC8, 0xEC, 0xC8);

// The widest a column is made, in pixels.
constexpr int widestColumn = 190;

// The room a header leaves on each side of its text.
int headerMargin(const QHeaderView* header)
{
    // With a style margin of 4 this gives 6, so fill() has 190 - 2 * 6 = 178 pixels for a run's
    // name.
    return header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
}

// Title "Depth" with unit "m" gives "Depth (m)", with the unequal sign in front when the runs
// differ. Both strings go through a single arg() call, so a percent sign in the title is not taken
// for a place marker.
QString rowHeader(const ComparisonRow& row)
{
    QString text = row.unit.isEmpty() ? row.title : QStringLiteral("%1 (%2)").arg(row.title, row.unit);
    return row.differs ? QString::fromUtf8("\u2260 ") + text : text;
}

// Whatever is not Least reads as "most", None included, so fill() tests for None before it writes
// the tip of a row's name.
QString bestWord(ComparisonBest best)
{
    return best == ComparisonBest::Least ? QObject::tr("least") : QObject::tr("most");
}

// The QPointer turns null by itself when the window is deleted, so openCompareWindow() can tell
// that it must make a new one.
QPointer<CompareWindow>& openWindow()
{
    static QPointer<CompareWindow> window;
    return window;
}

} // namespace

// Holds for the whole program from the next choice on; an empty chooser brings the dialogs back.
void setCompareFileChooser(CompareFileChooser c) { chooser() = std::move(c); }

// Serves as a key as well as a heading: openCompareWindow() finds the earlier run from the screens
// by comparing names with it.
QString CompareWindow::currentRunName() { return tr("Run on the screens"); }

// An empty help function is allowed: the window then has neither a Help button nor the F1
// shortcut.
CompareWindow::CompareWindow(std::function<void()> help) : QWidget(nullptr, Qt::Window), m_help(std::move(help))
{
    setUpSideWindow(this, "CompareWindow", tr("Compare cases"));
    setAcceptDrops(true);
    // A missing or unknown key falls back to SI. This comes before the units box and the first
    // rebuild(), which both read m_units.
    m_units = unitSystemByKey(QSettings().value(unitsKey).toString().toStdString()).value_or(UnitSystem::SI);

    auto* intro = new QLabel(
        tr("Each run in a column, a design's three cases each in its own. \u2260 marks an input the runs "
           "differ in; with Mark the best, the best figure of a row is shaded (the tip of the row's "
           "name says whether the least or the most, and why). A click on a row's name, or Sort by row "
           "on the row of the current cell, sorts the columns by it; a click on a count of findings opens "
           "that run's design check. Add case\u2026 or drop case files here to add runs."),
        this);
    intro->setObjectName(QStringLiteral("IntroLabel"));
    intro->setWordWrap(true);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("CompareTable"));
    m_table->setAccessibleName(tr("Runs compared"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(true);
    m_table->verticalHeader()->setSectionsClickable(true);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setDefaultSectionSize(104);
    // The user may drag columns as well as sort them; page() reads the resulting order back from
    // the header.
    m_table->horizontalHeader()->setSectionsMovable(true);
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this, &CompareWindow::toggleSortBy);
    // fill() puts row r of m_shown in table row r, and rows are not moved, so the row number can
    // index m_shown directly. The column is the logical one, unchanged by sorting or dragging.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (m_shown.rows[std::size_t(row)].kind == ComparisonRowKind::Findings)
            openCheck(column);
    });
    // Activation is the keyboard's way to the same check. Where a double click both clicks and
    // activates, the second call merely raises the window the first one opened.
    connect(m_table, &QTableWidget::cellActivated, this, [this](int row, int column) {
        if (m_shown.rows[std::size_t(row)].kind == ComparisonRowKind::Findings)
            openCheck(column);
    });

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("SummaryLabel"));
    m_summary->setWordWrap(true);

    // The object name matters beyond styling: the tab order below looks up the Help button by it.
    // With this window as parent and receiver, buttons and connections end with the window.
    const auto button = [this](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* tools = new QHBoxLayout;
    tools->addWidget(button("AddCaseButton", tr("&Add case\u2026"), [this] { addCases(); }));
    tools->addWidget(button("RemoveButton", tr("&Remove run"), [this] { removeRunOf(m_table->currentColumn()); }));
    auto* unitsLabel = new QLabel(tr("&Units:"), this);
    unitsLabel->setObjectName(QStringLiteral("UnitsLabel"));
    m_unitsBox = new QComboBox(this);
    m_unitsBox->setObjectName(QStringLiteral("UnitsBox"));
    m_unitsBox->setAccessibleName(tr("Units"));
    m_unitsBox->addItem(QString::fromUtf8(unitSystemTitle(UnitSystem::SI)), int(UnitSystem::SI));
    m_unitsBox->addItem(QString::fromUtf8(unitSystemTitle(UnitSystem::USCustomary)), int(UnitSystem::USCustomary));
    m_unitsBox->setCurrentIndex(m_units == UnitSystem::SI ? 0 : 1);
    unitsLabel->setBuddy(m_unitsBox);
    // activated comes only from the user's choice, not from setCurrentIndex(), so setUnits() can
    // set the box without being called again.
    connect(m_unitsBox, &QComboBox::activated, this,
            [this](int i) { setUnits(UnitSystem(m_unitsBox->itemData(i).toInt())); });
    tools->addSpacing(12);
    tools->addWidget(unitsLabel);
    tools->addWidget(m_unitsBox);
    m_bestBox = new QCheckBox(tr("Mark the &best"), this);
    m_bestBox->setObjectName(QStringLiteral("BestBox"));
    // Set before the signal is connected, so the starting state causes no extra fill().
    m_bestBox->setChecked(true);
    connect(m_bestBox, &QCheckBox::toggled, this, &CompareWindow::setBestMarked);
    tools->addSpacing(12);
    tools->addWidget(m_bestBox);
    // The keyboard's way to what a click on a row's name does.
    m_sortButton = button("SortButton", tr("&Sort by row"), [this] { toggleSortBy(m_table->currentRow()); });
    m_sortButton->setToolTip(tr("Sorts the columns by the row of the current cell, least first; again, most first."));
    m_sortButton->setEnabled(false);
    // The row is -1 when no cell is current, which leaves nothing to sort by.
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_sortButton->setEnabled(row >= 0); });
    tools->addWidget(m_sortButton);
    tools->addStretch(1);
    tools->addWidget(button("ExportButton", tr("&Export CSV\u2026"), [this] { exportCsv(); }));
    tools->addWidget(button("PrintButton", tr("&Print\u2026"), [this] { print(); }));
    QPushButton* pdf = button("PdfButton", tr("Write P&DF\u2026"), [this] { writePdfAs(); });
    tools->addWidget(pdf);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    if (m_help) {
        bottom->addWidget(button("HelpButton", tr("&Help"), [this] { m_help(); }));
        connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] { m_help(); });
    }
    QPushButton* closeButton = button("CloseButton", tr("&Close"), [this] { close(); });
    bottom->addWidget(closeButton);
    // Tab goes as the window reads: the buttons above the table, the table,
    // then Help and Close.
    QWidget::setTabOrder(pdf, m_table);
    // m_help decides here just as it did above, so the lookup happens only when the Help button
    // has been made.
    QWidget::setTabOrder(m_table, m_help ? findChild<QPushButton*>(QStringLiteral("HelpButton")) : closeButton);
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(tools);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);
    resize(1180, 640);
    // Comes last because filling uses the table, its header and the summary label; with no runs it
    // shows the request to add case files.
    rebuild();
}

// With first set, the run takes the leftmost columns, and the numbers of the runs after it go up
// by one.
void CompareWindow::addRun(ComparedCase run, bool first)
{
    m_cases.insert(first ? m_cases.begin() : m_cases.end(), std::move(run));
    rebuild();
}

// Compares once after the last file instead of once per file. Paths are not checked for repeats,
// so the same file given twice makes two runs.
void CompareWindow::addFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        m_cases.push_back(comparedCaseFile(path));
    rebuild();
}

// Removes the whole run behind a column. If columns 0 to 2 are the three cases of run 0 and column
// 3 is run 1, column 1 erases m_cases[0] and all three columns go. Column -1, which the table
// gives when no cell is current, does nothing.
void CompareWindow::removeRunOf(int column)
{
    if (column < 0 || column >= int(m_shown.columns.size()))
        return;
    // Run numbers in the comparison are positions in m_cases, so both must keep the same order.
    m_cases.erase(m_cases.begin() + m_shown.columns[std::size_t(column)].run);
    rebuild();
}

void CompareWindow::setUnits(UnitSystem units)
{
    m_units = units;
    QSettings().setValue(unitsKey, QString::fromLatin1(unitSystemKey(units)));
    m_unitsBox->setCurrentIndex(units == UnitSystem::SI ? 0 : 1);
    // Converts from the SI comparison, not from the one on show, so switching back and forth does
    // not pile up rounding. The runs are not compared again, and the sorting and the open checks
    // are kept.
    m_shown = comparisonInUnits(m_si, m_units);
    fill();
}

void CompareWindow::setBestMarked(bool marked)
{
    m_bestMarked = marked;
    // Called from code with a new value, this emits toggled and enters the method once more. The
    // inner call finds the box already set, so it goes no deeper.
    m_bestBox->setChecked(marked);
    fill();
}

// In the units on show, but without the header's order; only page() takes sorted or dragged
// columns into account.
QByteArray CompareWindow::csv() const { return comparisonCsv(m_shown); }

// Builds the printed page with the columns as they stand on the screen. If logical column 2 was
// moved to the front of three, order is {2, 0, 1}.
ComparePage CompareWindow::page() const
{
    QHeaderView* header = m_table->horizontalHeader();
    std::vector<int> order;
    for (int v = 0; v < header->count(); ++v)
        order.push_back(header->logicalIndex(v));
    return ComparePage(comparisonInColumnOrder(m_shown, order), m_bestMarked);
}

bool CompareWindow::writePdf(const QString& path) const { return page().writePdf(path); }

// Needed after every change to m_cases. The SI comparison comes first, the converted one is made
// from it, and m_checks gets one empty slot per run before the table can be clicked again.
void CompareWindow::rebuild()
{
    m_si = compareCases(m_cases);
    m_shown = comparisonInUnits(m_si, m_units);
    // Those open stay open, on the runs they were opened on.
    m_checks.assign(m_si.runs.size(), nullptr);
    // A row number from the old comparison may stand for another row in the new one, so the
    // sorting is dropped.
    m_sortedRow = -1;
    fill();
}

// Builds the table anew from m_shown without changing it. The columns go back to their own order
// first, and a remembered sorting is applied again near the end.
void CompareWindow::fill()
{
    const Comparison& c = m_shown;
    // Deletes the old items and headers, so no pointer to an item may be kept from one fill to the
    // next.
    m_table->clear();
    m_table->setRowCount(int(c.rows.size()));
    m_table->setColumnCount(int(c.columns.size()));
    QHeaderView* header = m_table->horizontalHeader();
    // Back to the columns' own order before any sorting.
    for (int i = 0; i < header->count(); ++i)
        header->moveSection(header->visualIndex(i), i);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        const ComparisonColumn& col = c.columns[i];
        // The name without the case files' ending, which every column has.
        QString name = c.runs[std::size_t(col.run)].name;
        // "Basin.korvan.json" shows as "Basin"; the ending is matched in upper or lower case.
        if (name.endsWith(caseSuffix, Qt::CaseInsensitive))
            name.chop(caseSuffix.size());
        // A name longer than the widest column keeps its ends (the tip has
        // it whole).
        name = header->fontMetrics().elidedText(name, Qt::ElideMiddle, widestColumn - 2 * headerMargin(header));
        auto* item = new QTableWidgetItem(col.caseNumber ? tr("%1\ncase %2").arg(name).arg(col.caseNumber) : name);
        item->setToolTip(col.title);
        m_table->setHorizontalHeaderItem(int(i), item);
    }
    QFont bold = m_table->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        const ComparisonRow& row = c.rows[r];
        auto* name = new QTableWidgetItem(rowHeader(row));
        QString tip = row.key;
        if (row.differs)
            tip += QLatin1Char('\n') + tr("The runs differ in this input.");
        if (row.best != ComparisonBest::None)
            tip += QLatin1Char('\n') + tr("Best: the %1, %2.").arg(bestWord(row.best), row.bestBecause);
        if (row.kind == ComparisonRowKind::Result || row.kind == ComparisonRowKind::Plant ||
            row.kind == ComparisonRowKind::Findings)
            tip += QLatin1Char('\n') + tr("Click to sort the columns by this row (or Sort by row, Alt+S).");
        name->setToolTip(tip);
        m_table->setVerticalHeaderItem(int(r), name);
        // Holds column numbers, not figures, and several may share the best. It is empty when
        // marking is off, so no cell is shaded.
        const std::vector<int> best = m_bestMarked ? bestColumns(row) : std::vector<int>{};
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const ComparisonCell& cell = row.cells[i];
            auto* item = new QTableWidgetItem(shownCellText(cell));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment((cell.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (cell.number)
                item->setToolTip(cell.text);
            else if (!cell.text.isEmpty())
                item->setToolTip(cell.text);
            // The order of these three marks matters, as later ones overwrite earlier ones. The
            // best colour replaces that of a differing input, and a count of findings then takes
            // an underlined font and its own tip but keeps the best colour.
            if (row.differs)
                item->setBackground(differsColour);
            if (std::find(best.begin(), best.end(), int(i)) != best.end()) {
                item->setBackground(bestColour);
                item->setFont(bold);
                item->setToolTip(tr("The best of this row: the %1, %2.").arg(bestWord(row.best), row.bestBecause));
            }
            if (row.kind == ComparisonRowKind::Findings && cell.number) {
                QFont link = m_table->font();
                link.setUnderline(true);
                item->setFont(link);
                item->setToolTip(tr("Opens the design check of this run."));
            }
            m_table->setItem(int(r), int(i), item);
        }
    }
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Wide enough for a figure and the names over it, never for a long
    // reason (which wraps).
    // A run that did not run as wide as that, for its reason.
    for (int i = 0; i < m_table->columnCount(); ++i)
        m_table->setColumnWidth(i, c.runs[std::size_t(c.columns[std::size_t(i)].run)].ran()
                                       ? std::clamp(header->sectionSizeHint(i), 84, widestColumn)
                                       : widestColumn);
    // Has to follow the widths, since the height of wrapped text depends on them.
    m_table->resizeRowsToContents();
    // With no current cell, Remove run gets column -1 and does nothing until the user picks a
    // cell.
    m_table->setCurrentItem(nullptr);
    // The order a row's name gave the columns, kept as the marks or the
    // units change.
    if (m_sortedRow >= 0)
        sortBy(m_sortedRow, m_sortedAscending);

    // Adds 1 for each run whose ran() is false; the count picks the summary's wording below.
    int failed = 0;
    for (const ComparisonRun& run : c.runs)
        failed += !run.ran();
    m_summary->setText(c.runs.empty() ? tr("No run yet: add case files to compare.")
                       : failed == 0  ? tr("%n run(s), in %1 units.", nullptr, int(c.runs.size()))
                                            .arg(QString::fromUtf8(unitSystemTitle(m_units)))
                                      : tr("%n run(s), in %1 units; %2 did not run (its column says why).", nullptr,
                                           int(c.runs.size()))
                                            .arg(QString::fromUtf8(unitSystemTitle(m_units)))
                                            .arg(failed));
}

// A first click on row 3 sorts ascending, a second one descending; a click on row 5 then starts
// ascending again.
void CompareWindow::toggleSortBy(int row) { sortBy(row, m_sortedRow == row ? !m_sortedAscending : true); }

// Moves only the header's sections. Row -1, from a Sort by row without a current cell, is ignored
// and leaves the earlier sorting remembered.
void CompareWindow::sortBy(int row, bool ascending)
{
    if (row < 0 || row >= int(m_shown.rows.size()))
        return;
    m_sortedRow = row;
    m_sortedAscending = ascending;
    const std::vector<int> order = columnsSortedBy(m_shown.rows[std::size_t(row)], ascending);
    QHeaderView* header = m_table->horizontalHeader();
    // Fills the places from the left, so a move never disturbs those already filled. For order {2,
    // 0, 1}, moving column 2 to place 0 gives 2, 0, 1 at once, and the other two moves change
    // nothing.
    for (int v = 0; v < int(order.size()); ++v)
        header->moveSection(header->visualIndex(order[std::size_t(v)]), v);
}

// Gives null for a column out of range or a run that did not run; otherwise the check window, new
// or already open.
DesignCheckWindow* CompareWindow::openCheck(int column)
{
    if (column < 0 || column >= int(m_shown.columns.size()))
        return nullptr;
    // Slots in m_checks go by run, not by column, so the three columns of a design lead to one
    // window.
    const std::size_t r = std::size_t(m_shown.columns[std::size_t(column)].run);
    const ComparisonRun& run = m_shown.runs[r];
    if (!run.ran())
        return nullptr;
    if (DesignCheckWindow* open = m_checks[r]) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // No parent is passed, so the connection below deletes the window together with this one. The
    // check window is also that connection's context, so if it goes first the deletion is not
    // tried again.
    auto* window = new DesignCheckWindow(run.value->road, run.result.findings, run.name,
                                         [] { openHelp(designCheckHelpTopic); });
    window->setFont(font());
    window->setPalette(palette());
    // It goes with the compare window at the latest.
    connect(this, &QObject::destroyed, window, [window] { delete window; });
    m_checks[r] = window;
    window->show();
    window->raise();
    return window;
}

void CompareWindow::say(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    // The text names a file and quotes the system's reason: text, not markup.
    box->setTextFormat(Qt::PlainText);
    runModal(box);
}

void CompareWindow::addCases()
{
    const QStringList files = choose(this, CompareFileAction::AddCases, {});
    if (!files.isEmpty())
        addFiles(files);
}

void CompareWindow::exportCsv()
{
    const QStringList files = choose(this, CompareFileAction::ExportCsv, QStringLiteral("comparison.csv"));
    if (files.isEmpty())
        return;
    const QByteArray bytes = csv();
    // saveFile() hands back the reason for a failure, and an empty text means the file was
    // written.
    const QString why = saveFile(files.front(), [&bytes](QIODevice& d) { return writeAll(d, bytes); });
    if (!why.isEmpty())
        say(why);
}

void CompareWindow::print() { page().printWithDialog(this); }

void CompareWindow::writePdfAs()
{
    const QStringList files =
        choose(this, CompareFileAction::WritePdf, ReportSheet::pdfFileName(page().title()));
    // A cancelled dialog ends the test before writePdf(), so the message appears only after a real
    // attempt failed.
    if (!files.isEmpty() && !writePdf(files.front()))
        say(tr("%1: cannot be written.").arg(files.front()));
}

// One local case file among those dragged is enough to accept; dropEvent() leaves out the rest.
// Without the acceptance here Qt would deliver no drop.
void CompareWindow::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(caseSuffix, Qt::CaseInsensitive)) {
            event->acceptProposedAction();
            return;
        }
}

void CompareWindow::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(caseSuffix, Qt::CaseInsensitive))
            files << url.toLocalFile();
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    addFiles(files);
}

// Null when no window has been opened yet or the last one has been deleted.
CompareWindow* compareWindow() { return openWindow(); }

// Brings up the shared window, making it if needed. Without a current run, the runs already in it
// stay as they are.
CompareWindow* openCompareWindow(std::optional<Road> currentRun)
{
    QPointer<CompareWindow>& window = openWindow();
    if (!window) {
        window = new CompareWindow([] { openHelp(compareHelpTopic); });
        // It stays open as the wizard moves on: the runs it shows are its own.
        besideTheWizard(window);
    }
    if (currentRun) {
        // The run on the screens, as it stands now, in place of the one shown before.
        const Comparison& c = window->comparison();
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            if (c.runs[std::size_t(c.columns[i].run)].name == CompareWindow::currentRunName()) {
                // Removing by one column takes the run's other columns too. It also rebuilds the
                // comparison being walked, so the loop must stop here.
                window->removeRunOf(int(i));
                break;
            }
        window->addRun({CompareWindow::currentRunName(), caseOfRun(*currentRun), {}}, true);
    }
    bringUp(window);
    return window;
}

// Hands the opener over as a callback, so a caller can open this window through it without naming
// the class. To be called before the opener is first used.
void registerCompareWindow()
{
    setCompareOpener([](std::optional<Road> currentRun) { openCompareWindow(currentRun); });
}

} // namespace korvan
