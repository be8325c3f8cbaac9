// Runs side by side without screens: every figure of the table is the one
// the case gives run alone (its `korvan run` results, bit for bit), the
// inputs are marked as differing exactly where the cases differ, and a file
// that could not be read or a run that did not end keeps its column.
#include <QJsonArray>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "CaseRun.h"
#include "Comparison.h"
#include "PlantFigures.h"

using namespace korvan;

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr AnalysisMethod kMethods[] = {AnalysisMethod::Assumed, AnalysisMethod::Predicted,
                                       AnalysisMethod::Measured};
constexpr PathCode kPaths[] = {PathCode::RecnsL, PathCode::RecnsD, PathCode::RecZL, PathCode::RecZD,
                               PathCode::AirnsL, PathCode::AirnsD, PathCode::AirZL, PathCode::AirZD};

// n cases of a road, its methods or paths in turn, each at its own
// temperature.
std::vector<Case> casesOf(Road road, int n)
{
    std::vector<Case> cases;
    for (int i = 0; i < n; ++i) {
        Case c = templateCase(road == Road::Analysis ? RunType::analysis(kMethods[i % 3])
                                                     : RunType::design(kPaths[i % 8]));
        c.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(20 + 0.5 * i));
        cases.push_back(std::move(c));
    }
    return cases;
}

Comparison compared(const std::vector<Case>& cases)
{
    std::vector<ComparedCase> in;
    for (std::size_t i = 0; i < cases.size(); ++i)
        in.push_back({QStringLiteral("case%1.json").arg(i), cases[i], {}});
    return compareCases(std::move(in));
}

// The columns of run r.
std::vector<std::size_t> columnsOf(const Comparison& c, int r)
{
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < c.columns.size(); ++i)
        if (c.columns[i].run == r)
            columns.push_back(i);
    return columns;
}

QStringList differing(const Comparison& c)
{
    QStringList keys;
    for (const ComparisonRow& row : c.rows)
        if (row.differs)
            keys << row.key;
    return keys;
}

} // namespace

class ComparisonTest : public QObject {
    Q_OBJECT

private slots:
    void figuresAreEachRunsOwn_data();
    void figuresAreEachRunsOwn();
    void differencesAreMarkedWhereTheCasesDiffer();
    void runsThatDidNotRunKeepTheirColumns();
    void csvHasAColumnPerRunOrCase();
    void usUnitsConvertWithTheExactFactors();
    void bestAndSortingOfARow();
    void bestOfEachRow_data();
    void bestOfEachRow();
};

void ComparisonTest::figuresAreEachRunsOwn_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("runs");
    QTest::newRow("two analyses") << int(Road::Analysis) << 2;
    QTest::newRow("eight analyses") << int(Road::Analysis) << 8;
    QTest::newRow("two designs") << int(Road::Design) << 2;
    QTest::newRow("eight designs") << int(Road::Design) << 8;
}

// Every number of each run's own results has its row, and each of the run's
// columns holds it (a design's case in its case's column).
void ComparisonTest::figuresAreEachRunsOwn()
{
    QFETCH(int, road);
    QFETCH(int, runs);
    const std::vector<Case> cases = casesOf(Road(road), runs);
    const Comparison c = compared(cases);
    QVERIFY(c.allRan());
    QCOMPARE(int(c.runs.size()), runs);
    QCOMPARE(int(c.columns.size()), runs * (Road(road) == Road::Design ? 3 : 1));
    int checked = 0;
    for (int r = 0; r < runs; ++r) {
        const CaseResult alone = runCase(cases[std::size_t(r)]);
        QVERIFY(alone.ok());
        const QJsonObject own = runOutputJson(cases[std::size_t(r)], alone);
        const std::vector<std::size_t> columns = columnsOf(c, r);
        // key → the value, or three; a per-gas object gives a row per gas.
        const auto check = [&](const QString& key, const QJsonValue& v) {
            const ComparisonRow* row = c.row(QStringLiteral("results.") + key);
            QVERIFY2(row, qPrintable(key));
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const QJsonValue want = v.isArray() ? v.toArray().at(qsizetype(k)) : v;
                const ComparisonCell& cell = row->cells[columns[k]];
                QVERIFY2(cell.number && sameBits(*cell.number, want.toDouble()), qPrintable(key));
                QCOMPARE(cell.text, shortestNumber(want.toDouble()));
                ++checked;
            }
        };
        const QJsonObject results = own.value("results").toObject();
        for (auto it = results.begin(); it != results.end(); ++it) {
            if (it->isObject()) {
                const QJsonObject gases = it->toObject();
                for (auto g = gases.begin(); g != gases.end(); ++g)
                    check(it.key() + '.' + g.key(), *g);
            } else {
                check(it.key(), *it);
            }
        }
        // The plant figures of the run with the default inputs, bit for bit.
        const PlantFigures plant = plantFigures(alone.record, cases[std::size_t(r)], PlantInputs{});
        QVERIFY(plant.ok());
        QCOMPARE(plant.cases.size(), columns.size());
        for (const PlantFigureDef& def : plantFigureDefs()) {
            const ComparisonRow* row = c.row(QStringLiteral("plant.") + def.key);
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const std::optional<double> want = plant.cases[k].*def.field;
                if (def.id == PlantFigureId::RecycleRatio || !want) {
                    QVERIFY(!row || !row->cells[columns[k]].number);
                    continue;
                }
                QVERIFY2(row && row->cells[columns[k]].number && sameBits(*row->cells[columns[k]].number, *want),
                         def.key);
                ++checked;
            }
        }
        // The findings, counted by severity from the run's own list: a
        // design case's column counts its case's and every case's.
        for (std::size_t k = 0; k < columns.size(); ++k) {
            std::map<QString, int> counts;
            for (const QJsonValue& f : own.value("findings").toArray()) {
                const QJsonValue n = f.toObject().value("case");
                if (columns.size() == 1 || n.isNull() || n.toInt() == int(k) + 1)
                    ++counts[f.toObject().value("severity").toString()];
            }
            for (const char* severity : {"outside_model", "outside_practice", "note"}) {
                const ComparisonRow* row = c.row(QStringLiteral("findings.") + severity);
                QVERIFY(row);
                QCOMPARE(row->cells[columns[k]].text, QString::number(counts[severity]));
            }
        }
    }
    QVERIFY(checked >= runs * 16);
}

void ComparisonTest::differencesAreMarkedWhereTheCasesDiffer()
{
    const Case base = templateCase(RunType::design(PathCode::RecnsL));
    // The same values, one typed as a text: nothing differs.
    Case typed = base;
    typed.set("temperature_C", CaseValue::fromText(" 20.0"));
    QCOMPARE(differing(compared({base, typed})), QStringList());

    Case warmer = base, looser = base;
    warmer.set("temperature_C", CaseValue::fromNumber(25));
    looser.setCase("hydraulic_loading_kg_m2s", 1, CaseValue::fromNumber(35));
    const Comparison c = compared({base, warmer, looser});
    QCOMPARE(differing(c), (QStringList{"inputs.temperature_C", "inputs.hydraulic_loading_kg_m2s"}));
    // Each case's loading in its own column.
    const ComparisonRow* loading = c.row(u"inputs.hydraulic_loading_kg_m2s");
    QCOMPARE(loading->unit, "kg/m2s");
    QCOMPARE(loading->cells[7].text, "35");
    QCOMPARE(loading->cells[1].text, "30");

    // Two methods: the method, and what only one of them takes (the
    // efficiency, assumed by the one, the packing of the other).
    const RunType assumed = RunType::analysis(AnalysisMethod::Assumed);
    const RunType predicted = RunType::analysis(AnalysisMethod::Predicted);
    QStringList onlyOne{"method"};
    for (const QString& key : allCaseInputKeys())
        if (caseInputKeys(assumed).contains(key) != caseInputKeys(predicted).contains(key))
            onlyOne << "inputs." + key;
    QVERIFY(onlyOne.contains("inputs.efficiency_pct"));
    QVERIFY(onlyOne.contains("inputs.specific_area_m2_m3"));
    QCOMPARE(differing(compared({templateCase(assumed), templateCase(predicted)})), onlyOne);

    // A plant object with the suspended solids alone: the other plant
    // inputs are the defaults (pump 70 %, no losses, compressor 60 %,
    // bubbles of 40 um), as they are for a case without one.
    Case solids = base;
    solids.plant = PlantInputs{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 200, std::nullopt};
    const Comparison p = compared({base, solids});
    QCOMPARE(differing(p), QStringList{"inputs.plant.suspended_solids_mg_L"});
    for (const auto& [key, value] : {std::pair{"pump_efficiency_pct", 70}, std::pair{"pump_losses_kPa", 0},
                                     std::pair{"compressor_efficiency_pct", 60}, std::pair{"bubble_diameter_um", 40}})
        for (const ComparisonCell& cell : p.row(QStringLiteral("inputs.plant.") + key)->cells)
            QCOMPARE(cell.number, std::optional<double>(value));
}

void ComparisonTest::runsThatDidNotRunKeepTheirColumns()
{
    const Case base = templateCase(RunType::design(PathCode::AirZD));
    Case hot = base;
    hot.set("temperature_C", CaseValue::fromNumber(150));
    const Comparison c = compareCases(
        {{"a.json", base, {}}, {"bad.json", std::nullopt, "bad.json: version: missing"}, {"hot.json", hot, {}}});
    QVERIFY(!c.allRan());
    QCOMPARE(c.columns.size(), std::size_t(7));
    QCOMPARE(c.columns[3].title, "bad.json");
    QCOMPARE(c.columns[4].title, "hot.json case 1");
    const ComparisonRow* status = c.row(u"status");
    const ComparisonRow* message = c.row(u"message");
    QVERIFY(status && message);
    QCOMPARE(status->cells[0].text, "ok");
    QCOMPARE(status->cells[3].text, "not_read");
    QCOMPARE(message->cells[3].text, "bad.json: version: missing");
    QCOMPARE(status->cells[6].text, "refused");
    QVERIFY2(message->cells[6].text.contains("Temperature must lie between 0 and 100C"),
             qPrintable(message->cells[6].text));
    QCOMPARE(message->cells[0].text, QString());
    // The file that was not read gives no values; the refused run its inputs
    // and no results.
    for (const ComparisonRow& row : c.rows) {
        if (row.kind != ComparisonRowKind::Status)
            QVERIFY2(row.cells[3].text.isEmpty(), qPrintable(row.key));
        if (row.kind == ComparisonRowKind::Result || row.kind == ComparisonRowKind::Findings)
            QVERIFY2(row.cells[5].text.isEmpty() && !row.cells[0].text.isEmpty(), qPrintable(row.key));
    }
    QCOMPARE(c.row(u"inputs.temperature_C")->cells[5].text, "150");
    QCOMPARE(differing(c), QStringList{"inputs.temperature_C"});

    const QJsonObject json = comparisonJson(c);
    const QJsonArray runs = json.value("runs").toArray();
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[1].toObject().value("status").toString(), "not_read");
    QVERIFY(!runs[1].toObject().contains("results"));
    QCOMPARE(runs[2].toObject().value("results").toObject(), QJsonObject());
    QCOMPARE(json.value("differing_inputs").toArray(), QJsonArray{"temperature_C"});
}

// The layout: a header of the columns, one record per row, "differs" on the
// inputs, numbers with "." whatever the locale.
void ComparisonTest::csvHasAColumnPerRunOrCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Case analysis = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    const Case design = templateCase(RunType::design(PathCode::RecnsL));
    const QList<QByteArray> lines =
        comparisonCsv(compareCases({{"a,1.json", analysis, {}}, {"d.json", design, {}}})).split('\n');
    QLocale::setDefault(QLocale::c());
    QCOMPARE(lines[0], "quantity,unit,differs,\"a,1.json\",d.json case 1,d.json case 2,d.json case 3\r");
    QCOMPARE(lines[1], "status,,,ok,ok,ok,ok\r");
    QVERIFY(lines.contains("inputs.temperature_C,oC,no,20,20,20,20\r"));
    QVERIFY(lines.contains("inputs.hydraulic_loading_kg_m2s,kg/m2s,yes,,20,30,40\r"));
    QVERIFY(lines.contains("results.temperature_K,K,,293.15,293.15,293.15,293.15\r"));
    QVERIFY(lines.contains("inputs.critical_surface_tension_kg_s2,kg/s2,yes,,0.033,0.033,0.033\r"));
    QCOMPARE(lines.last(), QByteArray());
}

// In US customary units each converted figure is its SI value times the
// unit's published factor (NIST SP 811, Appendix B: 1 psi = 6.894757 kPa,
// 1 in = 25.4 mm, 1 ft = 0.3048 m, 1 US gal = 3.785411784 L, 1 hp =
// 745.69987 W), a temperature 32 + 1.8 t (from kelvin, of t - 273.15), a loading through the water's
// density; what differs stays, and the figures every system shows alike
// are untouched.
void ComparisonTest::usUnitsConvertWithTheExactFactors()
{
    Case cold = templateCase(RunType::design(PathCode::RecZL));
    Case warm = cold;
    warm.set("temperature_C", CaseValue::fromNumber(30));
    const Comparison si = compared({cold, warm});
    const Comparison us = comparisonInUnits(si, UnitSystem::USCustomary);
    QCOMPARE(us.units, UnitSystem::USCustomary);
    QCOMPARE(comparisonJson(us).value("units").toString(), "us");
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); };
    const struct {
        const char* key;
        const char* unit;
        double (*want)(double si);
    } rows[] = {
        {"inputs.temperature_C", "oF", [](double t) { return 32 + 1.8 * t; }},
        {"inputs.saturator_pressure_kPa", "psi", [](double p) { return p / 6.894757293168361; }},
        {"inputs.packing_depth_mm", "in", [](double z) { return z / 25.4; }},
        {"results.saturator_diameter_m", "ft", [](double d) { return d / 0.3048; }},
        {"inputs.raw_water_flow_m3_h", "gpm", [](double q) { return q * 1000 / 3.785411784 / 60; }},
        {"plant.pump_power_kW", "hp", [](double p) { return p * 1000 / 745.69987158227022; }},
        {"results.efficiency_pct", "%", [](double n) { return n; }},
        {"results.temperature_K", "oF", [](double t) { return 32 + 1.8 * (t - 273.15); }},
    };
    for (const auto& r : rows) {
        const ComparisonRow* a = si.row(QString::fromLatin1(r.key));
        const ComparisonRow* b = us.row(QString::fromLatin1(r.key));
        QVERIFY2(a && b, r.key);
        QCOMPARE(b->unit, QLatin1String(r.unit));
        QCOMPARE(b->differs, a->differs);
        for (std::size_t i = 0; i < a->cells.size(); ++i) {
            QVERIFY2(b->cells[i].number && near(*b->cells[i].number, r.want(*a->cells[i].number)), r.key);
            QCOMPARE(b->cells[i].text, shortestNumber(*b->cells[i].number));
        }
    }
    QCOMPARE(us.row(u"inputs.temperature_C")->cells[0].text, "68");
    // 1 Wh/m3 is 3.785411784 kWh per million US gallons.
    const ComparisonRow* energy = us.row(u"plant.pump_energy_Wh_m3");
    QCOMPARE(energy->unit, "kWh/Mgal");
    QCOMPARE(energy->title, "Pump energy per volume of raw water");
    QCOMPARE(si.row(u"plant.pump_energy_Wh_m3")->title, "Pump energy per m3 of raw water");
    QVERIFY(near(*energy->cells[0].number, *si.row(u"plant.pump_energy_Wh_m3")->cells[0].number * 3.785411784));
    // 1 gpm/ft2 = 2.44475 m/h of water: the loading over the density of
    // each run's water, at 20 and at 30 oC.
    const ComparisonRow* loading = us.row(u"inputs.hydraulic_loading_kg_m2s");
    QCOMPARE(loading->unit, "gpm/ft2");
    for (std::size_t i = 0; i < loading->cells.size(); ++i) {
        const ComparisonRun& run = si.runs[std::size_t(si.columns[i].run)];
        const double L = *si.row(u"inputs.hydraulic_loading_kg_m2s")->cells[i].number;
        QVERIFY(near(*loading->cells[i].number, L / run.result.record.rho * 3600 / 2.44475));
    }
    QVERIFY(*loading->cells[0].number != *loading->cells[3].number);
    // The JSON's rows carry the same figures, a value per column.
    const QJsonArray jsonRows = comparisonJson(us).value("rows").toArray();
    const int t = int(us.row(u"inputs.temperature_C") - us.rows.data());
    QCOMPARE(jsonRows[t].toObject().value("unit").toString(), "oF");
    QCOMPARE(jsonRows[t].toObject().value("values").toArray(), (QJsonArray{68, 68, 68, 86, 86, 86}));
    QCOMPARE(comparisonJson(us).value("columns").toArray().size(), 6);
    // The CSV of the table in US units says so in its units.
    QVERIFY(comparisonCsv(us).contains("inputs.temperature_C,oF,yes,68,68,68,86,86,86\r\n"));
}

// The best of a row is the least or the most of its numbers, every column
// that has it; a row with no best, or one number, or all alike, has none.
// Sorting puts the columns without a number last.
void ComparisonTest::bestAndSortingOfARow()
{
    const auto row = [](ComparisonBest best, std::vector<std::optional<double>> values) {
        ComparisonRow r;
        r.best = best;
        for (const std::optional<double>& v : values)
            r.cells.push_back(v ? ComparisonCell{shortestNumber(*v), v} : ComparisonCell{});
        return r;
    };
    using B = ComparisonBest;
    QCOMPARE(bestColumns(row(B::Least, {3, 1, std::nullopt, 1, 2})), (std::vector<int>{1, 3}));
    QCOMPARE(bestColumns(row(B::Most, {3, 1, std::nullopt, 1, 2})), std::vector<int>{0});
    QCOMPARE(bestColumns(row(B::None, {3, 1})), std::vector<int>());
    QCOMPARE(bestColumns(row(B::Least, {std::nullopt, 1})), std::vector<int>());
    QCOMPARE(bestColumns(row(B::Least, {2, 2})), std::vector<int>());
    // The same efficiency reached at two pressures, one ulp apart: a tie,
    // and all alike, no best.
    const double efficiency = 61.94269178314282, ulpBelow = std::nextafter(efficiency, 0.0);
    QCOMPARE(bestColumns(row(B::Most, {efficiency, 58.1, ulpBelow})), (std::vector<int>{0, 2}));
    QCOMPARE(bestColumns(row(B::Most, {ulpBelow, efficiency})), std::vector<int>());
    QCOMPARE(bestColumns(row(B::Least, {0, 1})), std::vector<int>{0});
    QCOMPARE(columnsSortedBy(row(B::None, {3, std::nullopt, 1, 2}), true), (std::vector<int>{2, 3, 0, 1}));
    QCOMPARE(columnsSortedBy(row(B::None, {3, std::nullopt, 1, 2}), false), (std::vector<int>{0, 3, 2, 1}));

    // In a table: the least depth of three designs at a fixed efficiency.
    Case shallow = templateCase(RunType::design(PathCode::RecnsL));
    const Comparison c = compared({shallow});
    const ComparisonRow* depth = c.row(u"results.packing_depth_mm");
    QCOMPARE(depth->best, B::Least);
    QVERIFY(!depth->bestBecause.isEmpty());
    std::vector<int> least;
    const double lowest = std::min({*depth->cells[0].number, *depth->cells[1].number, *depth->cells[2].number});
    for (int i = 0; i < 3; ++i)
        if (*depth->cells[std::size_t(i)].number == lowest)
            least.push_back(i);
    QCOMPARE(bestColumns(*depth), least);
    QCOMPARE(c.row(u"results.max_solubility_saturator_mg_L.air")->best, B::None);
    // What the window and the page show of a figure.
    QCOMPARE(shownCellText({"", 293.15}), "293.15");
    QCOMPARE(shownCellText({"", 8.87034376059288}), "8.8703");
    QCOMPARE(shownCellText({"", 163416.44759556607}), "163416");
    QCOMPARE(shownCellText({"", 0.033}), "0.033");
    QCOMPARE(shownCellText({"", -0.00001}), "-0.00001");
    QCOMPARE(shownCellText({"refused", std::nullopt}), "refused");
}

void ComparisonTest::bestOfEachRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("best");
    QTest::addColumn<std::vector<int>>("columns");
    using B = ComparisonBest;
    // Two plants of one design, of 1000 and 2000 m3/h: the columns 0-2 and
    // 3-5.  Per m3 of raw water their pumps need the same, and together the
    // smaller plant needs less, which is no merit of its design.
    QTest::newRow("pump energy per m3") << "plant.pump_energy_Wh_m3" << int(B::Least) << std::vector<int>{};
    QTest::newRow("pump power") << "plant.pump_power_kW" << int(B::None) << std::vector<int>{};
    QTest::newRow("pump hydraulic power") << "plant.pump_hydraulic_power_kW" << int(B::None) << std::vector<int>{};
    QTest::newRow("pump energy per day") << "plant.pump_energy_kWh_d" << int(B::None) << std::vector<int>{};
    QTest::newRow("compressor power") << "plant.compressor_power_kW" << int(B::None) << std::vector<int>{};
    QTest::newRow("compressor energy per day") << "plant.compressor_energy_kWh_d" << int(B::None)
                                               << std::vector<int>{};
    QTest::newRow("compressor energy per m3") << "plant.compressor_energy_Wh_m3" << int(B::Least)
                                              << std::vector<int>{};
    // The loading of case 1 is the least, so its depth is.
    QTest::newRow("packing depth") << "results.packing_depth_mm" << int(B::Least) << std::vector<int>{0, 3};
    QTest::newRow("air dissolved per day") << "plant.air_to_saturator_kg_d" << int(B::None) << std::vector<int>{};
    QTest::newRow("notes") << "findings.note" << int(B::None) << std::vector<int>{};
}

// Which rows have a best, and where it is marked.
void ComparisonTest::bestOfEachRow()
{
    QFETCH(QString, key);
    QFETCH(int, best);
    QFETCH(std::vector<int>, columns);
    const Case small = templateCase(RunType::design(PathCode::RecnsL));
    Case large = small;
    large.set("raw_water_flow_m3_h", CaseValue::fromNumber(2000));
    const Comparison c = compared({small, large});
    const ComparisonRow* row = c.row(key);
    QVERIFY2(row, qPrintable(key));
    QCOMPARE(int(row->best), best);
    QCOMPARE(row->bestBecause.isEmpty(), best == int(ComparisonBest::None));
    QCOMPARE(bestColumns(*row), columns);
}

QTEST_GUILESS_MAIN(ComparisonTest)
#include "tst_comparison.moc"
