// The explorer: its sweeps against the reference model point by point, its
// table against the command line's sweep, the temperature envelope's worst
// case, the site calibration, gaps where a point does not run, the window
// opened from the screens that show a run's results, its read-out, its
// exports and the screen it fits on.
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "CaseFile.h"
#include "Csv.h"
#include "ExploreButton.h"
#include "Help.h"
#include "Explorer.h"
#include "ExplorerChartView.h"
#include "ExplorerWindow.h"
#include "RoadKit.h"
#include "Screens.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::Road)
Q_DECLARE_METATYPE(korvan::PlotId)

namespace {

void setAll(Case& c, std::initializer_list<std::pair<const char*, double>> values)
{
    for (const auto& [key, value] : values)
        c.set(QString::fromLatin1(key), CaseValue::fromNumber(value));
}

// The conditions of the reference model's runs: 20 oC, 101.3 kPa, 500 kPa
// gauge, recycle and raw water at 90 % oxygen saturation.
void conditions(Case& c)
{
    setAll(c, {{"temperature_C", 20},
               {"atmospheric_pressure_kPa", 101.3},
               {"saturator_pressure_kPa", 500},
               {"recycle_oxygen_saturation_pct", 90},
               {"raw_water_oxygen_saturation_pct", 90}});
}

// A design on loadings 10, 20, 30 kg/(m2 s): 1000 m3/h on 2 saturators, 10 %
// recycle, packing a 100 m2/m3, dp 25 mm, sigc 0.033; 1500 mm deep (RecZL)
// or 80 % efficient (RecnsL).
Case design(PathCode path)
{
    Case c;
    c.road = Road::Design;
    c.path = path;
    conditions(c);
    setAll(c, {{"raw_water_flow_m3_h", 1000},
               {"recycle_ratio_pct", 10},
               {"saturators", 2},
               {"specific_area_m2_m3", 100},
               {"nominal_packing_size_mm", 25},
               {"critical_surface_tension_kg_s2", 0.033}});
    if (path == PathCode::RecZL)
        setAll(c, {{"packing_depth_mm", 1500}});
    else
        setAll(c, {{"efficiency_pct", 80}});
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 0, CaseValue::fromNumber(10));
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 1, CaseValue::fromNumber(20));
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 2, CaseValue::fromNumber(30));
    return c;
}

// A measured analysis at the same conditions: 10 % recycle, 60 mL/L of
// precipitated air, 12 mg/L of dissolved oxygen.
Case measured(double temperature = 20)
{
    Case c;
    c.road = Road::Analysis;
    c.method = AnalysisMethod::Measured;
    conditions(c);
    setAll(c, {{"temperature_C", temperature},
               {"recycle_ratio_pct", 10},
               {"precipitated_air_mL_L", 60},
               {"dissolved_oxygen_mg_L", 12}});
    return c;
}

// The saturator the measurement was taken on: 5 m3/h through 0.5 m, 1500 mm
// of packing a 100 m2/m3, dp 25 mm, sigc 0.033.
std::vector<CaseEntry> packing()
{
    return {{QStringLiteral("flow_per_saturator_m3_h"), {CaseValue::fromNumber(5)}},
            {QStringLiteral("saturator_diameter_m"), {CaseValue::fromNumber(0.5)}},
            {QStringLiteral("packing_depth_mm"), {CaseValue::fromNumber(1500)}},
            {QStringLiteral("specific_area_m2_m3"), {CaseValue::fromNumber(100)}},
            {QStringLiteral("nominal_packing_size_mm"), {CaseValue::fromNumber(25)}},
            {QStringLiteral("critical_surface_tension_kg_s2"), {CaseValue::fromNumber(0.033)}}};
}

bool near(double a, double b) { return std::fabs(a - b) <= 1e-11 * std::fabs(b); }

// The table's rows by column name.
QList<QHash<QString, QString>> tableRows(const QByteArray& text)
{
    QList<QHash<QString, QString>> rows;
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer);
    csv::Record header, record;
    if (reader.next(header) != csv::Reader::Status::Record)
        return rows;
    while (reader.next(record) == csv::Reader::Status::Record) {
        QHash<QString, QString> row;
        for (std::size_t k = 0; k < header.size() && k < record.size(); ++k)
            row[QString::fromUtf8(header[k].data(), qsizetype(header[k].size()))] =
                QString::fromUtf8(record[k].data(), qsizetype(record[k].size()));
        rows << row;
    }
    return rows;
}

} // namespace

class ExplorerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sweepFollowsTheReferenceModel();
    void sweepOfTheCaseLoadingsFollowsTheReferenceModel();
    void tableIsTheCommandLinesSweep();
    void envelopeMarksTheWorstCase_data();
    void envelopeMarksTheWorstCase();
    void pointsThatDoNotRunAreGaps();
    void calibration_data();
    void calibration();
    void calibratedCurvesBesideTheModels();
    void opensFromTheResultScreens_data();
    void opensFromTheResultScreens();
    void writesPicturesAndPrints();
    void overflowingRangeDrawsOnlyNumbers();
    void fullDiskGivesTheSystemsReason();
    void readoutShowsEveryValueAndTheFindings();
    void widthDoesNotFollowTheReadout();
    void fitsTheScreen();
    void arrowKeysMoveTheReadoutCursor();
    void zoomsAndResets();
    void filesStartInTheLastFolderWithANameFromTheRun();

private:
    QTemporaryDir m_dir;
};

void ExplorerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpRoads();
    // The folder the explorer keeps goes into settings of the test's own.
    QCoreApplication::setOrganizationName(QStringLiteral("KorvanExplorerTest"));
    QCoreApplication::setApplicationName(QStringLiteral("korvan_explorer_tests"));
}

void ExplorerTest::init()
{
    freshRecord();
    clearRecords();
    explorerFileDialog() = [](QWidget*, const QString&, const QString&, bool, const QString&) {
        return QString();
    };
    QSettings().remove(QLatin1String(explorerFolderKey));
}

void ExplorerTest::cleanup()
{
    if (ExplorerWindow* w = openExplorerWindow())
        w->close();
    closeAllScreens();
    settle();
    const QStringList leaked = leakedWindows();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
}

// RecZL over 10 to 30 oC: each case's efficiency and air supplied, as the
// reference model has them, and the table's columns hold the same.
void ExplorerTest::sweepFollowsTheReferenceModel()
{
    struct Row {
        double T;
        double ns[3], asup[3];
    };
    const Row reference[] = {
        {10, {6.92237884659693329E-1, 6.29382797557257937E-1, 5.91114994777054958E-1},
         {7.62668497300774607E+0, 6.82516510097571368E+0, 6.33717907150210393E+0}},
        {15, {7.62291812104786288E-1, 7.01630869277057464E-1, 6.63533591603395998E-1},
         {7.77374493653980843E+0, 7.06933487353737964E+0, 6.62693974224941356E+0}},
        {20, {8.21116107846408601E-1, 7.64943248498390188E-1, 7.28436604560194424E-1},
         {7.75665473779977852E+0, 7.15926850474724145E+0, 6.77102822720476779E+0}},
        {25, {8.68506061160005263E-1, 8.18395046909492800E-1, 7.84598721490250450E-1},
         {7.61211942038388545E+0, 7.12162933117658393E+0, 6.79082854979759498E+0}},
        {30, {9.06147703277666444E-1, 8.63085651160025861E-1, 8.32840440182504248E-1},
         {7.38469383786532406E+0, 6.99505673118545203E+0, 6.72138987332160716E+0}},
    };
    ExplorerWindow w(design(PathCode::RecZL));
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    QCOMPARE(w.points().size(), std::size_t(5));
    const QList<QHash<QString, QString>> rows = tableRows(w.csv());
    QCOMPARE(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const ExplorePoint& p = w.points()[std::size_t(i)];
        QCOMPARE(p.x, reference[i].T);
        QVERIFY(p.ran());
        QCOMPARE(rows[i].value(QStringLiteral("status")), QStringLiteral("ok"));
        QCOMPARE(rows[i].value(QStringLiteral("temperature_C")).toDouble(), reference[i].T);
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(near(p.values[std::size_t(c)], reference[i].ns[c] * 100),
                     qPrintable(QStringLiteral("%1 oC case %2").arg(reference[i].T).arg(c + 1)));
            const QString n = QString::number(c + 1);
            QVERIFY(near(rows[i].value(QStringLiteral("ns") + n).toDouble(), reference[i].ns[c]));
            QVERIFY(near(rows[i].value(QStringLiteral("asup") + n).toDouble(), reference[i].asup[c]));
        }
    }
}

// A three-case input takes the step's value in all three cases: RecnsL's
// depths over the loading.
void ExplorerTest::sweepOfTheCaseLoadingsFollowsTheReferenceModel()
{
    const double depth[][2] = {{10, 1.40752976569550446E+3},
                               {20, 1.67376303171867037E+3},
                               {30, 1.85958429294823154E+3}};
    ExplorerWindow w(design(PathCode::RecnsL));
    w.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), 10, 30, 2, PlotId::PackingDepth);
    QCOMPARE(w.points().size(), std::size_t(3));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            QVERIFY(near(w.points()[std::size_t(i)].values[std::size_t(c)], depth[i][1]));
}

// The explorer's table is byte for byte what `korvan sweep` writes for the
// same case and range.
void ExplorerTest::tableIsTheCommandLinesSweep()
{
    const Case c = design(PathCode::RecZL);
    const QString casePath = m_dir.filePath(QStringLiteral("reczl.korvan.json"));
    const QString out = m_dir.filePath(QStringLiteral("sweep.csv"));
    QCOMPARE(saveCaseFile(c, casePath), QString());
    QProcess korvan;
    korvan.start(QStringLiteral(KORVAN_CLI),
                 {QStringLiteral("sweep"), casePath, QStringLiteral("--vary"),
                  QStringLiteral("saturator_pressure_kPa=300:600:6"), QStringLiteral("-o"), out});
    QVERIFY(korvan.waitForFinished(60000));
    QCOMPARE(korvan.exitCode(), 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));

    // As the engineer has it: read from the file.
    const CaseReading reading = readCaseFile(casePath);
    QVERIFY2(reading.ok(), qPrintable(reading.message));
    ExplorerWindow w(*reading.value);
    w.sweep(QStringLiteral("saturator_pressure_kPa"), 300, 600, 6, PlotId::AirSupplied);
    QCOMPARE(w.csv(), file.readAll());
}

void ExplorerTest::envelopeMarksTheWorstCase_data()
{
    QTest::addColumn<PlotId>("plot");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("value");
    // From the reference sweep above: over 10 to 30 oC the least efficiency
    // and the least air supplied are those of case 3 at 10 oC.
    QTest::addRow("least efficiency") << PlotId::Efficiency << 10.0 << 2 << 59.1114994777054958;
    QTest::addRow("least air supplied") << PlotId::AirSupplied << 10.0 << 2 << 6.33717907150210393;
}

void ExplorerTest::envelopeMarksTheWorstCase()
{
    QFETCH(PlotId, plot);
    QFETCH(double, temperature);
    QFETCH(int, curve);
    QFETCH(double, value);
    ExplorerWindow w(design(PathCode::RecZL));
    const std::optional<WorstPoint> worst = w.envelope(10, 30, 4, plot);
    QVERIFY(worst);
    QCOMPARE(w.points()[worst->point].x, temperature);
    QCOMPARE(worst->curve, curve);
    QVERIFY(near(worst->value, value));
    // Both the bed's worst and the air's are named.
    QVERIFY2(w.notes().contains(QStringLiteral("saturator efficiency 59.11 % (Case 3 at 10 oC)")),
             qPrintable(w.notes()));
    QVERIFY2(w.notes().contains(QStringLiteral("excess air supplied 6.34 mg/L (Case 3 at 10 oC)")),
             qPrintable(w.notes()));
}

// Loadings of 0 and below are refused as the screens refuse them: those
// points are gaps with a note, never zeros.
void ExplorerTest::pointsThatDoNotRunAreGaps()
{
    ExplorerWindow w(design(PathCode::RecnsL));
    w.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), -10, 30, 4, PlotId::PackingDepth);
    const std::vector<ExplorePoint>& points = w.points();
    QCOMPARE(points.size(), std::size_t(5));
    QVERIFY(!points[0].ran());
    QVERIFY(!points[1].ran()); // 0
    QCOMPARE(points[0].status, CaseStatus::Refused);
    for (std::size_t i = 2; i < 5; ++i)
        QVERIFY(points[i].ran());
    QVERIFY(w.notes().contains(QStringLiteral("2 points did not run")));
    // No curve has a point at a refused loading.
    for (QAbstractSeries* s : w.chartView()->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : line->points())
                QVERIFY(p.x() > 0 || line->name().startsWith(QLatin1String("Outside")));
}

void ExplorerTest::calibration_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<bool>("withPacking");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("why");
    QTest::addRow("typical") << 20.0 << true << true << 8.50675349129678407E-1 << QString();
    QTest::addRow("no packing") << 20.0 << false << false << 0.0
                                << QStringLiteral("The prediction of the measured saturator");
    // Above some 64 oC the viscosity fit is no longer positive: the
    // prediction faults.
    QTest::addRow("prediction faults") << 70.0 << true << false << 0.0
                                       << QStringLiteral("did not run to the end");
}

void ExplorerTest::calibration()
{
    QFETCH(double, temperature);
    QFETCH(bool, withPacking);
    QFETCH(bool, ok);
    QFETCH(double, factor);
    QFETCH(QString, why);
    ExplorerWindow w(measured(temperature), QStringLiteral("site test"));
    QString reason;
    const std::optional<SiteCalibration> c =
        w.calibrate(withPacking ? packing() : std::vector<CaseEntry>{}, &reason);
    QCOMPARE(bool(c), ok);
    if (ok) {
        QVERIFY2(near(c->factor, factor), qPrintable(QString::number(c->factor, 'g', 17)));
        QCOMPARE(c->source, QStringLiteral("site test"));
        QCOMPARE(c->date, QDate::currentDate().toString(Qt::ISODate));
        // Its band from the readings, 60 ± 2 mL/L and 12 ± 0.2 mg/L (reference.py,
        // explorer_sweep), and the conditions it was measured under.
        QVERIFY2(near(c->factorLow, 7.78289553284754318E-1), qPrintable(QString::number(c->factorLow, 'g', 17)));
        QVERIFY2(near(c->factorHigh, 9.34395908497929409E-1), qPrintable(QString::number(c->factorHigh, 'g', 17)));
        QVERIFY(c->band.contains(QStringLiteral("2 mL/L")));
        QVERIFY(c->conditions);
        QCOMPARE(c->conditions->a, 100.0);
        QCOMPARE(c->conditions->dp, 0.025);
        QCOMPARE(c->conditions->sigc, 0.033);
        QCOMPARE(c->conditions->TC, 20.0);
        QCOMPARE(c->conditions->z, 1.5);
        QVERIFY(near(c->conditions->L, 7.06073348062445349));
        // Kept with the case file and read back the same.
        const auto back = SiteCalibration::fromJson(c->toJson(), nullptr);
        QVERIFY(back);
        QCOMPARE(back->factor, c->factor);
        QCOMPARE(back->factorLow, c->factorLow);
        QCOMPARE(back->factorHigh, c->factorHigh);
        QCOMPARE(back->band, c->band);
        QVERIFY(back->conditions);
        QVERIFY(near(back->conditions->dp, 0.025) && near(back->conditions->z, 1.5));
        // Shown with its band.
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("CalibrationLabel"))->text().contains(c->factorText()));
    } else {
        QVERIFY2(reason.contains(why), qPrintable(reason));
    }
}

// A calibration draws the design's curves beside the model's: a fixed
// efficiency needs the model's depth over the factor.
void ExplorerTest::calibratedCurvesBesideTheModels()
{
    ExplorerWindow w(design(PathCode::RecnsL));
    SiteCalibration c;
    c.factor = 0.8;
    c.factorLow = 0.7, c.factorHigh = 0.9;
    c.date = QStringLiteral("2026-12-21");
    // Measured on a packing of a = 206 m2/m3 (the design's is 100): said under the plot.
    c.conditions = CalibrationConditions{.a = 206, .dp = 0.025, .sigc = 0.033, .L = 10, .TC = 20, .z = 1.5};
    w.setCalibration(c);
    w.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), 10, 30, 2, PlotId::PackingDepth);
    QCOMPARE(w.calibratedPoints().size(), w.points().size());
    QCOMPARE(w.calibratedLowPoints().size(), w.points().size());
    QCOMPARE(w.calibratedHighPoints().size(), w.points().size());
    for (std::size_t i = 0; i < w.points().size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const double z = w.points()[i].values[std::size_t(k)];
            QVERIFY(near(w.calibratedPoints()[i].values[std::size_t(k)], z / 0.8));
            // The band: the depths of the factor's ends.
            QVERIFY(near(w.calibratedLowPoints()[i].values[std::size_t(k)], z / 0.7));
            QVERIFY(near(w.calibratedHighPoints()[i].values[std::size_t(k)], z / 0.9));
        }
    const QString label = w.findChild<QLabel*>(QStringLiteral("CalibrationLabel"))->text();
    QVERIFY2(label.contains(QStringLiteral("another packing (a = 206 m2/m3 against this run's 100)")), qPrintable(label));
    // The wizard's record is never written.
    QCOMPARE(globalVar().z1, 0.0);

    // Drawn, they have an entry of their own in the legend, dashed, beside
    // the model's solid curves.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.findChild<QCheckBox*>(QStringLiteral("CalibratedCheck"))->setChecked(true);
    settle();
    QStringList entries;
    for (QLegendMarker* m : w.chartView()->chart()->legend()->markers())
        if (m->isVisible()) {
            entries << m->label();
            QCOMPARE(m->shape(), QLegend::MarkerShapeFromSeries);
            if (auto* line = qobject_cast<QLineSeries*>(m->series()))
                QCOMPARE(line->pen().style(), m->label() == QLatin1String("Calibrated") ? Qt::DashLine : Qt::SolidLine);
        }
    QCOMPARE(entries, (QStringList{"Case 1", "Case 2", "Case 3", "Calibrated", "This run"}));
}

void ExplorerTest::opensFromTheResultScreens_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<Road>("road");
    QTest::addRow("analysis result") << QByteArray("A_AirSup2Form") << Road::Analysis;
    QTest::addRow("analysis end") << QByteArray("A_EndForm") << Road::Analysis;
    QTest::addRow("design at a fixed efficiency") << QByteArray("D_AirSup1Form") << Road::Design;
    QTest::addRow("design at a fixed depth") << QByteArray("D_AirSup2Form") << Road::Design;
    QTest::addRow("design end") << QByteArray("D_EndForm") << Road::Design;
}

// Explore opens one modeless window beside the screen, which stays the one
// wizard screen shown; it is the last control of the tab order.
void ExplorerTest::opensFromTheResultScreens()
{
    QFETCH(QByteArray, screen);
    QFETCH(Road, road);
    Global_Var& g = globalVar();
    if (road == Road::Analysis)
        g.nsMethod = 1;
    else
        g.DesPath = screen == "D_AirSup2Form" ? 3 : 1;
    WizardScreen* s = open(screen.constData());
    QPushButton* explore = s->button("ExploreButton");
    QVERIFY(explore);
    QCOMPARE(explore->geometry(), QRect(456, 296, 75, 25));
    QCOMPARE(explore->text(), QStringLiteral("E&xplore"));
    QCOMPARE(s->button("CheckButton")->nextInFocusChain(), explore);
    QTest::keyClick(s, Qt::Key_X, Qt::AltModifier);
    settle();
    ExplorerWindow* w = openExplorerWindow();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("ExplorerWindow"));
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(visibleWindows({w}), QStringList{QString::fromLatin1(screen)});
    QCOMPARE(current(), s);
    // Help opens the explorer's topic, which the help file has.
    int topic = 0;
    setHelpOpener([&topic](int t) { topic = t; });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("HelpButton")), Qt::LeftButton);
    setHelpOpener(nullptr);
    QCOMPARE(topic, explorerHelpTopic);
    QFile help(QStringLiteral(KORVAN_HELP_FILE));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(help.readAll().contains("<a name=\"430\"></a>"));
    // Explore again: the same window, started again from the run.
    QTest::keyClick(s, Qt::Key_X, Qt::AltModifier);
    settle();
    QCOMPARE(openExplorerWindow(), w);
}

// Every export carries the run's title, the date, the program's version and
// the key to the shading: over 10 to 30 oC the Henry fits' range is left
// (shaded red).
void ExplorerTest::writesPicturesAndPrints()
{
    ExplorerWindow w(design(PathCode::RecZL), QStringLiteral("Northbank"));
    w.show();
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 20, PlotId::Efficiency);
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QStringList carried = {QStringLiteral("Northbank"), QStringLiteral("path RecZL"), date,
                                 QStringLiteral("Korvan " KORVAN_PROJECT_VERSION), QStringLiteral("Shaded: Outside")};
    QString error;
    const QString png = m_dir.filePath(QStringLiteral("plot.png"));
    const QString svg = m_dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY2(w.writePng(png, &error), qPrintable(error));
    QVERIFY2(w.writeSvg(svg, &error), qPrintable(error));
    // The plot at the window's size, the title over it and the key under it.
    const QImage picture(png);
    const qreal ratio = w.devicePixelRatioF();
    QCOMPARE(picture.width(), qRound(w.chartView()->width() * ratio));
    QVERIFY(picture.height() > w.chartView()->height() * ratio);
    QFile s(svg);
    QVERIFY(s.open(QIODevice::ReadOnly));
    const QString drawing = QString::fromUtf8(s.readAll());
    QVERIFY(drawing.contains(QStringLiteral("<svg")));
    for (const QString& text : carried)
        QVERIFY2(drawing.contains(text), qPrintable(text));
    QVERIFY(!w.writePng(m_dir.filePath(QStringLiteral("no/such/folder/plot.png")), &error));
    QVERIFY(error.contains(QStringLiteral("cannot be written")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath(QStringLiteral("plot.pdf"));
    printer.setOutputFileName(pdf);
    w.printTo(printer);
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString text = pdfLayoutText(pdf).simplified();
    // (pdftotext writes the "ffi" of "efficiency" as one ligature.)
    QVERIFY2(text.contains(QStringLiteral("Temperature [oC]")), qPrintable(text.left(400)));
    for (const QString& piece : carried)
        QVERIFY2(text.contains(piece), qPrintable(piece + QLatin1String(" in ") + text.left(400)));

    // Ctrl+C copies the same picture.
    QGuiApplication::clipboard()->clear();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), picture.size());
}

// A point with findings shows every curve's value too (the reference
// model's efficiencies at 30 oC), the calibrated curves' where they are
// drawn, and the checks it leaves.
void ExplorerTest::readoutShowsEveryValueAndTheFindings()
{
    ExplorerWindow w(design(PathCode::RecZL));
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    QVERIFY(!w.points().back().findings.isEmpty());
    w.moveCursor(1 << 30);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(4));
    QStringList lines = w.readoutText().split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Temperature [oC] = 30: Case 1 90.615 %; Case 2 86.309 %; Case 3 83.284 %"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Outside: ")) && lines.value(1).contains(QStringLiteral("henry_temperature")),
             qPrintable(lines.value(1)));

    SiteCalibration c;
    c.factor = 0.8;
    w.setCalibration(c);
    w.findChild<QCheckBox*>(QStringLiteral("CalibratedCheck"))->setChecked(true);
    lines = w.readoutText().split(u'\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Temperature [oC] = 30: Case 1 90.615 %")));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Calibrated: Case 1 ")) && lines[1].contains(QStringLiteral("Case 3 ")),
             qPrintable(lines[1]));
    QVERIFY(lines[2].contains(QStringLiteral("henry_temperature")));
}

// Moving the pointer over the plot changes the read-out, never the window's
// width: with the calibrated curves drawn and findings at each end.
void ExplorerTest::widthDoesNotFollowTheReadout()
{
    ExplorerWindow w(design(PathCode::RecZL), QStringLiteral("Northbank"));
    SiteCalibration c;
    c.factor = 0.8;
    w.setCalibration(c);
    w.findChild<QCheckBox*>(QStringLiteral("CalibratedCheck"))->setChecked(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.sweep(QStringLiteral("temperature_C"), 0, 40, 40, PlotId::Efficiency);
    settle();
    const int width = w.width(), least = w.minimumSizeHint().width();
    QWidget* plot = w.chartView()->viewport();
    QStringList seen;
    for (int i = 1; i < 20; ++i) {
        QTest::mouseMove(plot, QPoint(plot->width() * i / 20, plot->height() / 2));
        settle();
        seen << w.readoutText();
        QCOMPARE(w.width(), width);
        QCOMPARE(w.minimumSizeHint().width(), least);
    }
    seen.removeDuplicates();
    QVERIFY2(seen.size() > 5, qPrintable(seen.join(QLatin1String(" | "))));
}

// The window opens within the screen's room, and may be made as small as a
// 1280 x 720 screen less a panel and a title bar (the scale 2 run has it on
// 2560 x 1440 pixels): its controls scroll, Help and Close stay in sight.
void ExplorerTest::fitsTheScreen()
{
    const QSize least = QSize(1280, 720) - QSize(24, 64);
    ExplorerWindow w(design(PathCode::RecZL), QStringLiteral("Northbank"));
    QVERIFY2(w.minimumSizeHint().width() <= least.width() && w.minimumSizeHint().height() <= least.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(w.minimumSizeHint().width()).arg(w.minimumSizeHint().height())));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    if (room.width() < 1280 || room.height() < 720)
        QSKIP("The screen is smaller than 1280 x 720");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.sweep(QStringLiteral("temperature_C"), 0, 40, 40, PlotId::Efficiency);
    settle();
    QVERIFY(w.width() <= room.width() - 24 && w.height() <= room.height() - 64);
    w.resize(least);
    settle();
    QCOMPARE(w.size(), least);
    for (const char* name : {"HelpButton", "CloseButton", "ResetZoomButton"}) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
        QVERIFY2(w.rect().contains(at), name);
    }
    for (QWidget* part : {static_cast<QWidget*>(w.chartView()), w.findChild<QWidget*>(QStringLiteral("ControlsArea")),
                          w.findChild<QWidget*>(QStringLiteral("ReadoutLabel"))})
        QVERIFY2(w.rect().contains(QRect(part->mapTo(&w, QPoint(0, 0)), part->size())), qPrintable(part->objectName()));
}

// The plot takes the focus; the arrow keys move the read-out's cursor along
// the points, read out as the pointer's read-out, and the plot tells a
// screen reader what it shows.
void ExplorerTest::arrowKeysMoveTheReadoutCursor()
{
    ExplorerWindow w(design(PathCode::RecZL));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.chartView()->accessibleName(), QStringLiteral("Plot"));
    w.envelope(10, 30, 4, PlotId::Efficiency);
    QCOMPARE(w.chartView()->accessibleName(),
             QStringLiteral("Plot of Saturator efficiency [%] over Temperature [oC]"));
    const QString description = w.chartView()->accessibleDescription();
    for (const char* part : {"Temperature [oC] from 10 to 30, 5 points; curves: Case 1, Case 2, Case 3.",
                             "Values from 59.111 to 90.615 %.", "Worst point: 59.111 %, Case 3 at 10."})
        QVERIFY2(description.contains(QLatin1String(part)), qPrintable(description));

    // A click gives the plot the focus (and zooms nothing).
    QTest::mouseClick(w.chartView()->viewport(), Qt::LeftButton, {}, w.chartView()->viewport()->rect().center());
    QCOMPARE(QApplication::focusWidget(), w.chartView());
    QVERIFY(!w.zoomed());
    // In the tab order it comes after the controls, before the row of
    // buttons under it.
    QTest::keyClick(w.chartView(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HelpButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.chartView());
    QVERIFY(!w.cursorPoint() || *w.cursorPoint() == 2);
    QTest::keyClick(w.chartView(), Qt::Key_Home);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(0));
    QTest::keyClick(w.chartView(), Qt::Key_Left);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(0));
    QVERIFY(w.readoutText().startsWith(QStringLiteral("Temperature [oC] = 10: Case 1 69.224 %")));
    QTest::keyClick(w.chartView(), Qt::Key_Right);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(1));
    const QString second = w.readoutText();
    QVERIFY(second.startsWith(QStringLiteral("Temperature [oC] = 15: Case 1 76.229 %")));
    QVERIFY(w.chartView()->accessibleDescription().contains(QStringLiteral("Cursor: Temperature [oC] = 15")));
    QTest::keyClick(w.chartView(), Qt::Key_End);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(4));
    QTest::keyClick(w.chartView(), Qt::Key_Right);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(4));
    QTest::keyClick(w.chartView(), Qt::Key_Home);
    QTest::keyClick(w.chartView(), Qt::Key_Right);
    // The pointer at the second point reads the same.
    const QPointF at = w.chartView()->chart()->mapToPosition(QPointF(15, 70), w.chartView()->chart()->series().front());
    QTest::keyClick(w.chartView(), Qt::Key_Home);
    QTest::mouseMove(w.chartView()->viewport(), w.chartView()->mapFromScene(at));
    settle();
    QCOMPARE(w.readoutText(), second);
    QCOMPARE(w.cursorPoint(), std::optional<std::size_t>(1));
}

// The x axis takes round ticks; a rubber band zooms in, Reset zoom goes
// back to the whole sweep.
void ExplorerTest::zoomsAndResets()
{
    ExplorerWindow w(design(PathCode::RecZL));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.sweep(QStringLiteral("saturator_pressure_kPa"), 310, 590, 7, PlotId::AirSupplied);
    auto* x = qobject_cast<QValueAxis*>(w.chartView()->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(x);
    QCOMPARE(x->min(), 300.0);
    QCOMPARE(x->max(), 600.0);
    const double step = (x->max() - x->min()) / (x->tickCount() - 1);
    QVERIFY2(step == 50 || step == 100, qPrintable(QString::number(step)));
    auto* reset = w.findChild<QPushButton*>(QStringLiteral("ResetZoomButton"));
    QVERIFY(!w.zoomed() && !reset->isEnabled());

    QChartView* view = w.chartView();
    const QRectF area = view->chart()->plotArea();
    const QPoint from = view->mapFromScene(area.topLeft() + QPointF(area.width() / 4, 10));
    const QPoint to = view->mapFromScene(area.center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    QVERIFY(w.zoomed());
    QVERIFY(x->min() > 300 && x->max() < 600);
    QVERIFY(reset->isEnabled());
    reset->click();
    QVERIFY(!w.zoomed());
    QCOMPARE(x->min(), 300.0);
    QCOMPARE(x->max(), 600.0);
    QVERIFY(!reset->isEnabled());
}

// Every file dialog of the explorer opens in the folder last chosen, kept
// in the settings across starts; a save suggests a name from the run.
void ExplorerTest::filesStartInTheLastFolderWithANameFromTheRun()
{
    const QString folder = m_dir.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(folder));
    QStringList starts;
    // Saves are made as "chosen"; opens are cancelled.
    explorerFileDialog() = [&](QWidget*, const QString&, const QString&, bool save, const QString& start) {
        starts << start;
        return save ? QDir(folder).filePath(QStringLiteral("chosen")) : QString();
    };
    {
        ExplorerWindow w(design(PathCode::RecZL), QStringLiteral("North bank/2"));
        w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("ExportCsvButton")), Qt::LeftButton);
        QCOMPARE(starts.value(0), QStringLiteral("North_bank_2-RecZL-efficiency_pct-temperature_C.csv"));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("chosen.csv"))));
    }
    // Another start of the program: the folder comes from the settings file.
    QSettings().sync();
    QSettings kept(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                   QCoreApplication::applicationName());
    QCOMPARE(kept.value(QLatin1String(explorerFolderKey)).toString(), folder);
    ExplorerWindow analysis(measured(), QStringLiteral("Site"));
    QTest::mouseClick(analysis.findChild<QPushButton*>(QStringLiteral("LoadCalibrationButton")), Qt::LeftButton);
    QCOMPARE(starts.value(1), folder);
    analysis.sweep(QStringLiteral("saturator_pressure_kPa"), 400, 600, 2, PlotId::AirSupplied);
    QTest::mouseClick(analysis.findChild<QPushButton*>(QStringLiteral("ExportPngButton")), Qt::LeftButton);
    QCOMPARE(starts.value(2), QDir(folder).filePath(QStringLiteral("Site-measured-air_supplied_mg_L-saturator_pressure_kPa.png")));
}

// From and To whose difference overflows: every point is a number, those
// out of the temperature's range are gaps, and the envelope's worst case is
// the one point that ran.
void ExplorerTest::overflowingRangeDrawsOnlyNumbers()
{
    ExplorerWindow w(design(PathCode::RecZL));
    w.sweep(QStringLiteral("temperature_C"), -1e308, 1e308, 4, PlotId::Efficiency);
    QCOMPARE(w.points().size(), std::size_t(5));
    for (std::size_t i = 0; i < 5; ++i) {
        const ExplorePoint& p = w.points()[i];
        QVERIFY(std::isfinite(p.x));
        QCOMPARE(p.ran(), i == 2);
        if (i != 2)
            QCOMPARE(p.status, CaseStatus::Refused);
    }
    const std::optional<WorstPoint> worst = w.envelope(-1e308, 1e308, 4, PlotId::Efficiency);
    QVERIFY(worst);
    QCOMPARE(w.points()[worst->point].x, 0.0);
    QVERIFY2(!w.notes().contains(QStringLiteral("nan")) && !w.notes().contains(QStringLiteral("inf")),
             qPrintable(w.notes()));
}

// A drawing saved to a file system of 1 MiB that fills up: the reason is
// the system's, and the old file stays whole.
void ExplorerTest::fullDiskGivesTheSystemsReason()
{
    const QString full = m_dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m", "tmpfs", full});
    if (!mount.waitForFinished(20'000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        QSKIP("cannot mount a tmpfs of 1 MiB here (it takes root)");
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
    } unmount{full};
    const QString svg = full + QStringLiteral("/plot.svg");
    {
        QFile old(svg);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        QFile filler(full + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(1024 * 1024 - 8192, 'x'));
    }
    ExplorerWindow w(design(PathCode::RecZL));
    w.resize(900, 520);
    w.show();
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 200, PlotId::Efficiency);
    QString error;
    QVERIFY(!w.writeSvg(svg, &error));
    QVERIFY2(error == svg + QStringLiteral(": cannot be written: No space left on device"), qPrintable(error));
    QFile old(svg);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

QTEST_MAIN(ExplorerTest)
#include "tst_explorer.moc"
