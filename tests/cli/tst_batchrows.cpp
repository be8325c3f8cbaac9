// The batch reads a plainly good row straight from its cells; that must be
// the very case the table reading of the cases library gives, and any other
// row must be left to it.
#include "CaseRows.h"

#include <QTest>

using namespace korvan;

using Cells = QList<QPair<QString, QString>>;

namespace {

csv::Record recordOf(const QStringList& cells)
{
    csv::Record r;
    for (const QString& c : cells)
        r.append(c.toStdString());
    r.setLine(2);
    return r;
}

} // namespace

class BatchRowsTest : public QObject {
    Q_OBJECT

private slots:
    void plainRowIsTheLibrarysCase_data();
    void plainRowIsTheLibrarysCase();
};

void BatchRowsTest::plainRowIsTheLibrarysCase_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("plain");

    auto withCell = [](Case c, const QString& column, const QString& text) {
        QList<QPair<QString, QString>> cells = caseCells(c);
        bool found = false;
        for (auto& cell : cells)
            if (cell.first == column)
                cell.second = text, found = true;
        if (!found)
            cells.append({column, text});
        return cells;
    };
    for (const RunType t : runTypes)
        QTest::newRow(qPrintable(t.isAnalysis() ? methodName(t.method) : pathName(t.path)))
            << caseCells(templateCase(t)) << true;

    Case named = templateCase(RunType::design(PathCode::RecZD));
    named.projectName = QString::fromUtf8("Nord, \"étage\" 2");
    named.projectDesigner = "  ";
    QTest::newRow("project head") << caseCells(named) << true;
    const Case a = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    QTest::newRow("negative") << withCell(a, "temperature_C", "-0.5") << true;
    QTest::newRow("blanks around") << withCell(a, "temperature_C", " 20 ") << false;
    QTest::newRow("sign") << withCell(a, "temperature_C", "+20") << false;
    QTest::newRow("exponent") << withCell(a, "temperature_C", "2e1") << false;
    QTest::newRow("trailing point") << withCell(a, "temperature_C", "20.") << false;
    QTest::newRow("letters") << withCell(a, "temperature_C", "2O.5") << false;
    QTest::newRow("missing") << withCell(a, "temperature_C", "") << false;
    QTest::newRow("unused key") << withCell(a, "raw_water_flow_m3_h", "1000") << false;
    QTest::newRow("path on an analysis") << withCell(a, "path", "RecnsL") << false;
    QTest::newRow("unknown method") << withCell(a, "method", "guessed") << false;
    QTest::newRow("method in blanks") << withCell(a, "method", " assumed ") << true;
    const Case d = templateCase(RunType::design(PathCode::RecnsD));
    QTest::newRow("one case missing") << withCell(d, "saturator_diameter_m_2", "") << false;
    QTest::newRow("single diameter on a design") << withCell(d, "saturator_diameter_m", "1") << false;
    // A count with decimals is the table reader's to take ("2.0") or refuse
    // ("2.5": no whole number of saturators).
    QTest::newRow("saturators whole") << withCell(d, "saturators", "3") << true;
    QTest::newRow("saturators with decimals") << withCell(d, "saturators", "2.5") << false;
    QTest::newRow("saturators with a zero decimal") << withCell(d, "saturators", "2.0") << false;
    // A plant cell: blank (the default) or a plain number in its range.
    Case plant = d;
    plant.plant = PlantInputs{};
    plant.plant->pumpLosses_kPa = 12.5;
    plant.plant->suspendedSolids_mg_L.reset();
    QTest::newRow("plant inputs") << caseCells(plant) << true;
    QTest::newRow("plant cell negative") << withCell(d, "plant_pump_losses_kPa", "-1") << false;
    QTest::newRow("plant cell out of its range") << withCell(d, "plant_pump_efficiency_pct", "100.5") << false;
    QTest::newRow("plant cell in blanks") << withCell(d, "plant_pump_efficiency_pct", " 75") << false;
    QTest::newRow("plant cell with an exponent") << withCell(d, "plant_bubble_diameter_um", "4e1") << false;
    QTest::newRow("plant cell blank") << withCell(d, "plant_bubble_diameter_um", " ") << true;
}

void BatchRowsTest::plainRowIsTheLibrarysCase()
{
    QFETCH(Cells, cells);
    QFETCH(bool, plain);
    // Every column of a table, in its order; the row's cells in theirs.
    const QStringList columns = allCaseColumns();
    QStringList row;
    QList<QPair<QString, QString>> all;
    for (const QString& c : columns) {
        QString text;
        for (const auto& cell : cells)
            if (cell.first == c)
                text = cell.second;
        row << text;
        all.append({c, text});
    }
    const cli::BatchJob job(recordOf(columns), "cases.csv");
    const std::optional<Case> got = job.plainCase(recordOf(row));
    QCOMPARE(got.has_value(), plain);
    if (got) {
        const CaseReading reading = caseFromCells(all, "cases.csv, line 2");
        QVERIFY2(reading.ok(), qPrintable(reading.message));
        QVERIFY(*got == *reading.value);
    }
}

QTEST_GUILESS_MAIN(BatchRowsTest)
#include "tst_batchrows.moc"
