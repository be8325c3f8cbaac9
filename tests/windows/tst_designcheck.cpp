// The design check window opened from the screens that show a run's
// results, following the run as the wizard moves on, and the report's page
// with the findings.  The runs are set up through the core's chains and the
// screens driven as a user does.
#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

#include "AirSupply.h"
#include "CheckButton.h"
#include "DesignChains.h"
#include "DesignCheck.h"
#include "DesignCheckPage.h"
#include "DesignCheckWindow.h"
#include "Onda.h"
#include "PagePicture.h"
#include "RadioGroup.h"
#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Reports.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WaterProperties.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::Road)

namespace {

// A predicted analysis: 20 °C, 101.3 kPa, 500 kPa gauge, 10 % recycle, 5 m3/h
// through 0.5 m with 1500 mm of packing a = 100 m2/m3, dp = 25 mm.
void predictedAnalysis()
{
    Global_Var& g = globalVar();
    enterConditions(g);
    enterAirSupply(g);
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = 1.5;
    enterPacking(g);
    runWaterProperties(g);
    for (auto step : {calcL, calcaw, calckL, calcCsFromDepth, calcnsFromCs, calcasup})
        step(g);
    g.nsMethod = 2;
}

// A design of path desPath (1 fixed ratio and efficiency, 3 fixed ratio and
// depth, both on loadings 10, 20, 30): 1000 m3/h on 2 saturators, 80 % or
// 1500 mm.
void design(int desPath)
{
    Global_Var& g = globalVar();
    enterConditions(g);
    enterAirSupply(g);
    g.Q = 1000.0 / 3600;
    g.NSat = 2;
    g.ns = 0.8;
    g.z = 1.5;
    enterPacking(g);
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    runDesignConditions(g);
    runDesignChain(g, {RecycleBasis::FixedRatio,
                       desPath == 3 ? SaturatorBasis::Depth : SaturatorBasis::Efficiency, CaseInput::Loadings});
    g.DesPath = desPath;
    g.EndPath = desPath == 3 ? 2 : 1;
}

void prepare(Road road, int desPath)
{
    if (road == Road::Analysis)
        predictedAnalysis();
    else
        design(desPath);
}

// Opens the check from a screen with its accelerator, Alt+K.
DesignCheckWindow* checkFrom(WizardScreen* s)
{
    QTest::keyClick(s, Qt::Key_K, Qt::AltModifier);
    settle();
    return designCheckWindow();
}

QStringList severityColumn(const DesignCheckWindow* w)
{
    QStringList words;
    for (int row = 0; row < w->table()->rowCount(); ++row)
        words << w->table()->item(row, 0)->text();
    return words;
}

QStringList expectedSeverities(Road road)
{
    QStringList words;
    for (const Finding& f : checkRun(globalVar(), road, CheckScope::WithPublished))
        words << DesignCheckWindow::severityWord(f.severity);
    return words;
}

} // namespace

class DesignCheckTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensBesideTheScreen_data();
    void opensBesideTheScreen();
    void refreshesAsTheRunMovesOn();
    void closesWhenTheRunIsLeft_data();
    void closesWhenTheRunIsLeft();
    void keepsNoScreenAlive();
    void helpOpensTheTopicOnTheChecks();
    void reportPrintsTheFindingsOnASecondPage_data();
    void reportPrintsTheFindingsOnASecondPage();
    void aMeaningOfTwoLinesWrapsOnAPicture_data();
    void aMeaningOfTwoLinesWrapsOnAPicture();

private:
    QTemporaryDir m_dir;
};

void DesignCheckTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpRoads();
}

void DesignCheckTest::init()
{
    freshRecord();
    ScreenSuite::init();
    resetAnalysisSheet();
    resetDesignSheet();
}

void DesignCheckTest::cleanup()
{
    if (DesignCheckWindow* w = designCheckWindow())
        w->close();
    ScreenSuite::cleanup();
}

void DesignCheckTest::opensBesideTheScreen_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("desPath");
    QTest::addRow("analysis result") << QByteArray("A_AirSup2Form") << Road::Analysis << 0;
    QTest::addRow("analysis end") << QByteArray("A_EndForm") << Road::Analysis << 0;
    QTest::addRow("design at a fixed efficiency") << QByteArray("D_AirSup1Form") << Road::Design << 1;
    QTest::addRow("design at a fixed depth") << QByteArray("D_AirSup2Form") << Road::Design << 3;
    QTest::addRow("design end") << QByteArray("D_EndForm") << Road::Design << 1;
}

// The window opens modeless beside the screen, which stays the one wizard
// screen shown and keeps working; the window shows a row per finding with
// its word, and Check again brings the same window back.
void DesignCheckTest::opensBesideTheScreen()
{
    QFETCH(QByteArray, screen);
    QFETCH(Road, road);
    QFETCH(int, desPath);
    prepare(road, desPath);
    WizardScreen* s = open(screen.constData());
    QPushButton* check = s->button("CheckButton");
    QCOMPARE(check->geometry(), QRect(376, 296, 75, 25));
    QCOMPARE(check->text(), QStringLiteral("Chec&k"));
    // Last in the tab order but for the Plant button left of it: Tab from
    // that button.
    const QWidget* last = s->findChild<QPushButton*>(QStringLiteral("PlantButton"));
    QVERIFY(last);
    QCOMPARE(last->nextInFocusChain(), check);

    DesignCheckWindow* w = checkFrom(s);
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("DesignCheckWindow"));
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!w->parentWidget());
    QCOMPARE(visibleWindows({w}), QStringList{QString::fromLatin1(screen)});
    QCOMPARE(current(), s);

    const QStringList words = severityColumn(w);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words, expectedSeverities(road));
    // A number and its per cent sign never part where the meaning wraps: on
    // these beds, all deeper than 1.0 m, the accuracy note's "±30 %" stays
    // whole.
    const int meaning = 5;
    QCOMPARE(w->table()->horizontalHeaderItem(meaning)->text(), QStringLiteral("What it means"));
    bool keptWhole = false;
    for (int row = 0; row < w->table()->rowCount(); ++row) {
        QVERIFY(!w->table()->item(row, 0)->icon().isNull());
        const QString text = w->table()->item(row, meaning)->text();
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d %"))), qPrintable(text));
        const QString range = w->table()->item(row, meaning - 1)->text();
        QVERIFY2(!range.contains(QRegularExpression(QStringLiteral("\\d %"))), qPrintable(range));
        keptWhole = keptWhole || text.contains(QStringLiteral("\u00b130\u00a0%"));
    }
    QVERIFY(keptWhole);
    QCOMPARE(w->table()->editTriggers(), QAbstractItemView::NoEditTriggers);

    QCOMPARE(checkFrom(s), w);
    QCOMPARE(visibleWindows({w}), QStringList{QString::fromLatin1(screen)});
    // The screen is not blocked: its Help still answers.
    press(s, "HelpButton");
    QCOMPARE(helpTopics().size(), 1);
}

// Next from a result screen to the end screen, with the record changed on
// the way: the window stays and shows the run as it is now.
void DesignCheckTest::refreshesAsTheRunMovesOn()
{
    predictedAnalysis();
    WizardScreen* s = open("A_AirSup2Form");
    DesignCheckWindow* w = checkFrom(s);
    QVERIFY(w);
    const int before = w->table()->rowCount();
    globalVar().Psg = 700;
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_EndForm"));
    QCOMPARE(designCheckWindow(), w);
    QCOMPARE(w->table()->rowCount(), before + 1);
    QVERIFY(severityColumn(w).contains(QStringLiteral("Outside practice")));

    // The report dialog shows the same run.
    press(s, "NextButton");
    QVERIFY(screen("A_Rep1Form"));
    QCOMPARE(designCheckWindow(), w);
    QVERIFY(w->isVisible());
}

void DesignCheckTest::closesWhenTheRunIsLeft_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<Road>("road");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("choice"); // the end screen's item for Next, or -1
    QTest::addRow("back into the analysis") << QByteArray("A_AirSup2Form") << Road::Analysis
                                            << QByteArray("BackButton") << -1;
    QTest::addRow("back into the design") << QByteArray("D_AirSup1Form") << Road::Design
                                          << QByteArray("BackButton") << -1;
    QTest::addRow("another analysis") << QByteArray("A_EndForm") << Road::Analysis
                                      << QByteArray("NextButton") << 1;
    QTest::addRow("a design after the analysis") << QByteArray("A_EndForm") << Road::Analysis
                                                 << QByteArray("NextButton") << 2;
    QTest::addRow("another design") << QByteArray("D_EndForm") << Road::Design << QByteArray("NextButton")
                                    << 1;
    QTest::addRow("quit") << QByteArray("D_AirSup2Form") << Road::Design << QByteArray("QuitButton") << -1;
}

void DesignCheckTest::closesWhenTheRunIsLeft()
{
    QFETCH(QByteArray, screen);
    QFETCH(Road, road);
    QFETCH(QByteArray, button);
    QFETCH(int, choice);
    prepare(road, screen == "D_AirSup2Form" ? 3 : 1);
    WizardScreen* s = open(screen.constData());
    QPointer<DesignCheckWindow> w = checkFrom(s);
    QVERIFY(w);
    if (choice >= 0)
        s->radio("RadioGroup1")->setItemIndex(choice);
    press(s, button.constData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!designCheckWindow());
}

// The window lives on its own: the end screen left for the report dialog
// is destroyed while the window stays open.
void DesignCheckTest::keepsNoScreenAlive()
{
    design(1);
    WizardScreen* s = open("D_EndForm");
    QPointer<WizardScreen> end = s;
    DesignCheckWindow* w = checkFrom(s);
    QVERIFY(w);
    press(s, "NextButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen("D_Rep1Form"));
    QVERIFY(!end);
    QCOMPARE(designCheckWindow(), w);

    // Escape closes it, as it closes a dialog.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!designCheckWindow());
}

// The window's Help opens the topic on the checks, which the help file has.
void DesignCheckTest::helpOpensTheTopicOnTheChecks()
{
    predictedAnalysis();
    DesignCheckWindow* w = checkFrom(open("A_AirSup2Form"));
    QVERIFY(w);
    press(w, "HelpButton");
    QCOMPARE(helpTopics(), QList<int>{designCheckHelpTopic});
    QFile help(QStringLiteral(KORVAN_HELP_FILE));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(help.readAll().contains(QByteArray("<a name=\"") + QByteArray::number(designCheckHelpTopic) + "\">"));
}

void DesignCheckTest::reportPrintsTheFindingsOnASecondPage_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("include");
    QTest::addRow("analysis with the check") << Road::Analysis << true;
    QTest::addRow("analysis without") << Road::Analysis << false;
    QTest::addRow("design with the check") << Road::Design << true;
    QTest::addRow("design without") << Road::Design << false;
}

// "Include the design check", off at every opening: a second page under the
// report's head with every check that found something and the accuracy note.
void DesignCheckTest::reportPrintsTheFindingsOnASecondPage()
{
    QFETCH(Road, road);
    QFETCH(bool, include);
    prepare(road, 1);
    globalVar().TC = 30; // outside the Henry fits: every run has a finding
    const bool analysis = road == Road::Analysis;
    const char* dialogName = analysis ? "A_Rep1Form" : "D_Rep1Form";
    WizardScreen* end = open(analysis ? "A_EndForm" : "D_EndForm");
    press(end, "NextButton");
    QWidget* dialog = screen(dialogName);
    QVERIFY(dialog);
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("DesignCheckBox"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Include the &design check"));
    QVERIFY(!box->isChecked());
    box->setChecked(include);

    const QString pdf = m_dir.filePath(QString::fromLatin1(dialogName) + (include ? "-check.pdf" : ".pdf"));
    QVERIFY(printFromDialog(dialogName, pdf, QStringLiteral("Northbank")));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), include ? 2 : 1);
    QVERIFY(pages[0].contains(analysis ? QStringLiteral("ANALYSIS REPORT") : QStringLiteral("DESIGN REPORT")));
    QVERIFY(!pages[0].contains(QStringLiteral("Design check:")));
    if (!include)
        return;
    const QString page = pages[1].simplified();
    QVERIFY(page.contains(analysis ? QStringLiteral("ANALYSIS REPORT") : QStringLiteral("DESIGN REPORT")));
    QVERIFY(page.contains(QStringLiteral("Project: Northbank")));
    QVERIFY(page.contains(QStringLiteral("Design check:")));
    QVERIFY(page.contains(QStringLiteral("Outside the model Water temperature TC 30.0")));
    QVERIFY(page.contains(QStringLiteral("Range: saturator solubility within 5 % of published data")));
    // The note: the efficiency of the analysis, the depths of a fixed-efficiency design.
    QVERIFY(page.contains(analysis ? QStringLiteral("Note Saturator efficiency") : QStringLiteral("Note Packing depth")));
    // The beds are deeper than 1.0 m: the band is taken ±30 %.
    QVERIFY2(page.contains(QStringLiteral("for kL\u00b7aw \u00b130 %")), qPrintable(page));
    if (!analysis) {
        for (const char* c : {"Case 1: depth", "Case 2: depth", "Case 3: depth"})
            QVERIFY2(page.contains(QLatin1String(c)), c);
    }
}

void DesignCheckTest::aMeaningOfTwoLinesWrapsOnAPicture_data()
{
    QTest::addColumn<Road>("road");
    QTest::addRow("analysis") << Road::Analysis;
    QTest::addRow("design") << Road::Design;
}

// On a picture of 100 dots per inch, which rounds a line of 10 pt up, every
// meaning too long for one line of its box wraps onto its second line rather
// than printing condensed on one.
void DesignCheckTest::aMeaningOfTwoLinesWrapsOnAPicture()
{
    QFETCH(Road, road);
    prepare(road, 1);
    globalVar().TC = 30; // outside the Henry fits: every run has a finding
    const std::vector<Finding> findings = checkRun(globalVar(), road, CheckScope::WithPublished);
    const ReportSheet& report = road == Road::Analysis ? static_cast<const ReportSheet&>(*A_Rep2Form())
                                                       : static_cast<const ReportSheet&>(*D_Rep2Form());
    const DesignCheckPage page(report, findings);
    const QImage paper = pagePicture(page);
    const double px = 100 / 25.4;
    const QMarginsF margins = page.page().margins;
    const QFont font = ReportSheet::labelFont(LabelFont::Regular);
    const QFontMetricsF metrics(font, &paper);
    int wrapped = 0;
    for (int n = 1;; ++n) {
        const std::string name = "Meaning" + std::to_string(n);
        if (std::none_of(page.page().labels.begin(), page.page().labels.end(),
                         [&](const SheetLabel& l) { return name == l.name; }))
            break;
        const QRectF box = page.box(name);
        if (metrics.horizontalAdvance(page.caption(name)) <= box.width() * px)
            continue;
        ++wrapped;
        // Ink in the band of the second line, within the meaning's box.
        const int left = int((margins.left() + box.left()) * px), right = int((margins.left() + box.right()) * px);
        const int top = int((margins.top() + box.top()) * px + metrics.height() * 1.1);
        const int bottom = int((margins.top() + box.top()) * px + metrics.height() * 1.9);
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y)
            for (int x = left; x < right && !ink; ++x)
                ink = qGray(paper.pixel(x, y)) < 128;
        QVERIFY2(ink, name.c_str());
    }
    QVERIFY(wrapped > 0);
}

QTEST_MAIN(DesignCheckTest)
#include "tst_designcheck.moc"
