// The explorer's window (its model is tests/cases/tst_exploration.cpp): its
// chart as its model plans it, the calibration shown, the calibrated curves
// in its legend, the window opened from the screens that
// show a run's results, its read-out, its exports and the screen it fits on.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QAreaSeries>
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
#include "ExploreButton.h"
#include "ExploreCases.h"
#include "Help.h"
#include "Explorer.h"
#include "ExplorerChartView.h"
#include "ExplorerWindow.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::Road)
Q_DECLARE_METATYPE(korvan::PlotId)

class ExplorerTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chartIsItsModelsPlan();
    void calibrationIsShownWithItsBand();
    void calibratedCurvesBesideTheModels();
    void modelChoiceDrawsThePublishedCurves();
    void opensFromTheResultScreens_data();
    void opensFromTheResultScreens();
    void writesPicturesAndPrints();
    void fullDiskGivesTheSystemsReason();
    void readoutShowsEveryValueAndTheFindings();
    void widthDoesNotFollowTheReadout();
    void fitsTheScreen();
    void arrowKeysMoveTheReadoutCursor();
    void zoomsAndResets();
    void filesStartInTheLastFolderWithANameFromTheRun();
    void addCaseLaysAnotherCaseOver();
    void unitsChoiceIsKeptAndConvertsTheRange();
    void rangeIsReadAsTheScreensReadNumbers_data();
    void rangeIsReadAsTheScreensReadNumbers();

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
    ScreenSuite::init();
    explorerFileDialog() = [](QWidget*, const QString&, const QString&, bool, const QString&) {
        return QString();
    };
    QSettings().remove(QLatin1String(explorerFolderKey));
    QSettings().remove(QLatin1String(explorerUnitsKey));
}

void ExplorerTest::cleanup()
{
    if (ExplorerWindow* w = openExplorerWindow())
        w->close();
    closeAllScreens();
    settle();
    checkNoWindowLeft();
}

// The chart draws what its model plans, series for series: the points
// that did not run are gaps in its curves too (loadings of 0 and below are
// refused), and the legend shows the entries planned.
void ExplorerTest::chartIsItsModelsPlan()
{
    ExplorerWindow w(design(PathCode::RecnsL));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), -10, 30, 4, PlotId::PackingDepth);
    settle();
    QChart* chart = w.chartView()->chart();
    const ChartPlan plan = chartPlan(w.exploration(), false, [](double& min, double& max, int& ticks) {
        QValueAxis nice;
        nice.setRange(min, max);
        nice.applyNiceNumbers();
        min = nice.min(), max = nice.max(), ticks = nice.tickCount();
    });
    const QList<QAbstractSeries*> series = chart->series();
    QCOMPARE(series.size(), qsizetype(plan.series.size()));
    for (qsizetype i = 0; i < series.size(); ++i) {
        const ChartSeries& planned = plan.series[std::size_t(i)];
        QCOMPARE(series[i]->name(), planned.name);
        const auto* xy = qobject_cast<QXYSeries*>(series[i]);
        if (auto* band = qobject_cast<QAreaSeries*>(series[i])) {
            xy = band->upperSeries();
            QCOMPARE(band->lowerSeries()->points(), planned.lower);
        }
        QVERIFY(xy);
        QCOMPARE(xy->points(), planned.points);
        for (QLegendMarker* m : chart->legend()->markers(series[i]))
            QVERIFY2(m->isVisible() == planned.inLegend, qPrintable(planned.name));
    }
    for (QAbstractSeries* s : series)
        if (auto* line = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : line->points())
                QVERIFY(p.x() > 0 || line->name().startsWith(QLatin1String("Outside")));
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    QCOMPARE(x->min(), plan.x.min);
    QCOMPARE(x->max(), plan.x.max);
    QCOMPARE(x->titleText(), plan.x.title);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("NotesLabel"))->text(), plan.notes);
}

// A calibration made in the window is shown with its band.
void ExplorerTest::calibrationIsShownWithItsBand()
{
    ExplorerWindow w(measured(), QStringLiteral("site test"));
    QString reason;
    const std::optional<SiteCalibration> c = w.calibrate(packing(), &reason);
    QVERIFY2(c, qPrintable(reason));
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("CalibrationLabel"))->text().contains(c->factorText()));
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

// The Model choice, below every other control, draws the published curves
// beside the classic ones at the next plot: dotted, with one entry in the
// legend, and their values in the read-out.  A published case starts in its
// own model.
void ExplorerTest::modelChoiceDrawsThePublishedCurves()
{
    ExplorerWindow w(design(PathCode::RecZL));
    auto* choice = w.findChild<QComboBox*>(QStringLiteral("ModelChoice"));
    QVERIFY(choice);
    QCOMPARE(choice->currentData().toInt(), int(ExplorerModel::Classic));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* calibration = w.findChild<QWidget*>(QStringLiteral("CalibrationBox"));
    QVERIFY(choice->mapTo(calibration->parentWidget(), QPoint()).y() >= calibration->geometry().bottom());
    choice->setCurrentIndex(choice->findData(int(ExplorerModel::Both)));
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    settle();
    QCOMPARE(w.publishedPoints().size(), w.points().size());
    QStringList entries;
    for (QLegendMarker* m : w.chartView()->chart()->legend()->markers())
        if (m->isVisible()) {
            entries << m->label();
            if (auto* line = qobject_cast<QLineSeries*>(m->series()))
                QCOMPARE(line->pen().style(), m->label() == QLatin1String("Published") ? Qt::DotLine : Qt::SolidLine);
        }
    QCOMPARE(entries, (QStringList{"Case 1", "Case 2", "Case 3", "Published", "This run"}));
    int dotted = 0;
    for (QAbstractSeries* s : w.chartView()->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line && line->pen().style() == Qt::DotLine)
            ++dotted;
    QCOMPARE(dotted, 4); // a curve per case and the legend's entry
    w.moveCursor(2);
    QVERIFY2(w.readoutText().contains(QStringLiteral("Published: Case 1 ")), qPrintable(w.readoutText()));
    QVERIFY(w.csv().contains("pub_status"));

    Case published = design(PathCode::RecZL);
    published.model = PropertyModel::Published;
    w.setRun(published);
    QCOMPARE(choice->currentData().toInt(), int(ExplorerModel::Published));
    QVERIFY(w.publishedPoints().empty());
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

namespace {

// The text of the message box the action opens, which is then closed.
QString messageOf(const std::function<void()>& action)
{
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

} // namespace

// Add case… lays a case file of the same road over the curves, named by its
// file in the list and the legend; a case of the other road, or a refused
// file, says why and changes nothing; Remove takes it off again.
void ExplorerTest::addCaseLaysAnotherCaseOver()
{
    Case other = design(PathCode::RecZL);
    setAll(other, {{"saturator_pressure_kPa", 400}});
    const QString otherFile = m_dir.filePath(QStringLiteral("other.korvan.json"));
    const QString analysisFile = m_dir.filePath(QStringLiteral("measured.korvan.json"));
    const QString brokenFile = m_dir.filePath(QStringLiteral("broken.korvan.json"));
    QCOMPARE(saveCaseFile(other, otherFile), QString());
    QCOMPARE(saveCaseFile(measured(), analysisFile), QString());
    {
        QFile broken(brokenFile);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ \"format\": \"korvan-case\"");
    }
    ExplorerWindow w(design(PathCode::RecZL));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    QString chosen;
    explorerFileDialog() = [&](QWidget*, const QString&, const QString&, bool save, const QString&) {
        return save ? QString() : chosen;
    };
    auto* add = w.findChild<QPushButton*>(QStringLiteral("AddCaseButton"));
    auto* remove = w.findChild<QPushButton*>(QStringLiteral("RemoveCaseButton"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("OverlayList"));
    QVERIFY(add && remove && list);
    QVERIFY(!remove->isEnabled());

    chosen = otherFile;
    add->click();
    settle();
    QCOMPARE(w.exploration().overlays().size(), std::size_t(1));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("other.korvan.json"));
    QVERIFY(remove->isEnabled());
    bool named = false;
    for (QLegendMarker* m : w.chartView()->chart()->legend()->markers())
        named = named || (m->label() == QLatin1String("other.korvan.json") && m->isVisible());
    QVERIFY(named);
    QVERIFY(w.readoutText().isEmpty() || w.readoutText().contains(QStringLiteral("other.korvan.json")));
    const QByteArray table = w.csv();
    QVERIFY(table.startsWith("run,"));

    for (const auto& [file, says] :
         {std::pair{analysisFile, QStringLiteral("is a case of the analysis road")},
          std::pair{brokenFile, QStringLiteral("broken.korvan.json")}}) {
        chosen = file;
        const QString text = messageOf([&] { add->click(); });
        QVERIFY2(text.contains(says), qPrintable(text));
        QCOMPARE(w.exploration().overlays().size(), std::size_t(1));
        QCOMPARE(w.csv(), table);
    }

    list->setCurrentRow(0);
    remove->click();
    settle();
    QVERIFY(w.exploration().overlays().empty());
    QCOMPARE(list->count(), 0);
    QVERIFY(!remove->isEnabled());
    QVERIFY(!w.csv().startsWith("run,"));
}

// The units choice is kept in the settings and taken by the next window; the
// range's texts become the same values in the new units, the axes and the
// lists carry the unit, and the plant figures are in the Show list.
void ExplorerTest::unitsChoiceIsKeptAndConvertsTheRange()
{
    {
        ExplorerWindow w(design(PathCode::RecZL));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* units = w.findChild<QComboBox*>(QStringLiteral("UnitsChoice"));
        auto* plots = w.findChild<QComboBox*>(QStringLiteral("PlotChoice"));
        QVERIFY(units && plots);
        QCOMPARE(w.units(), UnitSystem::SI);
        QVERIFY(plots->findText(QStringLiteral("Pump energy [Wh/m3]")) >= 0);
        w.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
        units->setCurrentIndex(units->findData(QStringLiteral("us")));
        QCOMPARE(QSettings().value(QLatin1String(explorerUnitsKey)).toString(), QStringLiteral("us"));
        QCOMPARE(w.units(), UnitSystem::USCustomary);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("FromIn"))->text(), QStringLiteral("50"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("ToIn"))->text(), QStringLiteral("86"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("EnvelopeFromIn"))->text(), QStringLiteral("41"));
        auto* x = qobject_cast<QValueAxis*>(w.chartView()->chart()->axes(Qt::Horizontal).front());
        QCOMPARE(x->titleText(), QStringLiteral("Temperature [oF]"));
        QVERIFY(plots->findText(QStringLiteral("Pump energy [kWh/Mgal]")) >= 0);
        // Plot takes the range in the units shown: 50 to 86 oF are 10 to 30 oC.
        w.findChild<QPushButton*>(QStringLiteral("PlotButton"))->click();
        QVERIFY(near(w.points().front().x, 10));
        QVERIFY(near(w.points().back().x, 30));
        w.close();
    }
    ExplorerWindow again(design(PathCode::RecZL));
    QCOMPARE(again.units(), UnitSystem::USCustomary);
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("UnitsChoice"))->currentData().toString(),
             QStringLiteral("us"));
    again.setUnits(UnitSystem::SI);
    QSettings().remove(QLatin1String(explorerUnitsKey));
}

void ExplorerTest::rangeIsReadAsTheScreensReadNumbers_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("last"); // 0: refused
    QTest::newRow("blanks around") << QStringLiteral(" 25.5 ") << 25.5;
    QTest::newRow("exponent") << QStringLiteral("2.5e1") << 25.0;
    // One engineer's 1000 is another's 1.0: neither is guessed.
    QTest::newRow("thousands separator") << QStringLiteral("1,000") << 0.0;
    QTest::newRow("decimal comma") << QStringLiteral("25,5") << 0.0;
    QTest::newRow("trailing text") << QStringLiteral("25abc") << 0.0;
}

// From and To are read as the screens' edits read numbers; a text that is
// no number as a whole is refused with the message, and nothing is plotted.
void ExplorerTest::rangeIsReadAsTheScreensReadNumbers()
{
    QFETCH(QString, to);
    QFETCH(double, last);
    ExplorerWindow w(design(PathCode::RecZL));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.findChild<QComboBox*>(QStringLiteral("VaryInput"))->setCurrentIndex(0);
    w.findChild<QLineEdit*>(QStringLiteral("FromIn"))->setText(QStringLiteral("10"));
    w.findChild<QLineEdit*>(QStringLiteral("ToIn"))->setText(to);
    auto* plot = w.findChild<QPushButton*>(QStringLiteral("PlotButton"));
    const QString text = messageOf([&] { plot->click(); });
    if (last == 0) {
        QVERIFY2(text.contains(QStringLiteral("no thousands separator")), qPrintable(text));
        QVERIFY(w.points().empty());
    } else {
        QCOMPARE(text, QString());
        QCOMPARE(w.points().back().x, last);
    }
}

QTEST_MAIN(ExplorerTest)
#include "tst_explorer.moc"
