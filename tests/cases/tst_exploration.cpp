// The explorer's model without a window: its sweeps against the reference
// model point by point, its table against the command line's sweep, the
// temperature envelope's worst case, the site calibration and its object in a
// case file, gaps where a point does not run, and what the chart draws.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ExplorationChart.h"
#include "ExploreCases.h"
#include "Exploration.h"
#include "PlantFigures.h"
#include "Sweep.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::PlotId)
Q_DECLARE_METATYPE(korvan::ExplorerModel)
Q_DECLARE_METATYPE(korvan::UnitSystem)
Q_DECLARE_METATYPE(korvan::PlantFigureId)

namespace {

Exploration explore(const Case& run, const QString& source = {})
{
    Exploration e;
    e.setRun(run, source);
    return e;
}

// The axes' ranges as they are, unrounded.
void asGiven(double&, double&, int&) {}

} // namespace

class ExplorationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void sweepFollowsTheReferenceModel();
    void sweepOfTheCaseLoadingsFollowsTheReferenceModel();
    void tableIsTheCommandLinesSweep_data();
    void tableIsTheCommandLinesSweep();
    void bothModelsDrawThePublishedCurvesBeside();
    void envelopeMarksTheWorstCase_data();
    void envelopeMarksTheWorstCase();
    void pointsThatDoNotRunAreGaps();
    void siteCalibrationObject_data();
    void siteCalibrationObject();
    void calibration_data();
    void calibration();
    void overflowingRangeDrawsOnlyNumbers();
    void sweepTableTellsWhatDidNotRunAndStopsWhereItCannotWrite();
    void chartPlanDrawsTheEnvelope();
    void overlayIsTheOtherCaseSweptAlone();
    void overlayOfTheOtherRoadIsRefused();
    void tableNamesTheRunOfEachRow();
    void plantFiguresFollowTheReference();
    void usUnitsConvertTheAxesByTheExactFactors();
    void plantFigureTitlesNameTheSystemsVolume_data();
    void overlaysOfOneFileNameAreToldApart_data();
    void overlaysOfOneFileNameAreToldApart();
    void plantFigureTitlesNameTheSystemsVolume();

private:
    QTemporaryDir m_dir;
};

// RecZL over 10 to 30 oC: each case's efficiency and air supplied, as the
// reference model has them, and the table's columns hold the same.
void ExplorationTest::sweepFollowsTheReferenceModel()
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
    Exploration e = explore(design(PathCode::RecZL));
    e.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    QCOMPARE(e.points().size(), std::size_t(5));
    const QList<QHash<QString, QString>> rows = tableRows(e.csv());
    QCOMPARE(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const ExplorePoint& p = e.points()[std::size_t(i)];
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
void ExplorationTest::sweepOfTheCaseLoadingsFollowsTheReferenceModel()
{
    const double depth[][2] = {{10, 1.40752976569550446E+3},
                               {20, 1.67376303171867037E+3},
                               {30, 1.85958429294823154E+3}};
    Exploration e = explore(design(PathCode::RecnsL));
    e.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), 10, 30, 2, PlotId::PackingDepth);
    QCOMPARE(e.points().size(), std::size_t(3));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            QVERIFY(near(e.points()[std::size_t(i)].values[std::size_t(c)], depth[i][1]));
}

// The explorer's table is byte for byte what `korvan sweep` writes for the
// same case, range, model and units.
void ExplorationTest::tableIsTheCommandLinesSweep_data()
{
    QTest::addColumn<ExplorerModel>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<UnitSystem>("units");
    QTest::newRow("classic") << ExplorerModel::Classic << QString() << UnitSystem::SI;
    QTest::newRow("published") << ExplorerModel::Published << QStringLiteral("published") << UnitSystem::SI;
    QTest::newRow("both") << ExplorerModel::Both << QStringLiteral("both") << UnitSystem::SI;
    QTest::newRow("classic, US customary") << ExplorerModel::Classic << QString() << UnitSystem::USCustomary;
    QTest::newRow("both, US customary") << ExplorerModel::Both << QStringLiteral("both") << UnitSystem::USCustomary;
}

void ExplorationTest::tableIsTheCommandLinesSweep()
{
    QFETCH(ExplorerModel, model);
    QFETCH(QString, name);
    QFETCH(UnitSystem, units);
    const Case c = design(PathCode::RecZL);
    const QString casePath = m_dir.filePath(QStringLiteral("reczl.korvan.json"));
    const QString out = m_dir.filePath(QStringLiteral("sweep.csv"));
    QCOMPARE(saveCaseFile(c, casePath), QString());
    QStringList args{QStringLiteral("sweep"), casePath, QStringLiteral("--vary"),
                     QStringLiteral("saturator_pressure_kPa=300:600:6"), QStringLiteral("-o"), out};
    if (!name.isEmpty())
        args << QStringLiteral("--model") << name;
    if (units == UnitSystem::USCustomary)
        args << QStringLiteral("--units") << QStringLiteral("us");
    QProcess korvan;
    korvan.start(QStringLiteral(KORVAN_CLI), args);
    QVERIFY(korvan.waitForFinished(60000));
    QCOMPARE(korvan.exitCode(), 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));

    // As the engineer has it: read from the file.
    const CaseReading reading = readCaseFile(casePath);
    QVERIFY2(reading.ok(), qPrintable(reading.message));
    Exploration e = explore(*reading.value);
    QCOMPARE(e.model(), ExplorerModel::Classic);
    e.setModel(model);
    e.setUnits(units);
    e.sweep(QStringLiteral("saturator_pressure_kPa"), 300, 600, 6, PlotId::AirSupplied);
    QCOMPARE(e.csv(), file.readAll());
}

// Both models over 0 to 40 oC: the classic curves as a classic sweep draws
// them, the published ones beside them with the reference model's published
// RecZL at 20 oC, gaps outside the published model's range and the note
// saying why, the read-out with both, and the chart's one legend entry for
// the published curves, dotted in the cases' colours.
void ExplorationTest::bothModelsDrawThePublishedCurvesBeside()
{
    const QString key = QStringLiteral("temperature_C");
    Exploration classic = explore(design(PathCode::RecZL));
    classic.sweep(key, 0, 40, 4, PlotId::Efficiency);
    Exploration e = explore(design(PathCode::RecZL));
    e.setModel(ExplorerModel::Both);
    e.sweep(key, 0, 40, 4, PlotId::Efficiency);
    QCOMPARE(e.points().size(), std::size_t(5));
    QCOMPARE(e.publishedPoints().size(), std::size_t(5));
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(e.points()[i].values, classic.points()[i].values);
        QCOMPARE(e.publishedPoints()[i].x, e.points()[i].x);
    }
    QVERIFY(classic.publishedPoints().empty());
    // At 0 and 40 oC the published model does not hold; at 10, 20, 30 it runs.
    for (std::size_t i : {0, 4}) {
        QVERIFY(e.points()[i].ran());
        QVERIFY(!e.publishedPoints()[i].ran());
    }
    for (std::size_t i : {1, 2, 3})
        QVERIFY(e.publishedPoints()[i].ran());
    const double ns20[] = {8.22328781112409864E-1, 7.66279110100181107E-1, 7.29822565694590822E-1};
    for (int c = 0; c < 3; ++c)
        QVERIFY2(near(e.publishedPoints()[2].values[std::size_t(c)], ns20[c] * 100),
                 qPrintable(QStringLiteral("case %1").arg(c + 1)));
    // The classic curves have no gap; the published two, and the note says why.
    QVERIFY(!classic.notes().contains(QStringLiteral("did not run")));
    const QString notes = e.notes();
    QVERIFY2(notes.contains(QStringLiteral("2 points did not run in the published model")), qPrintable(notes));
    // One reason for both, without the temperature of each.
    QVERIFY2(notes.contains(QStringLiteral("At 0, 40: refused: ")), qPrintable(notes));
    QVERIFY2(!notes.contains(QStringLiteral("not 0 °C")), qPrintable(notes));
    QVERIFY2(notes.contains(QStringLiteral("holds for water temperatures of 1–30 °C only")), qPrintable(notes));
    QVERIFY(e.readoutText(2, false).contains(QStringLiteral("\nPublished: Case 1 ")));
    QVERIFY(e.readoutText(0, false).contains(QStringLiteral("\nPublished: no result (")));
    QVERIFY(!classic.readoutText(2, false).contains(QStringLiteral("Published")));

    const ChartPlan plan = chartPlan(e, false, asGiven);
    QStringList legend;
    int published = 0;
    for (const ChartSeries& s : plan.series) {
        if (s.inLegend)
            legend << s.name;
        if (s.name.endsWith(QStringLiteral(", published"))) {
            ++published;
            QVERIFY(s.dotted && !s.dashed && !s.inLegend);
            const int c = s.name.startsWith(QStringLiteral("Case 1")) ? 0
                          : s.name.startsWith(QStringLiteral("Case 2")) ? 1
                                                                        : 2;
            QCOMPARE(s.colour, curveColours[c]);
            // 10 to 30 oC: the one run of points that ran.
            QCOMPARE(s.points.size(), 3);
            QCOMPARE(s.points.front().x(), 10.0);
        }
    }
    QCOMPARE(published, 3);
    QCOMPARE(legend, (QStringList{"Case 1", "Case 2", "Case 3", "Published", "This run"}));
    // The classic sweep's plan is as it was.
    QStringList classicLegend;
    for (const ChartSeries& s : chartPlan(classic, false, asGiven).series)
        if (s.inLegend)
            classicLegend << s.name;
    QCOMPARE(classicLegend, (QStringList{"Case 1", "Case 2", "Case 3", "This run"}));

    // The published model alone: its curves are the published ones, and the
    // run itself (20 oC) is marked on them.
    Exploration alone = explore(design(PathCode::RecZL));
    alone.setModel(ExplorerModel::Published);
    alone.sweep(key, 0, 40, 4, PlotId::Efficiency);
    QVERIFY(alone.publishedPoints().empty());
    for (std::size_t i = 0; i < 5; ++i)
        QCOMPARE(alone.points()[i].values, e.publishedPoints()[i].values);
    QVERIFY(alone.notes().contains(QStringLiteral("2 points did not run and are gaps in the curve.")));
    const ChartPlan alonePlan = chartPlan(alone, false, asGiven);
    const ChartSeries& here = alonePlan.series.back();
    QCOMPARE(here.name, QStringLiteral("This run"));
    for (int c = 0; c < 3; ++c)
        QVERIFY(near(here.points[c].y(), ns20[c] * 100));
}

void ExplorationTest::envelopeMarksTheWorstCase_data()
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

void ExplorationTest::envelopeMarksTheWorstCase()
{
    QFETCH(PlotId, plot);
    QFETCH(double, temperature);
    QFETCH(int, curve);
    QFETCH(double, value);
    Exploration e = explore(design(PathCode::RecZL));
    const std::optional<WorstPoint> worst = e.envelope(10, 30, 4, plot);
    QVERIFY(worst);
    QCOMPARE(e.points()[worst->point].x, temperature);
    QCOMPARE(worst->curve, curve);
    QVERIFY(near(worst->value, value));
    // Both the bed's worst and the air's are named.
    QVERIFY2(e.notes().contains(QStringLiteral("saturator efficiency 59.11 % (Case 3 at 10 oC)")),
             qPrintable(e.notes()));
    QVERIFY2(e.notes().contains(QStringLiteral("excess air supplied 6.34 mg/L (Case 3 at 10 oC)")),
             qPrintable(e.notes()));
}

// Loadings of 0 and below are refused as the screens refuse them: those
// points are gaps with a note, never zeros.
void ExplorationTest::pointsThatDoNotRunAreGaps()
{
    Exploration e = explore(design(PathCode::RecnsL));
    e.sweep(QStringLiteral("hydraulic_loading_kg_m2s"), -10, 30, 4, PlotId::PackingDepth);
    const std::vector<ExplorePoint>& points = e.points();
    QCOMPARE(points.size(), std::size_t(5));
    QVERIFY(!points[0].ran());
    QVERIFY(!points[1].ran()); // 0
    QCOMPARE(points[0].status, CaseStatus::Refused);
    for (std::size_t i = 2; i < 5; ++i)
        QVERIFY(points[i].ran());
    QVERIFY(e.notes().contains(QStringLiteral("2 points did not run")));
    // No curve has a point at a refused loading.
    for (const ChartSeries& s : chartPlan(e, false, asGiven).series)
        if (s.kind == ChartSeries::Line)
            for (const QPointF& p : s.points)
                QVERIFY(p.x() > 0 || s.name.startsWith(QLatin1String("Outside")));
}

// The calibration object: its factor with the band, the conditions it was
// measured under, and one saved before either was kept.
void ExplorationTest::siteCalibrationObject_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("why"); // empty where it reads
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high"); // -1 for no upper bound
    QTest::addColumn<bool>("conditions");
    const QByteArray head = R"("factor": 1.2137, "measured_efficiency_pct": 90, "predicted_efficiency_pct": 85)";
    const QByteArray conditions =
        R"("conditions": {"specific_area_m2_m3": 206, "nominal_packing_size_mm": 25,
            "critical_surface_tension_kg_s2": 0.033, "hydraulic_loading_kg_m2s": 12,
            "temperature_C": 20, "packing_depth_mm": 1500})";
    QTest::newRow("band and conditions")
        << "{" + head + R"(, "factor_low": 1.1, "factor_high": 1.3, "band": "b", )" + conditions + "}"
        << QString() << 1.1 << 1.3 << true;
    QTest::newRow("no upper bound") << "{" + head + R"(, "factor_low": 1.1, "factor_high": null})"
                                    << QString() << 1.1 << -1.0 << false;
    // 90 % ± 2 points against 85 % (reference.py, explorer_sweep), scaled to
    // the factor as saved.
    QTest::newRow("saved before the band")
        << "{" + head + "}" << QString() << 1.11762226590408970 * 1.2137 / 1.21372665479171292
        << 1.33134892069580261 * 1.2137 / 1.21372665479171292 << false;
    QTest::newRow("band without the factor") << "{" + head + R"(, "factor_low": 1.3, "factor_high": 1.4})"
                                             << "band does not hold its factor" << 0.0 << 0.0 << false;
    QTest::newRow("condition missing")
        << "{" + head + R"(, "conditions": {"specific_area_m2_m3": 206}})"
        << "no number for nominal_packing_size_mm" << 0.0 << 0.0 << false;
}

void ExplorationTest::siteCalibrationObject()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, why);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, conditions);
    QString reason;
    const std::optional<SiteCalibration> c =
        SiteCalibration::fromJson(QJsonDocument::fromJson(json).object(), &reason);
    if (!why.isEmpty()) {
        QVERIFY(!c);
        QVERIFY2(reason.contains(why), qPrintable(reason));
        return;
    }
    QVERIFY2(c, qPrintable(reason));
    QVERIFY2(std::fabs(c->factorLow - low) < 1e-12, qPrintable(QString::number(c->factorLow, 'g', 17)));
    if (high < 0)
        QVERIFY(std::isinf(c->factorHigh));
    else
        QVERIFY2(std::fabs(c->factorHigh - high) < 1e-12, qPrintable(QString::number(c->factorHigh, 'g', 17)));
    QCOMPARE(bool(c->conditions), conditions);
    // Written and read again, the same.
    const std::optional<SiteCalibration> back = SiteCalibration::fromJson(c->toJson(), &reason);
    QVERIFY2(back, qPrintable(reason));
    QCOMPARE(back->factorLow, c->factorLow);
    QCOMPARE(back->factorHigh, c->factorHigh);
    QCOMPARE(bool(back->conditions), conditions);
    if (conditions) {
        QCOMPARE(back->conditions->dp, 0.025);
        QCOMPARE(back->conditions->z, 1.5);
        QCOMPARE(back->conditions->a, 206.0);
    }
}

void ExplorationTest::calibration_data()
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

void ExplorationTest::calibration()
{
    QFETCH(double, temperature);
    QFETCH(bool, withPacking);
    QFETCH(bool, ok);
    QFETCH(double, factor);
    QFETCH(QString, why);
    Exploration e = explore(measured(temperature), QStringLiteral("site test"));
    QString reason;
    const std::optional<SiteCalibration> c =
        e.calibrate(withPacking ? packing() : std::vector<CaseEntry>{}, &reason);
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
        QVERIFY(e.calibrationText().contains(c->factorText()));
    } else {
        QVERIFY2(reason.contains(why), qPrintable(reason));
    }
}

// From and To whose difference overflows: every point is a number, those
// out of the temperature's range are gaps, and the envelope's worst case is
// the one point that ran.
void ExplorationTest::overflowingRangeDrawsOnlyNumbers()
{
    Exploration e = explore(design(PathCode::RecZL));
    e.sweep(QStringLiteral("temperature_C"), -1e308, 1e308, 4, PlotId::Efficiency);
    QCOMPARE(e.points().size(), std::size_t(5));
    for (std::size_t i = 0; i < 5; ++i) {
        const ExplorePoint& p = e.points()[i];
        QVERIFY(std::isfinite(p.x));
        QCOMPARE(p.ran(), i == 2);
        if (i != 2)
            QCOMPARE(p.status, CaseStatus::Refused);
    }
    const std::optional<WorstPoint> worst = e.envelope(-1e308, 1e308, 4, PlotId::Efficiency);
    QVERIFY(worst);
    QCOMPARE(e.points()[worst->point].x, 0.0);
    QVERIFY2(!e.notes().contains(QStringLiteral("nan")) && !e.notes().contains(QStringLiteral("inf")),
             qPrintable(e.notes()));
}

// The writer's table has a row for a refused point too, and says that not
// every row ran; a write that fails stops the sweep.
void ExplorationTest::sweepTableTellsWhatDidNotRunAndStopsWhereItCannotWrite()
{
    const Case c = design(PathCode::RecnsL);
    const QString key = QStringLiteral("hydraulic_loading_kg_m2s");
    std::string out;
    bool allRan = true;
    QVERIFY(writeSweepTable(c, key, {-10, 20}, [&out](std::string& text) {
        out += text;
        return true;
    }, &allRan));
    QVERIFY(!allRan);
    const QList<QHash<QString, QString>> rows = tableRows(QByteArray::fromStdString(out));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value(QStringLiteral("status")), QStringLiteral("refused"));
    QVERIFY(!rows[0].value(QStringLiteral("message")).isEmpty());
    QCOMPARE(rows[1].value(QStringLiteral("status")), QStringLiteral("ok"));
    // A key of the three design cases: all three take the value.
    for (const char* n : {"_1", "_2", "_3"})
        QCOMPARE(rows[1].value(key + QLatin1String(n)).toDouble(), 20.0);

    int writes = 0;
    QVERIFY(!writeSweepTable(c, key, {20, 25}, [&writes](std::string&) {
        ++writes;
        return false;
    }));
    QCOMPARE(writes, 1);
}

// What the chart draws of an envelope: a curve per case, the run itself and
// the worst case in the legend, the shading over the value axis within the
// sweep's ends and keyed under the picture; the calibrated curves, asked
// for, share one entry.
void ExplorationTest::chartPlanDrawsTheEnvelope()
{
    Exploration e = explore(design(PathCode::RecZL));
    e.envelope(10, 30, 4, PlotId::Efficiency);
    auto legend = [](const ChartPlan& plan) {
        QStringList entries;
        for (const ChartSeries& s : plan.series)
            if (s.inLegend)
                entries << s.name;
        return entries;
    };
    const ChartPlan plan = chartPlan(e, false, asGiven);
    QCOMPARE(plan.x.title, QStringLiteral("Temperature [oC]"));
    QCOMPARE(plan.y.title, QStringLiteral("Saturator efficiency [%]"));
    QCOMPARE(legend(plan), (QStringList{"Case 1", "Case 2", "Case 3", "This run", "Worst case"}));
    const ChartSeries& worst = plan.series.back();
    QCOMPARE(worst.points.size(), 1);
    QCOMPARE(worst.points[0].x(), 10.0);
    QVERIFY(near(worst.points[0].y(), 59.1114994777054958));
    QCOMPARE(plan.notes, e.notes());
    int bands = 0;
    for (const ChartSeries& s : plan.series)
        if (s.kind == ChartSeries::Band) {
            ++bands;
            QVERIFY(!s.inLegend);
            QCOMPARE(s.points[0].y(), plan.y.max);
            QCOMPARE(s.lower[0].y(), plan.y.min);
            QVERIFY(s.points[0].x() >= 10 && s.points[1].x() <= 30);
        }
    QVERIFY(bands > 0);
    QVERIFY(plan.key.size() == int(e.anyShadedModel()) + int(e.anyShadedPractice()));

    SiteCalibration c;
    c.factor = 0.8;
    e.setCalibration(c);
    QCOMPARE(legend(chartPlan(e, true, asGiven)),
             (QStringList{"Case 1", "Case 2", "Case 3", "Calibrated", "This run", "Worst case"}));
    QCOMPARE(legend(chartPlan(e, false, asGiven)), legend(plan));
}

namespace {

// The same points, bit for bit.
bool samePoints(const std::vector<ExplorePoint>& a, const std::vector<ExplorePoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i].x, &b[i].x, sizeof(double)) != 0 || a[i].status != b[i].status
            || a[i].values.size() != b[i].values.size() || a[i].findings != b[i].findings)
            return false;
        if (!a[i].values.empty()
            && std::memcmp(a[i].values.data(), b[i].values.data(), a[i].values.size() * sizeof(double)) != 0)
            return false;
    }
    return true;
}

// Another RecZL design: 400 kPa, a bed of 1000 mm.
Case otherDesign()
{
    Case c = design(PathCode::RecZL);
    setAll(c, {{"saturator_pressure_kPa", 400}, {"packing_depth_mm", 1000}});
    return c;
}

} // namespace

// Laid over the run, another case's curves are those it has swept alone over
// the same input and range, bit for bit, whether it came before the sweep
// or after it; the legend names it by its marker, the read-out gives its
// values, and it goes again when removed.
void ExplorationTest::overlayIsTheOtherCaseSweptAlone()
{
    const QString key = QStringLiteral("temperature_C");
    Exploration alone = explore(otherDesign());
    alone.sweep(key, 5, 35, 6, PlotId::Efficiency);

    Exploration after = explore(design(PathCode::RecZL));
    after.sweep(key, 5, 35, 6, PlotId::Efficiency);
    const std::vector<ExplorePoint> own = after.points();
    QString why;
    QVERIFY(after.addOverlay(otherDesign(), QStringLiteral("other.korvan.json"), &why));
    QCOMPARE(after.overlays().size(), std::size_t(1));
    QVERIFY(samePoints(after.overlays()[0].points, alone.points()));
    QVERIFY(samePoints(after.points(), own));
    QVERIFY(!samePoints(own, alone.points()));

    Exploration before = explore(design(PathCode::RecZL));
    QVERIFY(before.addOverlay(otherDesign(), QStringLiteral("other.korvan.json"), &why));
    QVERIFY(before.overlays()[0].points.empty());
    before.sweep(key, 5, 35, 6, PlotId::Efficiency);
    QVERIFY(samePoints(before.overlays()[0].points, alone.points()));

    // Its own marker, one entry of the legend by its file's name; its lines
    // (not in the legend) in the cases' colours.
    const ChartPlan plan = chartPlan(after, false, asGiven);
    int keys = 0, lines = 0;
    for (const ChartSeries& s : plan.series) {
        if (s.name == QLatin1String("other.korvan.json") && s.inLegend) {
            ++keys;
            QCOMPARE(s.kind, ChartSeries::Scatter);
            QCOMPARE(s.marker, ChartSeries::Triangle);
        }
        if (s.kind == ChartSeries::Line && s.name.startsWith(QLatin1String("other.korvan.json, Case"))) {
            ++lines;
            QVERIFY(!s.inLegend);
        }
    }
    QCOMPARE(keys, 1);
    QCOMPARE(lines, 3);
    QVERIFY(after.readoutText(0, false).contains(QStringLiteral("\nother.korvan.json: Case 1 ")));
    QVERIFY(after.title().contains(QStringLiteral("with 1 other case")));

    // A case of another path that gives no efficiency draws none, and says why.
    Case fixedEfficiency = design(PathCode::RecnsL);
    QVERIFY(after.addOverlay(fixedEfficiency, QStringLiteral("recnsl.korvan.json"), &why));
    QVERIFY(after.overlays()[1].points.empty());
    QVERIFY2(after.notes().contains(QStringLiteral("recnsl.korvan.json draws no curve: its path gives no "
                                                   "saturator efficiency.")),
             qPrintable(after.notes()));

    after.removeOverlay(0);
    after.removeOverlay(0);
    QVERIFY(after.overlays().empty());
    QVERIFY(samePoints(after.points(), own));
    Exploration plain = explore(design(PathCode::RecZL));
    plain.sweep(key, 5, 35, 6, PlotId::Efficiency);
    QCOMPARE(chartPlan(after, false, asGiven).series.size(), chartPlan(plain, false, asGiven).series.size());
}

// A case of the other road is refused with a message that says so, and
// nothing changes.
void ExplorationTest::overlayOfTheOtherRoadIsRefused()
{
    Exploration e = explore(design(PathCode::RecZL));
    e.sweep(QStringLiteral("temperature_C"), 10, 30, 4, PlotId::Efficiency);
    const QByteArray table = e.csv();
    const QString notes = e.notes();
    QString why;
    QVERIFY(!e.addOverlay(measured(), QStringLiteral("measured.korvan.json"), &why));
    QCOMPARE(why, QStringLiteral("measured.korvan.json is a case of the analysis road: only cases of the design "
                                 "road can be laid over these curves."));
    QVERIFY(e.overlays().empty());
    QCOMPARE(e.csv(), table);
    QCOMPARE(e.notes(), notes);
}

// With overlays the table has a first column naming the run of each row;
// every run's rows are its own table's, in the columns of all of them (a
// case of another path leaves the cells of inputs it has not blank).
void ExplorationTest::tableNamesTheRunOfEachRow()
{
    const QString key = QStringLiteral("saturator_pressure_kPa");
    Exploration e = explore(design(PathCode::RecZL), QStringLiteral("base.korvan.json"));
    e.sweep(key, 300, 600, 3, PlotId::Efficiency);
    QString why;
    QVERIFY(e.addOverlay(otherDesign(), QStringLiteral("other.korvan.json"), &why));
    QVERIFY(e.addOverlay(design(PathCode::RecnsL), QStringLiteral("recnsl.korvan.json"), &why));
    const QByteArray table = e.csv();
    QVERIFY2(table.startsWith("run,road,method,path,project_name,"), table.left(200).constData());
    const QList<QHash<QString, QString>> rows = tableRows(table);
    QCOMPARE(rows.size(), 12);
    const QStringList names{QStringLiteral("base.korvan.json"), QStringLiteral("other.korvan.json"),
                            QStringLiteral("recnsl.korvan.json")};
    const Case runs[] = {design(PathCode::RecZL), otherDesign(), design(PathCode::RecnsL)};
    for (int r = 0; r < 3; ++r) {
        Exploration alone = explore(runs[r]);
        alone.sweep(key, 300, 600, 3, PlotId::Efficiency);
        const QList<QHash<QString, QString>> own = tableRows(alone.csv());
        QCOMPARE(own.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QHash<QString, QString>& row = rows[r * 4 + i];
            QCOMPARE(row.value(QStringLiteral("run")), names[r]);
            for (auto it = own[i].begin(); it != own[i].end(); ++it)
                QCOMPARE(row.value(it.key()), it.value());
            for (auto it = row.begin(); it != row.end(); ++it)
                if (!own[i].contains(it.key()) && it.key() != QLatin1String("run"))
                    QVERIFY2(it.value().isEmpty(), qPrintable(it.key()));
        }
    }
    QVERIFY(rows[0].value(QStringLiteral("efficiency_pct")).isEmpty());
    QCOMPARE(rows[8].value(QStringLiteral("efficiency_pct")), QStringLiteral("80"));
    QVERIFY(rows[8].value(QStringLiteral("packing_depth_mm")).isEmpty());
    // Removed, the table is the run's own again.
    e.removeOverlay(1);
    e.removeOverlay(0);
    Exploration alone = explore(design(PathCode::RecZL), QStringLiteral("base.korvan.json"));
    alone.sweep(key, 300, 600, 3, PlotId::Efficiency);
    QCOMPARE(e.csv(), alone.csv());
}

// The plant figures in the Show list: each case's curve as
// tests/core/reference/plant.py works them out, with the case's plant
// inputs or the defaults; a figure the run cannot give (no suspended
// solids: no air-to-solids ratio) is a gap, never a zero.
void ExplorationTest::plantFiguresFollowTheReference()
{
    const QString key = QStringLiteral("raw_water_flow_m3_h");
    struct Figure {
        PlantFigureId id;
        double cases[3];
    };
    // plant.py, run RecZL (the default inputs).
    const Figure recZL[] = {
        {PlantFigureId::PumpEnergy, {1.98412698412698413E+1, 1.98412698412698413E+1, 1.98412698412698413E+1}},
        {PlantFigureId::PumpShaftPower, {1.98412698412698413E+1, 1.98412698412698413E+1, 1.98412698412698413E+1}},
        {PlantFigureId::CompressorEnergy, {7.89896195309100600E-1, 7.35859101827879279E-1, 7.00740488425060987E-1}},
        {PlantFigureId::BubbleVolumePpm, {6.44342552241336766E+3, 5.94717890181401506E+3, 5.62466908312178625E+3}},
        {PlantFigureId::BubbleNumber, {1.92281816688106032E+5, 1.77473047439161906E+5, 1.67848853969060814E+5}},
    };
    Exploration e = explore(design(PathCode::RecZL));
    for (const Figure& f : recZL) {
        e.sweep(key, 1000, 1000, 1, plantPlotId(f.id));
        QVERIFY(e.plot() && e.plot()->figure);
        QCOMPARE(e.points().size(), std::size_t(2));
        for (int c = 0; c < 3; ++c)
            QVERIFY2(near(e.points()[0].values[std::size_t(c)], f.cases[c]),
                     qPrintable(QStringLiteral("%1 case %2: %3").arg(QLatin1String(e.plot()->key)).arg(c + 1)
                                    .arg(e.points()[0].values[std::size_t(c)], 0, 'g', 17)));
    }
    // No suspended solids: a gap in every curve, and the read-out says so.
    e.sweep(key, 500, 1500, 4, plantPlotId(PlantFigureId::AirToSolids));
    for (const ExplorePoint& p : e.points()) {
        QVERIFY(p.ran());
        for (double v : p.values)
            QVERIFY(std::isnan(v));
    }
    for (const ChartSeries& s : chartPlan(e, false, asGiven).series)
        QVERIFY2(!(s.kind == ChartSeries::Line && s.name.startsWith(QLatin1String("Case"))), qPrintable(s.name));
    QVERIFY2(e.readoutText(0, false).contains(QStringLiteral(": Case 1 no figure; Case 2 no figure; Case 3 no figure")),
             qPrintable(e.readoutText(0, false)));
    QVERIFY2(e.notes().contains(QStringLiteral("No air-to-solids ratio without the raw water's suspended solids.")),
             qPrintable(e.notes()));
    // Plant inputs the core refuses give no figure, and the note says why.
    Case refused = design(PathCode::RecZL);
    PlantInputs bad;
    bad.pumpEfficiencyPct = 0;
    refused.plant = bad;
    Exploration r = explore(refused);
    r.sweep(key, 500, 1500, 2, plantPlotId(PlantFigureId::PumpEnergy));
    QVERIFY(std::isnan(r.points()[0].values[0]));
    QVERIFY2(r.notes().contains(QStringLiteral("No plant figure: The pump efficiency must be greater than 0 % and at "
                                               "most 100 %.")),
             qPrintable(r.notes()));

    // plant.py, run AirnsL: the case's own inputs.
    Case air = design(PathCode::RecnsL);
    air.path = PathCode::AirnsL;
    std::erase_if(air.inputs, [](const CaseEntry& entry) { return entry.key == QLatin1String("recycle_ratio_pct"); });
    setAll(air, {{"air_requirement_mg_L", 8}});
    PlantInputs in;
    in.pumpEfficiencyPct = 75, in.pumpLosses_kPa = 50, in.compressorEfficiencyPct = 55;
    in.bubbleDiameter_um = 60, in.suspendedSolids_mg_L = 150, in.electricityPricePerKWh = 0.2;
    air.plant = in;
    const Figure airnsL[] = {
        {PlantFigureId::PumpEnergy, {2.15024965342521042E+1}},
        {PlantFigureId::AirToSolids, {5.33333333333333333E-2}},
        {PlantFigureId::EnergyCostPerYear, {3.92250042409665502E+4}},
        {PlantFigureId::FreeAir, {6.94952494846654121E+0}},
    };
    Exploration a = explore(air);
    QVERIFY(a.base().ok());
    for (const Figure& f : airnsL) {
        a.sweep(key, 1000, 1000, 1, plantPlotId(f.id));
        for (int c = 0; c < 3; ++c)
            QVERIFY2(near(a.points()[0].values[std::size_t(c)], f.cases[0]), a.plot()->key);
    }
    // Inputs taken after the sweep (the plant window's) give the same figures.
    Case bare = air;
    bare.plant.reset();
    Exploration later = explore(bare);
    later.sweep(key, 1000, 1000, 1, plantPlotId(PlantFigureId::PumpEnergy));
    later.setPlantInputs(in);
    for (int c = 0; c < 3; ++c)
        QVERIFY(near(later.points()[0].values[std::size_t(c)], airnsL[0].cases[0]));
    // Shown in its significant figures.
    QVERIFY2(a.readoutText(0, false).contains(QStringLiteral("Case 1 6.950 Nm3/h")), qPrintable(a.readoutText(0, false)));
    // An analysis is offered none that rests on a raw water flow.
    const std::vector<PlotDef> analysis = explore(measured()).plots();
    QVERIFY(std::any_of(analysis.begin(), analysis.end(),
                        [](const PlotDef& p) { return p.id == plantPlotId(PlantFigureId::PumpEnergy); }));
    QVERIFY(std::none_of(analysis.begin(), analysis.end(),
                         [](const PlotDef& p) { return p.id == plantPlotId(PlantFigureId::PumpShaftPower); }));
}

// In US customary units the axes, the read-out and the points carry the US
// unit, converted by the exact factors (plant.py's, from the units'
// definitions); in SI nothing changes.
void ExplorationTest::usUnitsConvertTheAxesByTheExactFactors()
{
    const QString key = QStringLiteral("saturator_pressure_kPa");
    Exploration e = explore(design(PathCode::RecZL));
    e.sweep(key, 300, 600, 3, PlotId::FlowPerSaturator);
    const ChartPlan si = chartPlan(e, false, asGiven);
    e.setUnits(UnitSystem::USCustomary);
    const ChartPlan us = chartPlan(e, false, asGiven);
    QCOMPARE(si.x.title, QStringLiteral("Saturator pressure (gauge) [kPa]"));
    QCOMPARE(us.x.title, QStringLiteral("Saturator pressure (gauge) [psi]"));
    QCOMPARE(us.y.title, QStringLiteral("Flow per saturator [gpm]"));
    const double psiPerKPa = 1.45037737730209215E-1, gpmPerM3h = 4.40286753930247359E+0;
    const ChartSeries* siCurve = nullptr;
    const ChartSeries* usCurve = nullptr;
    for (const ChartSeries& s : si.series)
        if (s.kind == ChartSeries::Line && s.name == QLatin1String("All cases"))
            siCurve = &s;
    for (const ChartSeries& s : us.series)
        if (s.kind == ChartSeries::Line && s.name == QLatin1String("All cases"))
            usCurve = &s;
    QVERIFY(siCurve && usCurve);
    QCOMPARE(usCurve->points.size(), siCurve->points.size());
    for (qsizetype i = 0; i < siCurve->points.size(); ++i) {
        QVERIFY(near(usCurve->points[i].x(), siCurve->points[i].x() * psiPerKPa));
        QVERIFY(near(usCurve->points[i].y(), siCurve->points[i].y() * gpmPerM3h));
    }
    QVERIFY2(e.readoutText(0, false).startsWith(QStringLiteral("Saturator pressure (gauge) [psi] = 43.5113: All cases ")),
             qPrintable(e.readoutText(0, false)));
    QVERIFY(e.readoutText(0, false).section(u'\n', 0, 0).endsWith(QStringLiteral(" gpm")));
    QVERIFY(near(e.inputValue(e.shownX(300)), 300));
    // A loading through the water's density at the point's temperature: at
    // 20 oC 1 kg/(m2 s) is plant.py's 1.4752... gpm/ft2.
    Exploration d = explore(design(PathCode::RecZL));
    d.setUnits(UnitSystem::USCustomary);
    Case byDiameter = design(PathCode::RecZL);
    byDiameter.path = PathCode::RecZD;
    std::erase_if(byDiameter.inputs,
                  [](const CaseEntry& entry) { return entry.key == QLatin1String("hydraulic_loading_kg_m2s"); });
    byDiameter.setCase(QStringLiteral("saturator_diameter_m"), 0, CaseValue::fromNumber(0.3));
    byDiameter.setCase(QStringLiteral("saturator_diameter_m"), 1, CaseValue::fromNumber(0.25));
    byDiameter.setCase(QStringLiteral("saturator_diameter_m"), 2, CaseValue::fromNumber(0.2));
    d.setRun(byDiameter);
    d.setUnits(UnitSystem::USCustomary);
    QVERIFY2(d.base().ok(), qPrintable(d.base().message));
    d.sweep(QStringLiteral("temperature_C"), 20, 20, 1, PlotId::Loading);
    const ExplorePoint& p = d.points()[0];
    QVERIFY(p.ran());
    QVERIFY(near(d.shownValue(p, 1), 1.47521677053125301E+0));
    QVERIFY(near(d.shownX(20), 68));
    QCOMPARE(chartPlan(d, false, asGiven).y.title, QStringLiteral("Hydraulic loading [gpm/ft2]"));
}

// A plant figure per volume of raw water names the volume of the unit
// system in its title, as its unit does; on the axis and in the Show list its
// "per ..." is left to the unit, so that the name fits them.
void ExplorationTest::plantFigureTitlesNameTheSystemsVolume_data()
{
    QTest::addColumn<PlantFigureId>("figure");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("axisTitle");
    QTest::addColumn<QString>("inTitle");
    QTest::newRow("pump energy, SI") << PlantFigureId::PumpEnergy << UnitSystem::SI
                                     << QStringLiteral("Pump energy per m3 of raw water [Wh/m3]")
                                     << QStringLiteral("Pump energy [Wh/m3]")
                                     << QStringLiteral(": pump energy per m3 of raw water over ");
    QTest::newRow("pump energy, US") << PlantFigureId::PumpEnergy << UnitSystem::USCustomary
                                     << QStringLiteral("Pump energy per Mgal of raw water [kWh/Mgal]")
                                     << QStringLiteral("Pump energy [kWh/Mgal]")
                                     << QStringLiteral(": pump energy per Mgal of raw water over ");
    QTest::newRow("compressor energy, US") << PlantFigureId::CompressorEnergy << UnitSystem::USCustomary
                                           << QStringLiteral("Compressor energy per Mgal of raw water [kWh/Mgal]")
                                           << QStringLiteral("Compressor energy [kWh/Mgal]")
                                           << QStringLiteral(": compressor energy per Mgal of raw water over ");
    QTest::newRow("energy cost, US") << PlantFigureId::EnergyCost << UnitSystem::USCustomary
                                     << QStringLiteral("Energy cost per 1000 gal of raw water [per 1000 gal]")
                                     << QStringLiteral("Energy cost [per 1000 gal]")
                                     << QStringLiteral(": energy cost per 1000 gal of raw water over ");
    QTest::newRow("air per hour, US") << PlantFigureId::AirPerHour << UnitSystem::USCustomary
                                      << QStringLiteral("Air dissolved per hour [lb/h]")
                                      << QStringLiteral("Air dissolved [lb/h]")
                                      << QStringLiteral(": air dissolved per hour over ");
}

void ExplorationTest::plantFigureTitlesNameTheSystemsVolume()
{
    QFETCH(PlantFigureId, figure);
    QFETCH(UnitSystem, units);
    QFETCH(QString, title);
    QFETCH(QString, axisTitle);
    QFETCH(QString, inTitle);
    Case run = design(PathCode::RecZL);
    PlantInputs in;
    in.electricityPricePerKWh = 0.2;
    run.plant = in;
    Exploration e = explore(run);
    e.setUnits(units);
    e.sweep(QStringLiteral("raw_water_flow_m3_h"), 500, 1500, 2, plantPlotId(figure));
    QVERIFY(e.plot());
    QCOMPARE(plotTitle(*e.plot(), units), title);
    QCOMPARE(plotShortTitle(*e.plot(), units), axisTitle);
    QCOMPARE(e.plotAxisTitle(), axisTitle);
    QCOMPARE(chartPlan(e, false, asGiven).y.title, axisTitle);
    QVERIFY2(e.title().contains(inTitle), qPrintable(e.title()));
}

// Overlays are named by their files' names; two of the same name in other
// folders by the folder's name too (the whole path where those clash as
// well), in the legend as in the list; removed, the other's name is plain
// again.
void ExplorationTest::overlaysOfOneFileNameAreToldApart_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("names apart") << QStringList{"/data/a/one.korvan.json", "/data/b/two.korvan.json"}
                                 << QStringList{"one.korvan.json", "two.korvan.json"};
    QTest::newRow("one name, two folders")
        << QStringList{"/data/site-a/plant.korvan.json", "/data/site-b/plant.korvan.json", "/data/c/two.korvan.json"}
        << QStringList{"site-a/plant.korvan.json", "site-b/plant.korvan.json", "two.korvan.json"};
    QTest::newRow("folders of one name") << QStringList{"/x/site/plant.korvan.json", "/y/site/plant.korvan.json"}
                                         << QStringList{"/x/site/plant.korvan.json", "/y/site/plant.korvan.json"};
}

void ExplorationTest::overlaysOfOneFileNameAreToldApart()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    Exploration e = explore(design(PathCode::RecZL));
    e.sweep(QStringLiteral("temperature_C"), 10, 30, 2, PlotId::Efficiency);
    QString why;
    for (const QString& f : files)
        QVERIFY(e.addOverlay(otherDesign(), f, &why));
    QStringList shown, keys;
    for (const ExploreOverlay& o : e.overlays())
        shown << o.name;
    QCOMPARE(shown, names);
    for (const ChartSeries& s : chartPlan(e, false, asGiven).series)
        if (s.inLegend && s.name.endsWith(QLatin1String(".korvan.json")))
            keys << s.name;
    QCOMPARE(keys, names);
    e.removeOverlay(0);
    QCOMPARE(e.overlays().front().name, QFileInfo(files[1]).fileName());
}

QTEST_GUILESS_MAIN(ExplorationTest)
#include "tst_exploration.moc"
