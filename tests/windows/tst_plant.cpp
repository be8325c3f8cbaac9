// The plant window opened from the screens that show a run's results,
// following the run as the wizard moves on, its inputs and units, and the
// report's page with the figures.  The runs are plant.py's (PlantCases.h),
// run as cases; the figures expected are reference/plant.py's
// (tests/core/reference), rounded to the four digits the window shows.
#include <QCheckBox>
#include <QChart>
#include <QLineSeries>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "A_Rep2.h"
#include "CaseFiles.h"
#include "CaseRun.h"
#include "CheckButton.h"
#include "DesignCheckWindow.h"
#include "ExploreButton.h"
#include "Explorer.h"
#include "ExplorerChartView.h"
#include "ExplorerWindow.h"
#include "PlantButton.h"
#include "PagePicture.h"
#include "PlantCases.h"
#include "PlantPage.h"
#include "PlantTable.h"
#include "PlantWindow.h"
#include "RadioGroup.h"
#include "Reports.h"
#include "RoadKit.h"
#include "RunPlant.h"
#include "RunState.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::Road)

namespace {

// Runs one of plant.py's runs on the program's record.  path: a design
// path, or null for the assumed analysis.
void runOf(const char* path)
{
    const CaseResult r = runCase(plantReferenceCase(path));
    QVERIFY2(r.ok(), qPrintable(r.message));
    globalVar() = r.record;
}

// Opens the window from a screen with its accelerator, Alt+L.
PlantWindow* plantFrom(WizardScreen* s)
{
    QTest::keyClick(s, Qt::Key_L, Qt::AltModifier);
    settle();
    return plantWindow();
}

// The text of a figure in a column of the table (0: the first case), or a
// null text where the table has no row of that title.
QString figure(const PlantWindow* w, const QString& title, int column)
{
    const QTableWidget* t = w->table();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == title) {
            const QTableWidgetItem* item = t->item(r, 2 + column);
            return item ? item->text() : QStringLiteral("");
        }
    return QString();
}

QString unitOf(const PlantWindow* w, const QString& title)
{
    const QTableWidget* t = w->table();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == title)
            return t->item(r, 1)->text();
    return QString();
}

void type(PlantWindow* w, PlantInputId id, const QString& text)
{
    QLineEdit* e = w->inputEdit(id);
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

// The letters of the accelerators of a screen's buttons, labels and items.
QStringList accelerators(const QWidget* s)
{
    QStringList texts;
    for (const QAbstractButton* b : s->findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QLabel* l : s->findChildren<QLabel*>())
        texts << l->text();
    QStringList letters;
    static const QRegularExpression mark(QStringLiteral("&([^&\\s])"));
    for (const QString& t : texts)
        for (const QRegularExpressionMatch& m : mark.globalMatch(t))
            letters << m.captured(1).toLower();
    return letters;
}

} // namespace

class PlantTest : public test::ScreenSuite {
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
    void badInputGetsItsMessageAndNoFigure_data();
    void badInputGetsItsMessageAndNoFigure();
    void typedInputsAreTheRunsAndGoWithItsCase();
    void designCheckFollowsTheSuspendedSolids();
    void explorerOnTheRunFollowsTheInputs();
    void unitsChoiceIsKept();
    void helpAndF1OpenTheTopicOnTheFigures();
    void fitsTheScreen();
    void reportPrintsTheFiguresOnAFurtherPage_data();
    void reportPrintsTheFiguresOnAFurtherPage();
    void aNoteOfTwoLinesWrapsOnAPicture();

private:
    QTemporaryDir m_dir;
};

void PlantTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpRoads();
    // The unit system the window keeps goes into settings of the test's own.
    QCoreApplication::setOrganizationName(QStringLiteral("KorvanPlantTest"));
    QCoreApplication::setApplicationName(QStringLiteral("korvan_plant_tests"));
}

void PlantTest::init()
{
    freshRecord();
    ScreenSuite::init();
    resetAnalysisSheet();
    resetDesignSheet();
    runPlantInputs(Road::Analysis).reset();
    runPlantInputs(Road::Design).reset();
    QSettings().remove(QLatin1String(PlantWindow::unitsKey));
}

void PlantTest::cleanup()
{
    if (PlantWindow* w = plantWindow())
        w->close();
    ScreenSuite::cleanup();
}

void PlantTest::opensBesideTheScreen_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<QByteArray>("path"); // empty: the assumed analysis
    QTest::addColumn<QStringList>("columns");
    // A figure's title, then its text in each column.
    QTest::addColumn<QList<QStringList>>("figures");
    const QStringList analysis{QStringLiteral("Analysis")};
    const QStringList cases{QStringLiteral("Case 1"), QStringLiteral("Case 2"), QStringLiteral("Case 3")};
    // The defaults: 70 %, no losses, 60 %, 40 um; no solids, no price.
    const QList<QStringList> assumedFigures{
        {"Recycle pump head", "51.08"},
        {"Pump energy per m3 of raw water", "19.84"},
        {"Air dissolved per litre of raw water", "8.508"},
        {"Compressor energy per m3 of raw water", "0.7696"},
        {"Bubble volume concentration", "6.257"}, // in mL/L: the row in ppm comes second
        {"Bubble number concentration", "186715"},
        // An analysis has no flow.
        {"Recycle flow", QString()},
        {"Compressor power", QString()},
        {"Air-to-solids ratio", QString()}};
    QTest::addRow("analysis result") << QByteArray("A_AirSup2Form") << QByteArray() << analysis << assumedFigures;
    QTest::addRow("analysis end") << QByteArray("A_EndForm") << QByteArray() << analysis << assumedFigures;
    // One common recycle, each case its own leaving air.
    const QList<QStringList> depthFigures{
        {"Recycle flow", "100.0", "100.0", "100.0"},
        {"Recycle pump shaft power", "19.84", "19.84", "19.84"},
        {"Air dissolved per litre of raw water", "8.732", "8.135", "7.747"},
        {"Free air to the saturator", "6.757", "6.295", "5.995"},
        {"Compressor energy per m3 of raw water", "0.7899", "0.7359", "0.7007"},
        {"Bubble number concentration", "192282", "177473", "167849"}};
    QTest::addRow("design at a fixed depth") << QByteArray("D_AirSup2Form") << QByteArray("RecZL") << cases
                                            << depthFigures;
    QTest::addRow("design end") << QByteArray("D_EndForm") << QByteArray("RecZL") << cases << depthFigures;
    // The recycle for the air requirement, common to the cases.
    QTest::addRow("design at a fixed efficiency")
        << QByteArray("D_AirSup1Form") << QByteArray("AirnsL") << cases
        << QList<QStringList>{{"Recycle ratio", "10.56", "10.56", "10.56"},
                              {"Air dissolved per litre of raw water", "8.981", "8.981", "8.981"},
                              {"Free air to the saturator", "6.950", "6.950", "6.950"},
                              {"Bubble volume concentration", "6.646", "6.646", "6.646"}};
}

// The button stands left of Check in the row of extra buttons, over no
// other control, with an accelerator of its own; it opens the window
// modeless beside the screen, one column per case, each figure with its
// unit; pressed again it brings the same window back.
void PlantTest::opensBesideTheScreen()
{
    QFETCH(QByteArray, screen);
    QFETCH(QByteArray, path);
    QFETCH(QStringList, columns);
    QFETCH(QList<QStringList>, figures);
    runOf(path.isEmpty() ? nullptr : path.constData());
    WizardScreen* s = open(screen.constData());
    QPushButton* plant = s->button("PlantButton");
    QCOMPARE(plant->geometry(), QRect(296, 296, 75, 25));
    QCOMPARE(plant->text(), QString::fromUtf8("P&lant\u2026"));
    QCOMPARE(s->button("CheckButton")->geometry(), QRect(376, 296, 75, 25));
    QCOMPARE(s->button("ExploreButton")->geometry(), QRect(456, 296, 75, 25));
    for (const QWidget* other : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != plant && other->isVisible())
            QVERIFY2(!other->geometry().intersects(plant->geometry()), qPrintable(other->objectName()));
    QCOMPARE(accelerators(s).count(QStringLiteral("l")), 1);
    QCOMPARE(plant->nextInFocusChain(), s->button("CheckButton"));

    PlantWindow* w = plantFrom(s);
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("PlantWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Plant figures"));
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QVERIFY(!w->parentWidget());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(visibleWindows({w}), QStringList{QString::fromLatin1(screen)});
    QCOMPARE(current(), s);

    // The defaults shown in the inputs.
    QCOMPARE(w->inputEdit(PlantInputId::PumpEfficiency)->text(), QStringLiteral("70"));
    QCOMPARE(w->inputEdit(PlantInputId::CompressorEfficiency)->text(), QStringLiteral("60"));
    QCOMPARE(w->inputEdit(PlantInputId::BubbleDiameter)->text(), QStringLiteral("40"));
    QCOMPARE(w->inputEdit(PlantInputId::PumpLosses)->text(), QStringLiteral("0"));
    QVERIFY(w->inputEdit(PlantInputId::SuspendedSolids)->text().isEmpty());

    QTableWidget* t = w->table();
    QCOMPARE(t->columnCount(), 2 + columns.size());
    for (int c = 0; c < int(columns.size()); ++c)
        QCOMPARE(t->horizontalHeaderItem(2 + c)->text(), columns[c]);
    for (const QStringList& f : figures)
        for (int c = 0; c < int(columns.size()); ++c)
            QCOMPARE(figure(w, f[0], c), f.size() > 1 + c ? f[1 + c] : f[1]);
    QCOMPARE(unitOf(w, QStringLiteral("Pump energy per m3 of raw water")), QStringLiteral("Wh/m3"));
    QCOMPARE(unitOf(w, QStringLiteral("Recycle pump head")), QStringLiteral("m"));
    // No air-to-solids ratio without the solids, and the note says so.
    auto* notes = w->findChild<QLabel*>(QStringLiteral("NotesLabel"));
    QVERIFY(notes->text().contains(QStringLiteral("No air-to-solids ratio without the raw water's suspended solids")));
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);

    QCOMPARE(plantFrom(s), w);
    QCOMPARE(visibleWindows({w}), QStringList{QString::fromLatin1(screen)});
    press(s, "HelpButton");
    QCOMPARE(helpTopics().size(), 1);
}

// Next from a result screen to the end screen, with the record changed on
// the way: the window stays and shows the run as it is now, with the
// inputs the engineer had typed.
void PlantTest::refreshesAsTheRunMovesOn()
{
    runOf(nullptr);
    WizardScreen* s = open("A_AirSup2Form");
    PlantWindow* w = plantFrom(s);
    QVERIFY(w);
    type(w, PlantInputId::PumpLosses, QStringLiteral("100"));
    // The head of 600 kPa: 6/5 of that of 500 kPa.
    QCOMPARE(figure(w, QStringLiteral("Recycle pump head"), 0), QStringLiteral("61.29"));
    globalVar().Psg = 700;
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_EndForm"));
    QCOMPARE(plantWindow(), w);
    QCOMPARE(figure(w, QStringLiteral("Recycle pump head"), 0), QStringLiteral("81.73"));
    press(s, "NextButton");
    QVERIFY(screen("A_Rep1Form"));
    QCOMPARE(plantWindow(), w);
    QVERIFY(w->isVisible());
}

void PlantTest::closesWhenTheRunIsLeft_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("choice"); // the end screen's item for Next, or -1
    QTest::addRow("back into the analysis") << QByteArray("A_AirSup2Form") << QByteArray() << QByteArray("BackButton")
                                            << -1;
    QTest::addRow("back into the design") << QByteArray("D_AirSup2Form") << QByteArray("RecZL")
                                          << QByteArray("BackButton") << -1;
    QTest::addRow("another analysis") << QByteArray("A_EndForm") << QByteArray() << QByteArray("NextButton") << 1;
    QTest::addRow("another design") << QByteArray("D_EndForm") << QByteArray("RecZL") << QByteArray("NextButton")
                                    << 1;
    QTest::addRow("quit") << QByteArray("D_AirSup1Form") << QByteArray("AirnsL") << QByteArray("QuitButton") << -1;
}

void PlantTest::closesWhenTheRunIsLeft()
{
    QFETCH(QByteArray, screen);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, button);
    QFETCH(int, choice);
    runOf(path.isEmpty() ? nullptr : path.constData());
    WizardScreen* s = open(screen.constData());
    QPointer<PlantWindow> w = plantFrom(s);
    QVERIFY(w);
    if (choice >= 0)
        s->radio("RadioGroup1")->setItemIndex(choice);
    press(s, button.constData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!plantWindow());
}

void PlantTest::badInputGetsItsMessageAndNoFigure_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const auto message = [](PlantInputId id) { return QString::fromUtf8(plantInput(id).message); };
    QTest::addRow("pump efficiency 0") << int(PlantInputId::PumpEfficiency) << "0"
                                       << message(PlantInputId::PumpEfficiency);
    QTest::addRow("pump efficiency over 100 per cent") << int(PlantInputId::PumpEfficiency) << "100.5"
                                                << message(PlantInputId::PumpEfficiency);
    QTest::addRow("compressor efficiency over 100 per cent") << int(PlantInputId::CompressorEfficiency) << "120"
                                                      << message(PlantInputId::CompressorEfficiency);
    QTest::addRow("negative losses") << int(PlantInputId::PumpLosses) << "-5" << message(PlantInputId::PumpLosses);
    QTest::addRow("no number") << int(PlantInputId::BubbleDiameter) << "40um"
                               << QStringLiteral("Bubble diameter: \"40um\" is not a number");
    QTest::addRow("beyond a double") << int(PlantInputId::SuspendedSolids) << "1e999"
                                     << QStringLiteral("Suspended solids of the raw water must be a finite number no "
                                                       "larger than 1e308 mg/L");
    // An efficiency beyond a double leaves its own 100 %.
    QTest::addRow("efficiency beyond a double") << int(PlantInputId::PumpEfficiency) << "1e999"
                                                << message(PlantInputId::PumpEfficiency);
}

// A bad input shows its message and empties the table; the run keeps the
// last good inputs, and putting the input right brings the figures back.
void PlantTest::badInputGetsItsMessageAndNoFigure()
{
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    runOf(nullptr);
    PlantWindow* w = plantFrom(open("A_AirSup2Form"));
    QVERIFY(w);
    type(w, PlantInputId::SuspendedSolids, QStringLiteral("250"));
    QCOMPARE(figure(w, QStringLiteral("Air-to-solids ratio"), 0), QStringLiteral("0.03013"));
    QVERIFY(runPlantInputs(Road::Analysis));
    const auto id = static_cast<PlantInputId>(input);
    const QString before = w->inputEdit(id)->text();
    type(w, id, text);
    auto* messages = w->findChild<QLabel*>(QStringLiteral("MessageLabel"));
    QVERIFY(messages->isVisible());
    QVERIFY2(messages->text().startsWith(message + QLatin1Char('\n')), qPrintable(messages->text()));
    QCOMPARE(w->table()->rowCount(), 0);
    // The run never takes a refused input: it keeps the last good ones.
    QVERIFY(runPlantInputs(Road::Analysis));
    QVERIFY(checkPlantInputs(*runPlantInputs(Road::Analysis)).empty());

    type(w, id, before);
    QVERIFY(!messages->isVisible());
    QCOMPARE(figure(w, QStringLiteral("Pump energy per m3 of raw water"), 0), QStringLiteral("19.84"));
}

// Inputs typed into the window are the run's: a case saved from it carries
// them, one opened gives the window its own, and one without them leaves
// the defaults.  plant.py's "AirnsL" inputs: 75 %, 50 kPa, 55 %, 60 um,
// 150 mg/L and 0.2 per kWh.
void PlantTest::typedInputsAreTheRunsAndGoWithItsCase()
{
    runOf("AirnsL");
    PlantWindow* w = plantFrom(open("D_AirSup1Form"));
    QVERIFY(w);
    const struct {
        PlantInputId id;
        const char* text;
    } typed[] = {{PlantInputId::PumpEfficiency, "75"},       {PlantInputId::PumpLosses, "50"},
                 {PlantInputId::CompressorEfficiency, "55"}, {PlantInputId::BubbleDiameter, "60"},
                 {PlantInputId::SuspendedSolids, "150"},     {PlantInputId::ElectricityPrice, "0.2"}};
    for (const auto& t : typed)
        type(w, t.id, QString::fromLatin1(t.text));
    const PlantInputs expected{75, 50, 55, 60, 150, 0.2};
    QCOMPARE(runPlantInputs(Road::Design), std::optional<PlantInputs>(expected));
    const QList<QStringList> figures{{"Recycle pump head", "56.19"},
                                     {"Recycle pump shaft power", "21.50"},
                                     {"Compressor power", "0.8862"},
                                     {"Bubble number concentration", "58760"},
                                     {"Air-to-solids ratio", "0.05333"},
                                     {"Energy cost per m3 of raw water", "0.004478"},
                                     {"Energy cost per year", "39225"}};
    for (const QStringList& f : figures)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(figure(w, f[0], c), f[1]);

    Case saved = caseOfRun(Road::Design);
    QCOMPARE(saved.plant, std::optional<PlantInputs>(expected));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again: a case without plant inputs leaves none; one with them
    // sets them.
    startCase(saved);
    QCOMPARE(runPlantInputs(Road::Design), std::optional<PlantInputs>(expected));
    saved.plant.reset();
    startCase(saved);
    QVERIFY(!runPlantInputs(Road::Design));
    saved.plant = PlantInputs{};
    saved.plant->suspendedSolids_mg_L = 400;
    startCase(saved);
    runOf("AirnsL");
    w = plantFrom(open("D_AirSup1Form"));
    QCOMPARE(w->inputEdit(PlantInputId::SuspendedSolids)->text(), QStringLiteral("400"));
    QCOMPARE(figure(w, QStringLiteral("Air-to-solids ratio"), 0), QStringLiteral("0.02000"));
}

// The open design check of the run reads the suspended solids as they are
// typed: the air-to-solids ratio is checked once they are given, and
// a bad value leaves the check as it was.
void PlantTest::designCheckFollowsTheSuspendedSolids()
{
    runOf("AirnsL");
    WizardScreen* s = open("D_AirSup1Form");
    PlantWindow* w = plantFrom(s);
    QVERIFY(w);
    s->findChild<QPushButton*>(QStringLiteral("CheckButton"))->click();
    settle();
    DesignCheckWindow* check = designCheckWindow();
    QVERIFY(check);
    const auto rowsOf = [check](const QString& quantity) {
        int n = 0;
        for (int row = 0; row < check->table()->rowCount(); ++row)
            n += check->table()->item(row, 1)->text().contains(quantity, Qt::CaseInsensitive);
        return n;
    };
    const QString ratio = QStringLiteral("air-to-solids");
    QCOMPARE(rowsOf(ratio), 0);
    // The path's one air requirement, 8 mg/L, over 2000 mg/L of solids:
    // 0.004, below 0.009.
    type(w, PlantInputId::SuspendedSolids, QStringLiteral("2000"));
    QCOMPARE(rowsOf(ratio), 1);
    type(w, PlantInputId::SuspendedSolids, QStringLiteral("-1"));
    QCOMPARE(rowsOf(ratio), 1);
    // 8 over 100: 0.08, within practice.
    type(w, PlantInputId::SuspendedSolids, QStringLiteral("100"));
    QCOMPARE(rowsOf(ratio), 0);
    check->close();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The explorer on the run takes the inputs as they are typed and draws the
// plant figures again: halving the pump's efficiency doubles its energy
// (the shaft power is the hydraulic power over the efficiency); a bad value
// leaves the curves as they were, and the other road's inputs are not its.
void PlantTest::explorerOnTheRunFollowsTheInputs()
{
    runState(Road::Design).start(plantReferenceCase("AirnsL"));
    runOf("AirnsL");
    PlantWindow* w = plantFrom(open("D_AirSup1Form"));
    QVERIFY(w);
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
    ExplorerWindow* explorer = openExplorer(Road::Design);
    QVERIFY(explorer);
    explorer->sweep(QStringLiteral("raw_water_flow_m3_h"), 500, 1500, 2, plantPlotId(PlantFigureId::PumpEnergy));
    QCOMPARE(explorer->points().size(), std::size_t(3));
    const double before = explorer->points()[1].values[0];
    QVERIFY(std::isfinite(before) && before > 0);
    const auto drawn = [explorer] {
        for (QAbstractSeries* series : explorer->chartView()->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series); line && line->name() == QLatin1String("Case 1"))
                return line->count() == 3 ? line->at(1).y() : -1.0;
        return -1.0;
    };
    QVERIFY(near(drawn(), before));
    type(w, PlantInputId::PumpEfficiency, QStringLiteral("35"));
    QVERIFY(near(explorer->points()[1].values[0], 2 * before));
    QVERIFY(near(drawn(), 2 * before));
    QCOMPARE(explorer->run().plant->pumpEfficiencyPct, std::optional<double>(35));
    type(w, PlantInputId::PumpEfficiency, QStringLiteral("0"));
    QVERIFY(near(explorer->points()[1].values[0], 2 * before));
    PlantInputs analysis;
    analysis.pumpEfficiencyPct = 70;
    explorer->takePlantInputs(Road::Analysis, analysis);
    QVERIFY(near(explorer->points()[1].values[0], 2 * before));
    explorer->close();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// US customary units, chosen in the window, are kept for the next window;
// the losses, the one input whose unit converts, follow them.
void PlantTest::unitsChoiceIsKept()
{
    runOf(nullptr);
    WizardScreen* s = open("A_AirSup2Form");
    PlantWindow* w = plantFrom(s);
    QVERIFY(w);
    auto* units = w->findChild<QComboBox*>(QStringLiteral("UnitsChoice"));
    QCOMPARE(units->currentText(), QStringLiteral("SI"));
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(units->currentText(), QStringLiteral("US customary"));
    QCOMPARE(QSettings().value(QLatin1String(PlantWindow::unitsKey)).toString(), QStringLiteral("us"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));
    w = plantFrom(s);
    QVERIFY(w);
    QCOMPARE(w->model().units(), UnitSystem::USCustomary);
    // 51.08 m in ft, 19.84 Wh/m3 in kWh per million US gallons (1000 x
    // 3.785411784 L per m3 over 1000).
    QCOMPARE(unitOf(w, QStringLiteral("Recycle pump head")), QStringLiteral("ft"));
    QCOMPARE(figure(w, QStringLiteral("Recycle pump head"), 0), QStringLiteral("167.6"));
    QCOMPARE(unitOf(w, QStringLiteral("Pump energy per Mgal of raw water")), QStringLiteral("kWh/Mgal"));
    QCOMPARE(figure(w, QStringLiteral("Pump energy per Mgal of raw water"), 0), QStringLiteral("75.11"));
    // The losses are typed in psi; the run keeps them in kPa.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("PumpLossesKPaLabel"))->buddy(),
             w->inputEdit(PlantInputId::PumpLosses));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("PumpLossesKPaUnit"))->text(), QStringLiteral("psi"));
    type(w, PlantInputId::PumpLosses, QStringLiteral("10"));
    QCOMPARE(*runPlantInputs(Road::Analysis)->pumpLosses_kPa, 68.94757293168361);
    w->setUnits(UnitSystem::SI);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("PumpLossesKPaUnit"))->text(), QStringLiteral("kPa"));
    QCOMPARE(w->inputEdit(PlantInputId::PumpLosses)->text(), QStringLiteral("68.9476"));
    QCOMPARE(QSettings().value(QLatin1String(PlantWindow::unitsKey)).toString(), QStringLiteral("si"));
}

// Help and F1 open the topic on the figures, which the help file has.
void PlantTest::helpAndF1OpenTheTopicOnTheFigures()
{
    runOf(nullptr);
    PlantWindow* w = plantFrom(open("A_AirSup2Form"));
    QVERIFY(w);
    press(w, "HelpButton");
    QCOMPARE(helpTopics(), QList<int>{plantHelpTopic});
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->inputEdit(PlantInputId::PumpEfficiency), Qt::Key_F1);
    QCOMPARE(helpTopics(), (QList<int>{plantHelpTopic, plantHelpTopic}));
    QCOMPARE(plantHelpTopic, 470);
    // Escape closes it, as it closes a dialog.
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!plantWindow());
}

// The window opens whole on a 1280 x 720 screen (and on 2560 x 1440 at
// scale 2), a panel and the title bar aside, with every column of a design
// in view.
void PlantTest::fitsTheScreen()
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    if (room.width() < 1280 || room.height() < 720)
        QSKIP("The screen is smaller than 1280 x 720");
    runOf("RecZL");
    PlantWindow* w = plantFrom(open("D_AirSup2Form"));
    QVERIFY(w);
    w->setUnits(UnitSystem::USCustomary);
    settle();
    const QSize least = QSize(1280, 720) - QSize(24, 64);
    QVERIFY2(w->width() <= least.width() && w->height() <= least.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())));
    QTableWidget* t = w->table();
    const int last = t->columnCount() - 1;
    QVERIFY(t->columnViewportPosition(last) + t->columnWidth(last) <= t->viewport()->width());
    w->setUnits(UnitSystem::SI);
}

void PlantTest::reportPrintsTheFiguresOnAFurtherPage_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("plant");
    QTest::addRow("analysis with the figures") << Road::Analysis << false << true;
    QTest::addRow("analysis with the check and the figures") << Road::Analysis << true << true;
    QTest::addRow("design with the figures") << Road::Design << false << true;
    QTest::addRow("design with the check and the figures") << Road::Design << true << true;
    QTest::addRow("design without") << Road::Design << false << false;
}

// "Include the plant figures", off at every opening and after the design
// check in the tab order: a further page under the report's head with the
// figures per case in SI units, whatever the window shows, and the inputs
// they were worked out from.
void PlantTest::reportPrintsTheFiguresOnAFurtherPage()
{
    QFETCH(Road, road);
    QFETCH(bool, check);
    QFETCH(bool, plant);
    const bool analysis = road == Road::Analysis;
    runOf(analysis ? nullptr : "RecZL");
    QSettings().setValue(QLatin1String(PlantWindow::unitsKey), QStringLiteral("us"));
    PlantInputs given;
    given.suspendedSolids_mg_L = 250;
    runPlantInputs(road) = given;
    const char* dialogName = analysis ? "A_Rep1Form" : "D_Rep1Form";
    press(open(analysis ? "A_EndForm" : "D_EndForm"), "NextButton");
    QWidget* dialog = screen(dialogName);
    QVERIFY(dialog);
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("PlantFiguresBox"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Include the plant &figures"));
    QVERIFY(!box->isChecked());
    QCOMPARE(accelerators(dialog).count(QStringLiteral("f")), 1);
    auto* checkBox = dialog->findChild<QCheckBox*>(QStringLiteral("DesignCheckBox"));
    QCOMPARE(checkBox->nextInFocusChain(), box);
    QVERIFY(!checkBox->geometry().intersects(box->geometry()));
    checkBox->setChecked(check);
    box->setChecked(plant);

    const QString pdf = m_dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(dialogName).arg(check).arg(plant));
    QVERIFY(printFromDialog(dialogName, pdf, QStringLiteral("Northbank")));
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1 + int(check) + int(plant));
    QVERIFY(!pages[0].contains(QStringLiteral("Plant figures:")));
    if (check)
        QVERIFY(pages[1].contains(QStringLiteral("Design check:")));
    if (!plant)
        return;
    const QString page = pages.last().simplified();
    QVERIFY(page.contains(analysis ? QStringLiteral("ANALYSIS REPORT") : QStringLiteral("DESIGN REPORT")));
    QVERIFY(page.contains(QStringLiteral("Project: Northbank")));
    QVERIFY(page.contains(QStringLiteral("Plant figures:")));
    QVERIFY(!page.contains(QStringLiteral("Design check:")));
    // The inputs used, the defaults named as such.
    QVERIFY2(page.contains(QStringLiteral("Recycle pump efficiency 70 % (default)")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("Suspended solids of the raw water 250 mg/L")));
    QVERIFY(page.contains(QStringLiteral("Electricity price not given")));
    QVERIFY(page.contains(QStringLiteral("Hendricks 2011, Table 8.4")));
    if (analysis) {
        QVERIFY(page.contains(QStringLiteral("Figure Unit Analysis")));
        QVERIFY2(page.contains(QStringLiteral("Pump energy per m3 of raw water Wh/m3 19.84")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Air-to-solids ratio 0.03013")));
        QVERIFY(page.contains(QStringLiteral("An analysis has no raw water flow")));
        QVERIFY(!page.contains(QStringLiteral("Recycle flow")));
    } else {
        QVERIFY(page.contains(QStringLiteral("Figure Unit Case 1 Case 2 Case 3")));
        QVERIFY2(page.contains(QStringLiteral("Air dissolved per litre of raw water mg/L 8.732 8.135 7.747")),
                 qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Recycle flow m3/h 100.0 100.0 100.0")));
    }
    QVERIFY(page.contains(QStringLiteral("No energy cost without an electricity price")));
    QVERIFY(!page.contains(QStringLiteral("kWh/Mgal")));
}

// The analysis's note takes two lines of the page: on a picture of 100 dots
// per inch, which rounds a line of 10 pt up, it wraps onto its second line
// rather than printing condensed on one.
void PlantTest::aNoteOfTwoLinesWrapsOnAPicture()
{
    runOf(nullptr);
    ReportSheet* report = A_Rep2Form();
    const PlantPage page(*report, plantTable(globalVar(), Road::Analysis, PlantInputs{}, UnitSystem::SI), PlantInputs{});
    const QImage paper = pagePicture(page);
    const double px = 100 / 25.4;
    const QRectF box = page.box("Note1");
    const QMarginsF margins = page.page().margins;
    const double lineHeight = QFontMetricsF(ReportSheet::labelFont(LabelFont::Regular), &paper).height();
    // Ink in the band of the second line, within the note's box.
    const int left = int((margins.left() + box.left()) * px), right = int((margins.left() + box.right()) * px);
    const int top = int((margins.top() + box.top()) * px + lineHeight * 1.1);
    const int bottom = int((margins.top() + box.top()) * px + lineHeight * 1.9);
    bool ink = false;
    for (int y = top; y <= bottom && !ink; ++y)
        for (int x = left; x < right && !ink; ++x)
            ink = qGray(paper.pixel(x, y)) < 128;
    QVERIFY(ink);
    report->resetToStart();
}

QTEST_MAIN(PlantTest)
#include "tst_plant.moc"
