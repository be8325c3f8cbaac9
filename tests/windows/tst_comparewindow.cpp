// The compare window: opened from the road choice and the end screens (from
// an end screen with the run on the screens), runs added from the file
// dialog and by dropping case files, its CSV the text `korvan compare`
// writes for the same files, its page printed on one A4 landscape sheet, a
// count of findings opening that run's check, and its help.
#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "CaseFiles.h"
#include "CompareButton.h"
#include "CompareWindow.h"
#include "DesignCheckWindow.h"
#include "PdfText.h"
#include "RoadKit.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(std::optional<korvan::Road>)

namespace {

constexpr PathCode kPaths[] = {PathCode::RecnsL, PathCode::RecnsD, PathCode::RecZL, PathCode::RecZD,
                               PathCode::AirnsL, PathCode::AirnsD, PathCode::AirZL, PathCode::AirZD};
constexpr AnalysisMethod kMethods[] = {AnalysisMethod::Assumed, AnalysisMethod::Predicted,
                                       AnalysisMethod::Measured};

// The mnemonic letters of the controls of a widget (buttons, radio items).
QString mnemonics(const QWidget* w)
{
    QString letters;
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const qsizetype amp = b->text().indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < b->text().size())
            letters += b->text().at(amp + 1).toLower();
    }
    return letters;
}

// The process's standard output of `korvan ARGS` run in dir.
QByteArray korvanOutput(const QStringList& args, const QString& dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(KORVAN_CLI), args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// A line of text of a PDF as pdftohtml gives it: its text, where it starts
// (mm from the paper's top-left corner), and whether it is bold.
struct PdfLine {
    QString text;
    double left, top;
    bool bold;
};

QList<PdfLine> pdfLines(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {"-xml", "-i", "-stdout", pdf});
    p.waitForFinished(60000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // The page at 108 dots per inch (pdftohtml's zoom 1.5).
    const double mmPerPx = 25.4 / 108;
    static const QRegularExpression line(
        QStringLiteral(R"re(<text top="(\d+)" left="(\d+)"[^>]*>(.*)</text>)re"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QList<PdfLine> lines;
    for (auto m = line.globalMatch(xml); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        QString text = match.captured(3);
        const bool bold = text.startsWith(QLatin1String("<b>")) && text.endsWith(QLatin1String("</b>"));
        text.remove(tags);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        lines.push_back({text.trimmed(), match.captured(2).toDouble() * mmPerPx, match.captured(1).toDouble() * mmPerPx,
                         bold});
    }
    return lines;
}

} // namespace

class CompareWindowTest : public ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromEachScreen_data();
    void opensFromEachScreen();
    void csvIsTheCommandLines_data();
    void csvIsTheCommandLines();
    void addsEightRunsOfEachRoad();
    void countOfFindingsOpensTheRunsCheck();
    void printsOnOneLandscapePage();
    void sortsAndMarksTheBest_data();
    void sortsAndMarksTheBest();
    void printsAsTheWindowShows_data();
    void printsAsTheWindowShows();
    void helpAndUnitsAreKept();

private:
    // A case file of the temporary folder; its path.
    QString write(const Case& c, const QString& name);
    QTemporaryDir m_dir;
};

QString CompareWindowTest::write(const Case& c, const QString& name)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(writeCase(c)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void CompareWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpRoads();
}

void CompareWindowTest::init()
{
    freshRecord();
    ScreenSuite::init();
    QSettings().remove(QStringLiteral("compare/units"));
    setCompareFileChooser({});
}

void CompareWindowTest::cleanup()
{
    if (CompareWindow* w = compareWindow())
        delete w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<DesignCheckWindow*>(w))
            delete w;
    setCompareFileChooser({});
    ScreenSuite::cleanup();
}

void CompareWindowTest::opensFromEachScreen_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<std::optional<Road>>("road");
    QTest::addRow("road choice") << QByteArray("DesAnaForm") << std::optional<Road>();
    QTest::addRow("analysis end") << QByteArray("A_EndForm") << std::optional(Road::Analysis);
    QTest::addRow("design end") << QByteArray("D_EndForm") << std::optional(Road::Design);
}

// Co&mpare… in free space of the row of extra buttons, its letter no other
// control's; the window modeless beside the screen, from an end screen with
// the run on the screens in its first column (again in its place when the
// button is pressed again).
void CompareWindowTest::opensFromEachScreen()
{
    QFETCH(QByteArray, screen);
    QFETCH(std::optional<Road>, road);
    Global_Var& g = globalVar();
    enterConditions(g);
    enterAirSupply(g);
    enterPacking(g);
    WizardScreen* s = open(screen.constData());
    QPushButton* button = s->button("CompareButton");
    QCOMPARE(button->text(), QString::fromUtf8("Co&mpare\u2026"));
    QCOMPARE(button->geometry(), QRect(195, 296, 96, 25));
    QCOMPARE(mnemonics(s).count(QLatin1Char('m')), 1);
    for (const QWidget* other : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != button && other->isVisibleTo(s))
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));

    QTest::keyClick(s, Qt::Key_M, Qt::AltModifier);
    settle();
    CompareWindow* w = compareWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->objectName(), QStringLiteral("CompareWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Compare cases"));
    QVERIFY(!w->isModal() && !w->parentWidget());
    QCOMPARE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Window);
    QCOMPARE(current(), s);
    if (!road) {
        QVERIFY(w->comparison().runs.empty());
        return;
    }
    QCOMPARE(w->comparison().runs.size(), std::size_t(1));
    QCOMPARE(w->comparison().runs[0].name, CompareWindow::currentRunName());
    QCOMPARE(*w->comparison().runs[0].value, caseOfRun(*road));
    QCOMPARE(w->table()->columnCount(), *road == Road::Design ? 3 : 1);
    // A file beside it, then the run again: still one column of the run, first.
    w->addRun(comparedCaseFile(write(templateCase(RunType::design(PathCode::RecZL)), "z.korvan.json")));
    g.TC = 25;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    QCOMPARE(compareWindow(), w);
    QCOMPARE(w->comparison().runs.size(), std::size_t(2));
    QCOMPARE(w->comparison().runs[0].name, CompareWindow::currentRunName());
    QCOMPARE(*w->comparison().runs[0].value, caseOfRun(*road));
    QCOMPARE(w->comparison().runs[1].name, QStringLiteral("z.korvan.json"));
}

void CompareWindowTest::csvIsTheCommandLines_data()
{
    QTest::addColumn<QString>("units");
    QTest::addRow("SI") << "si";
    QTest::addRow("US customary") << "us";
}

// The window's CSV of an analysis, a design and refused files (a wrong
// file, one that is not there, a folder, an empty file, a huge one) is the
// text `korvan compare` writes for them, every reason naming its file as
// the column does; a refused file keeps its column with the reason, in the
// table too.
void CompareWindowTest::csvIsTheCommandLines()
{
    QFETCH(QString, units);
    const QStringList names{"a.korvan.json",     "d.korvan.json",    "bad.korvan.json", "gone.korvan.json",
                            "folder.korvan.json", "empty.korvan.json", "huge.korvan.json"};
    write(templateCase(RunType::analysis(AnalysisMethod::Predicted)), names[0]);
    Case d = templateCase(RunType::design(PathCode::RecZD));
    d.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(12.5));
    write(d, names[1]);
    QFile bad(m_dir.filePath(names[2]));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"korvan-case\"}");
    bad.close();
    // A file that is not there, a folder, an empty file and one far larger
    // than a case file.
    QVERIFY(QDir(m_dir.path()).mkpath(names[4]));
    QFile empty(m_dir.filePath(names[5]));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile huge(m_dir.filePath(names[6]));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(maxCaseFileBytes) + 1));
    huge.close();

    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList paths;
    for (const QString& n : names)
        paths << m_dir.filePath(n);
    w.addFiles(paths);
    w.setUnits(*unitSystemByKey(units.toStdString()));
    const QByteArray cli = korvanOutput(QStringList{"compare"} + names + QStringList{"--units", units}, m_dir.path());
    QVERIFY(!cli.isEmpty());
    QCOMPARE(w.csv(), cli);
    // Through Export CSV… the same bytes.
    setCompareFileChooser([this](QWidget*, CompareFileAction a, const QString&) {
        return a == CompareFileAction::ExportCsv ? QStringList{m_dir.filePath("out.csv")} : QStringList();
    });
    QTest::mouseClick(w.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    QFile out(m_dir.filePath("out.csv"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), cli);

    QCOMPARE(w.table()->columnCount(), 1 + 3 + 5);
    const ComparisonRow* message = w.comparison().row(u"message");
    const int row = int(message - w.comparison().rows.data());
    QVERIFY(w.table()->item(row, 4)->text().contains("version"));
    QCOMPARE(w.table()->item(0, 4)->text(), "not_read");
    if (units == "us")
        QCOMPARE(w.table()->verticalHeaderItem(int(w.comparison().row(u"inputs.temperature_C") -
                                                   w.comparison().rows.data()))->text(),
                 QString::fromUtf8("\u2260 Temperature (oF)"));
}

// Eight designs from the file dialog and eight analyses dropped on the
// window: a column each (a design three), the table the one compareCases
// makes of the same files, each figure shown in its cell.
void CompareWindowTest::addsEightRunsOfEachRoad()
{
    QStringList designs, analyses;
    for (int i = 0; i < 8; ++i) {
        Case c = templateCase(RunType::design(kPaths[i]));
        c.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(15 + i));
        designs << write(c, QStringLiteral("d%1.korvan.json").arg(i));
        Case a = templateCase(RunType::analysis(kMethods[i % 3]));
        a.set(QStringLiteral("saturator_pressure_kPa"), CaseValue::fromNumber(400 + 25 * i));
        analyses << write(a, QStringLiteral("a%1.korvan.json").arg(i));
    }
    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    setCompareFileChooser([&](QWidget*, CompareFileAction a, const QString&) {
        return a == CompareFileAction::AddCases ? designs : QStringList();
    });
    QTest::mouseClick(w.findChild<QPushButton*>("AddCaseButton"), Qt::LeftButton);
    QCOMPARE(w.table()->columnCount(), 24);

    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : analyses)
        urls << QUrl::fromLocalFile(p);
    urls << QUrl::fromLocalFile(m_dir.filePath("notes.txt"));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    QCOMPARE(w.table()->columnCount(), 32);

    std::vector<ComparedCase> cases;
    for (const QString& p : designs + analyses)
        cases.push_back(comparedCaseFile(p));
    const Comparison own = compareCases(cases);
    QVERIFY(own.allRan());
    QCOMPARE(w.csv(), comparisonCsv(own));
    for (std::size_t r = 0; r < own.rows.size(); ++r)
        for (std::size_t i = 0; i < own.columns.size(); ++i)
            QCOMPARE(w.table()->item(int(r), int(i))->text(), shownCellText(own.rows[r].cells[i]));
    // A file that is not a case file is not taken.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(m_dir.filePath("notes.txt"))});
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &other);
    QVERIFY(!other.isAccepted());
}

// A click on a count of findings opens the check of that run, with its own
// findings and its help on F1; a column that did not run opens nothing.
void CompareWindowTest::countOfFindingsOpensTheRunsCheck()
{
    Case hot = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    hot.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(150));
    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.addRun({"a.korvan.json", templateCase(RunType::analysis(AnalysisMethod::Predicted)), {}});
    w.addRun({"d.korvan.json", templateCase(RunType::design(PathCode::AirZD)), {}});
    w.addRun({"hot.korvan.json", hot, {}});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Comparison& c = w.comparison();
    const int row = int(c.row(u"findings.outside_practice") - c.rows.data());
    QTableWidget* t = w.table();
    t->scrollToItem(t->item(row, 2));
    const auto click = [t, row](int column) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, column)).center());
        settle();
    };
    for (int column : {0, 2}) {
        click(column);
        DesignCheckWindow* check = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DesignCheckWindow*>(top); d && d->isVisible())
                check = d;
        QVERIFY(check);
        const ComparisonRun& run = c.runs[std::size_t(c.columns[std::size_t(column)].run)];
        QCOMPARE(check->windowTitle(), QStringLiteral("Design check of %1").arg(run.name));
        QCOMPARE(check->table()->rowCount(), int(run.result.findings.size()));
        QCOMPARE(check->road(), run.value->road);
        // F1 there, as its Help, opens the topic on the design check.
        clearRecords();
        check->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(check));
        QTest::keyClick(check, Qt::Key_F1);
        QTest::mouseClick(check->findChild<QPushButton*>("HelpButton"), Qt::LeftButton);
        QCOMPARE(helpTopics(), (QList<int>{420, 420}));
        delete check;
    }
    QVERIFY(!w.openCheck(4));
    // A double click, or a second click, raises the check it opened.
    const QPoint at = t->visualRect(t->model()->index(row, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    settle();
    int checks = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        checks += qobject_cast<DesignCheckWindow*>(top) && top->isVisible();
    QCOMPARE(checks, 1);
}

// Eight designs and two runs of one column on one A4 landscape page: every
// run's name, the rows' names with their units, the figures as the window
// shows them, and the notes of a run that did not run.
void CompareWindowTest::printsOnOneLandscapePage()
{
    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    for (int i = 0; i < 8; ++i)
        w.addRun({QStringLiteral("run%1").arg(i), templateCase(RunType::design(kPaths[i])), {}});
    w.addRun({"gone.korvan.json", std::nullopt, "gone.korvan.json: cannot be read"});
    const QString longName = QStringLiteral("plant-north-summer-2026-option-B");
    w.addRun({longName + ".korvan.json", templateCase(RunType::analysis(AnalysisMethod::Assumed)), {}});
    const QString pdf = m_dir.filePath("compare.pdf");
    setCompareFileChooser([&](QWidget*, CompareFileAction a, const QString& suggested) {
        return a == CompareFileAction::WritePdf && suggested == "Korvan \u2013 Case comparison.pdf" ? QStringList{pdf}
                                                                                                     : QStringList();
    });
    QTest::mouseClick(w.findChild<QPushButton*>("PdfButton"), Qt::LeftButton);
    const PdfText text = readPdf(pdf);
    QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
    QCOMPARE(text.pages.size(), 1);
    QVERIFY(qAbs(text.pages[0].width() - 297) < 1 && qAbs(text.pages[0].height() - 210) < 1);
    QStringList words;
    for (const PdfWord& word : text.words) {
        words << word.text;
        QVERIFY2(word.right <= 297 - 9 && word.bottom <= 210 - 9, qPrintable(word.text));
    }
    const QString all = words.join(' ');
    for (int i = 0; i < 8; ++i)
        QVERIFY2(words.contains(QStringLiteral("run%1").arg(i)), qPrintable(all));
    QVERIFY(all.contains("Packing depth (mm)"));
    QVERIFY(all.contains("Case comparison"));
    QVERIFY(all.contains("(1) gone.korvan.json: cannot be read"));
    QVERIFY(!all.contains("gone.korvan.json: gone.korvan.json"));
    QVERIFY(all.contains("not_read (1)"));
    // The runs' names without the ending of case files, a long name of one
    // column wrapped into the line the case names have over the others.
    QVERIFY2(words.contains("gone"), qPrintable(all));
    const auto first = std::find_if(text.words.begin(), text.words.end(),
                                    [](const PdfWord& word) { return word.text.startsWith("plant-"); });
    QVERIFY(first != text.words.end());
    QVERIFY(longName.startsWith(first->text) && first->text != longName);
    // The rest on the next line, from the same left edge.
    QList<PdfWord> next;
    for (const PdfWord& word : text.words)
        if (qAbs(word.left - first->left) < 0.3 && word.top > first->top && word.top < first->bottom + 1.5)
            next << word;
    QCOMPARE(next.size(), 1);
    QCOMPARE(first->text + next[0].text, longName);
    // In the window, the names fit the heads of their columns, and the tip
    // has each whole.
    QHeaderView* heads = w.table()->horizontalHeader();
    for (int i = 0; i < w.table()->columnCount(); ++i) {
        const QTableWidgetItem* head = w.table()->horizontalHeaderItem(i);
        for (const QString& line : head->text().split('\n'))
            QVERIFY2(heads->fontMetrics().horizontalAdvance(line) < w.table()->columnWidth(i), qPrintable(line));
        QCOMPARE(head->toolTip(), w.comparison().columns[std::size_t(i)].title);
    }
    const ComparisonRow* efficiency = w.comparison().row(u"results.efficiency_pct");
    for (const ComparisonCell& cell : efficiency->cells)
        if (cell.number)
            QVERIFY2(words.contains(shownCellText(cell)), qPrintable(shownCellText(cell)));
}

void CompareWindowTest::sortsAndMarksTheBest_data()
{
    QTest::addColumn<bool>("keys");
    QTest::addRow("a click on the row's name") << false;
    QTest::addRow("Alt+S on the current row") << true;
}

// A click on a row's name, or Sort by row (Alt+S) on the row of the table's
// current cell, sorts the columns by it, again the other way; the best of a
// row is shaded while Mark the best is on.
void CompareWindowTest::sortsAndMarksTheBest()
{
    QFETCH(bool, keys);
    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    for (double depth : {1500.0, 900.0, 1200.0}) {
        Case c = templateCase(RunType::analysis(AnalysisMethod::Predicted));
        c.set(QStringLiteral("packing_depth_mm"), CaseValue::fromNumber(depth));
        w.addRun({QString::number(depth), c, {}});
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int row = int(w.comparison().row(u"results.efficiency_pct") - w.comparison().rows.data());
    QHeaderView* rows = w.table()->verticalHeader();
    auto* sortButton = w.findChild<QPushButton*>("SortButton");
    QVERIFY(sortButton && !sortButton->isEnabled());
    if (keys) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Into the table from the button before it, and down to the row.
        w.findChild<QPushButton*>("PdfButton")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.table());
        for (int i = 0; i < 200 && w.table()->currentRow() != row; ++i)
            QTest::keyClick(w.table(), Qt::Key_Down);
        QCOMPARE(w.table()->currentRow(), row);
        QVERIFY(sortButton->isEnabled());
    }
    const auto sortByTheRow = [&] {
        if (keys) {
            // A button's letter clicks it a moment after the key.
            QSignalSpy clicked(sortButton, &QPushButton::clicked);
            QTest::keyClick(w.table(), Qt::Key_S, Qt::AltModifier);
            QVERIFY(clicked.wait(2000));
        } else
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                              QPoint(5, rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2));
    };
    sortByTheRow();
    QHeaderView* columns = w.table()->horizontalHeader();
    // Least efficiency first: the shallowest packing.
    QCOMPARE(columns->logicalIndex(0), 1);
    QCOMPARE(columns->logicalIndex(2), 0);
    sortByTheRow();
    QCOMPARE(columns->logicalIndex(0), 0);
    // The most efficient is the best of its row.
    QCOMPARE(bestColumns(w.comparison().rows[std::size_t(row)]), std::vector<int>{0});
    QVERIFY(w.table()->item(row, 0)->font().bold());
    QVERIFY(!w.table()->item(row, 1)->font().bold());
    w.findChild<QCheckBox*>("BestBox")->click();
    QVERIFY(!w.table()->item(row, 0)->font().bold());
    // The columns keep their order as the marks go, and the units change.
    w.setUnits(UnitSystem::USCustomary);
    QCOMPARE(columns->logicalIndex(0), 0);
    QCOMPARE(columns->logicalIndex(2), 1);
}

void CompareWindowTest::printsAsTheWindowShows_data()
{
    QTest::addColumn<int>("sortedBy"); // 0 none, 1 least first, -1 most first
    QTest::addColumn<bool>("best");
    QTest::addRow("own order, the best marked") << 0 << true;
    QTest::addRow("least first, the best not marked") << 1 << false;
    QTest::addRow("most first, the best marked") << -1 << true;
}

// Print and PDF show the table as the window does: the columns in the
// window's order (a design's cases the order parts each under the design's
// name), the best bold only while Mark the best is on.
void CompareWindowTest::printsAsTheWindowShows()
{
    QFETCH(int, sortedBy);
    QFETCH(bool, best);
    CompareWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    for (double depth : {1500.0, 900.0}) {
        Case c = templateCase(RunType::analysis(AnalysisMethod::Predicted));
        c.set(QStringLiteral("packing_depth_mm"), CaseValue::fromNumber(depth));
        w.addRun({QStringLiteral("a%1").arg(depth), c, {}});
    }
    w.addRun({"design", templateCase(RunType::design(PathCode::RecZL)), {}});
    const Comparison& c = w.comparison();
    const ComparisonRow& efficiency = *c.row(u"results.efficiency_pct");
    if (sortedBy != 0)
        w.sortBy(int(&efficiency - c.rows.data()), sortedBy > 0);
    w.findChild<QCheckBox*>("BestBox")->setChecked(best);
    const QString pdf = m_dir.filePath(QStringLiteral("shown.pdf"));
    QFile::remove(pdf);
    setCompareFileChooser([&](QWidget*, CompareFileAction a, const QString&) {
        return a == CompareFileAction::WritePdf ? QStringList{pdf} : QStringList();
    });
    QTest::mouseClick(w.findChild<QPushButton*>("PdfButton"), Qt::LeftButton);
    const QList<PdfLine> lines = pdfLines(pdf);
    QVERIFY(!lines.isEmpty());

    // The window's order of the columns, and what the page should show in it.
    QHeaderView* heads = w.table()->horizontalHeader();
    std::vector<int> order;
    QStringList names, figures;
    for (int v = 0; v < heads->count(); ++v) {
        const int i = heads->logicalIndex(v);
        order.push_back(i);
        const int run = c.columns[std::size_t(i)].run;
        if (v == 0 || run != c.columns[std::size_t(order[std::size_t(v) - 1])].run)
            names << c.runs[std::size_t(run)].name;
        figures << shownCellText(efficiency.cells[std::size_t(i)]);
    }
    QCOMPARE(std::is_sorted(order.begin(), order.end()), sortedBy == 0);
    const std::vector<int> bestOnes = bestColumns(efficiency);
    QCOMPARE(bestOnes.size(), std::size_t(1));
    const auto at = [&lines](const QString& text) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const PdfLine& l) { return l.text == text; });
        return it == lines.end() ? -1.0 : it->top;
    };
    const auto lineAt = [&lines](double top, const QString& leaving) {
        QList<PdfLine> row;
        for (const PdfLine& l : lines)
            if (l.top == top && l.text != leaving)
                row << l;
        std::sort(row.begin(), row.end(), [](const PdfLine& a, const PdfLine& b) { return a.left < b.left; });
        return row;
    };
    QStringList printedNames, printedFigures;
    for (const PdfLine& l : lineAt(at(QStringLiteral("a900")), {}))
        printedNames << l.text;
    QCOMPARE(printedNames, names);
    const QString rowName = QStringLiteral("%1 (%2)").arg(efficiency.title, efficiency.unit);
    const QList<PdfLine> cells = lineAt(at(rowName), rowName);
    for (int v = 0; v < cells.size(); ++v) {
        printedFigures << cells[v].text;
        const bool isBest = best && order[std::size_t(v)] == bestOnes.front();
        QVERIFY2(cells[v].bold == isBest, qPrintable(cells[v].text));
    }
    QCOMPARE(printedFigures, figures);
    QCOMPARE(std::any_of(lines.begin(), lines.end(), [](const PdfLine& l) { return l.text.contains("Bold: the best"); }),
             best);

    // The figures of an input the runs differ in are shaded as in the
    // window, in a grey that prints under legible black text; the others not.
    const QString png = m_dir.filePath(QStringLiteral("shown"));
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {"-r", "100", "-png", "-singlefile", pdf, png}),
             0);
    const QImage paper(png + QStringLiteral(".png"));
    QVERIFY(!paper.isNull());
    const double pxPerMm = 100 / 25.4;
    const auto grey = [&](double xMm, double yMm) {
        int sum = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                sum += qGray(paper.pixel(int(xMm * pxPerMm) + dx, int(yMm * pxPerMm) + dy));
        return sum / 9;
    };
    QVERIFY(c.row(u"road")->differs && !c.row(u"inputs.temperature_C")->differs);
    const QList<PdfLine> columns = lineAt(at(QStringLiteral("Status")), QStringLiteral("Status"));
    QCOMPARE(columns.size(), int(c.columns.size()));
    for (const PdfLine& column : columns) {
        // Past the end of the text, within its cell.
        const double x = column.left + 15;
        const int shaded = grey(x, at(QString::fromUtf8("\u2260 Road")) + 1.2);
        QVERIFY2(shaded >= 190 && shaded <= 235, qPrintable(QString::number(shaded)));
        QCOMPARE(grey(x, at(QStringLiteral("Temperature (oC)")) + 1.2), 255);
    }
}

// Help and F1 open the topic on comparing cases; the units chosen are the
// next window's.  The window fits a 1280 x 720 screen with its frame,
// every control it has names itself to a screen reader, Tab goes through
// them as the window reads, and no two share a letter.
void CompareWindowTest::helpAndUnitsAreKept()
{
    CompareWindow* w = openCompareWindow(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->width() + 24 <= 1280 && w->height() + 64 <= 720);
    QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->isVisibleTo(w) && c->window() == w && c->focusPolicy() != Qt::NoFocus && !c->focusProxy() &&
            c->parentWidget() == w)
            QVERIFY2(!QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty(),
                     qPrintable(c->objectName()));
    // Tab goes as the window reads, from Add case… to Close.
    QStringList chain;
    for (QWidget* c = w->nextInFocusChain(); c != w; c = c->nextInFocusChain())
        if (c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(w))
            chain << c->objectName();
    QCOMPARE(chain, (QStringList{"AddCaseButton", "RemoveButton", "UnitsBox", "BestBox", "SortButton", "ExportButton",
                                 "PrintButton", "PdfButton", "CompareTable", "HelpButton", "CloseButton"}));
    const QString letters = mnemonics(w) + QStringLiteral("u");
    QCOMPARE(w->findChild<QLabel*>("UnitsLabel")->text(), QStringLiteral("&Units:"));
    QCOMPARE(letters.size(), 10);
    QCOMPARE(QSet<QChar>(letters.begin(), letters.end()).size(), 10);
    clearRecords();
    QTest::mouseClick(w->findChild<QPushButton*>("HelpButton"), Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_F1);
    QCOMPARE(helpTopics(), (QList<int>{480, 480}));
    w->setUnits(UnitSystem::USCustomary);
    delete w;
    w = openCompareWindow(std::nullopt);
    QCOMPARE(w->units(), UnitSystem::USCustomary);
    QCOMPARE(w->comparison().units, UnitSystem::USCustomary);
}

QTEST_MAIN(CompareWindowTest)
#include "tst_comparewindow.moc"
