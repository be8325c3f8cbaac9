// The plant figures as the window and the report's page show them, without
// widgets: a design's table in US customary units against plant.py's
// figures (tests/core/reference) times the published factors (NIST SP 811,
// Appendix B), and the window's model reading the engineer's texts.
#include <QtTest>

#include "CaseRun.h"
#include "PlantCases.h"
#include "PlantTable.h"

using namespace korvan;

namespace {

Global_Var recordOf(const char* path)
{
    const CaseResult r = runCase(test::plantReferenceCase(path));
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    return r.record;
}

} // namespace

class PlantTableTest : public QObject {
    Q_OBJECT

private slots:
    void designInUsCustomaryUnits();
    void analysisNoteNamesNoUnit();
    void figureTexts_data();
    void figureTexts();
    void lossesFollowTheUnits();
    void modelReadsTheTypedTexts_data();
    void modelReadsTheTypedTexts();
};

// plant.py's RecZL with a price of 0.12 per kWh: 100 m3/h are 440.3 gpm
// (1 gal = 3.785411784 L), 51.08 m 167.6 ft, 8.732, 8.135 and 7.747 kg/h
// 19.25, 17.93, 17.08 lb/h (1 lb = 0.45359237 kg), 0.7899 kW 1.059 hp
// (745.69987 W), 6.757 Nm3/h 3.977 ft3/min at the same normal conditions,
// 195.4 kJ/kg 84.00 Btu/lb (2.326 kJ/kg), 19.84 Wh/m3 75.11 kWh/Mgal, and
// (19.84 + 0.7899) Wh/m3 at 0.12 per kWh 0.002476 per m3, 0.009372 per
// 1000 gal.
void PlantTableTest::designInUsCustomaryUnits()
{
    PlantInputs in;
    in.electricityPricePerKWh = 0.12;
    const PlantTable t = plantTable(recordOf("RecZL"), Road::Design, in, UnitSystem::USCustomary);
    QVERIFY(t.ok());
    QCOMPARE(t.columns, (QStringList{"Case 1", "Case 2", "Case 3"}));
    const struct {
        PlantFigureId id;
        const char* title;
        const char* unit;
        QStringList values;
    } rows[] = {
        {PlantFigureId::RecycleFlow, "Recycle flow", "gpm", {"440.3", "440.3", "440.3"}},
        {PlantFigureId::PumpHead, "Recycle pump head", "ft", {"167.6", "167.6", "167.6"}},
        {PlantFigureId::AirPerHour, "Air dissolved per hour", "lb/h", {"19.25", "17.93", "17.08"}},
        {PlantFigureId::CompressorPower, "Compressor power", "hp", {"1.059", "0.9868", "0.9397"}},
        {PlantFigureId::FreeAir, "Free air to the saturator", "ft3/min (0 oC, 1 atm)", {"3.977", "3.705", "3.528"}},
        {PlantFigureId::CompressorWork, "Compressor isentropic work", "Btu/lb", {"84.00", "84.00", "84.00"}},
        {PlantFigureId::PumpEnergy, "Pump energy per Mgal of raw water", "kWh/Mgal", {"75.11", "75.11", "75.11"}},
        {PlantFigureId::EnergyCost, "Energy cost per 1000 gal of raw water", "per 1000 gal",
         {"0.009372", "0.009347", "0.009331"}},
        // The same in both systems.
        {PlantFigureId::Air, "Air dissolved per litre of raw water", "mg/L", {"8.732", "8.135", "7.747"}},
    };
    for (const auto& r : rows) {
        const PlantTableRow* row = t.row(r.id);
        QVERIFY2(row, r.title);
        QCOMPARE(row->title, QString::fromUtf8(r.title));
        QCOMPARE(row->unit, QString::fromUtf8(r.unit));
        QCOMPARE(row->values, r.values);
    }
    // No solids: no air-to-solids ratio, and a note that says why.
    QVERIFY(!t.row(PlantFigureId::AirToSolids));
    QCOMPARE(t.notes, QStringList{"No air-to-solids ratio without the raw water's suspended solids"});
}

// An analysis's figures are per volume of raw water in either system: its
// note names no unit the US customary table does not show.
void PlantTableTest::analysisNoteNamesNoUnit()
{
    const PlantTable t = plantTable(recordOf(nullptr), Road::Analysis, PlantInputs{}, UnitSystem::USCustomary);
    QVERIFY(t.ok());
    QCOMPARE(t.row(PlantFigureId::PumpEnergy)->title, QStringLiteral("Pump energy per Mgal of raw water"));
    QCOMPARE(t.notes.value(0), QStringLiteral("An analysis has no raw water flow: its figures are per volume "
                                              "of raw water, with no power, no daily amount and no yearly cost"));
}

void PlantTableTest::figureTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("four figures") << 0.78989 << "0.7899";
    QTest::addRow("tens") << 19.84127 << "19.84";
    QTest::addRow("whole above 9999") << 198314.17 << "198314";
    QTest::addRow("zero") << 0.0 << "0";
    QTest::addRow("negative") << -0.00123456 << "-0.001235";
    // Rounding up to the next power of ten leaves four figures, not five.
    QTest::addRow("rounds up to ten") << 9.99996 << "10.00";
    QTest::addRow("a millionth") << 1.2345678e-6 << "0.000001235";
    // A nonzero figure never reads as 0, nor a huge one with one figure.
    QTest::addRow("tiny") << 1.23456e-13 << "1.235E-13";
    QTest::addRow("huge") << 3.968253968253969e306 << "3.968E+306";
    QTest::addRow("beyond fifteen digits") << 2.5e15 << "2.500E+15";
}

void PlantTableTest::figureTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(plantFigureText(value), text);
}

void PlantTableTest::modelReadsTheTypedTexts_data()
{
    QTest::addColumn<QStringList>("texts"); // in the order of plantInputs()
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<QString>("pumpEnergy"); // of plant.py's assumed analysis, or empty
    QTest::addRow("the defaults") << QStringList{"70", "0", "60", "40", "", ""} << QStringList{} << "19.84";
    // An empty edit of an input with a default takes the default.
    QTest::addRow("empty edits") << QStringList{"", "", "", "", "", ""} << QStringList{} << "19.84";
    QTest::addRow("blanks around a number") << QStringList{" 35 ", "0", "60", "40", "", ""} << QStringList{}
                                            << "39.68";
    QTest::addRow("no number")
        << QStringList{"7O", "0", "60", "40", "", ""}
        << QStringList{"Recycle pump efficiency: \"7O\" is not a number"} << "";
    // Every bad input, the texts that are no number first.
    QTest::addRow("several bad")
        << QStringList{"0", "-1", "60", "40um", "", ""}
        << QStringList{"Bubble diameter: \"40um\" is not a number",
                       "The pump efficiency must be greater than 0 % and at most 100 %",
                       "The losses must be 0 kPa or more"}
        << "";
}

void PlantTableTest::modelReadsTheTypedTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, refusals);
    QFETCH(QString, pumpEnergy);
    PlantModel model(Road::Analysis);
    for (const PlantInputDef& d : plantInputs())
        model.setInputText(d.id, texts[int(d.id)]);
    QCOMPARE(model.refusals(), refusals);
    QCOMPARE(model.acceptable(), refusals.isEmpty());
    const PlantTable t = model.table(recordOf(nullptr));
    QCOMPARE(t.refusals, refusals);
    QCOMPARE(t.columns, QStringList{"Analysis"});
    if (pumpEnergy.isEmpty()) {
        QVERIFY(t.rows.empty());
        return;
    }
    QCOMPARE(t.row(PlantFigureId::PumpEnergy)->values, QStringList{pumpEnergy});
    // The texts read back as they were given.
    QCOMPARE(PlantModel(Road::Analysis, *model.inputs()).inputText(PlantInputId::PumpEfficiency),
             texts[0].trimmed().isEmpty() ? QString() : texts[0].trimmed());
}

// The losses are typed in psi in US customary units (1 psi = 6.894757293
// kPa) and kept in kPa; the other inputs keep their units.  Going to the
// other units writes the text again; the value stays as typed.
void PlantTableTest::lossesFollowTheUnits()
{
    PlantModel model(Road::Analysis, PlantInputs{}, UnitSystem::USCustomary);
    QCOMPARE(plantInputUnit(PlantInputId::PumpLosses, UnitSystem::USCustomary), QStringLiteral("psi"));
    QCOMPARE(plantInputUnit(PlantInputId::PumpLosses, UnitSystem::SI), QStringLiteral("kPa"));
    QCOMPARE(plantInputUnit(PlantInputId::BubbleDiameter, UnitSystem::USCustomary), QStringLiteral("um"));
    QCOMPARE(plantInputUnit(PlantInputId::PumpEfficiency, UnitSystem::USCustomary), QStringLiteral("%"));
    model.setInputText(PlantInputId::PumpLosses, QStringLiteral("10"));
    QCOMPARE(*model.inputs()->pumpLosses_kPa, 68.94757293168361);
    model.setUnits(UnitSystem::SI);
    QCOMPARE(model.inputText(PlantInputId::PumpLosses), QStringLiteral("68.9476"));
    QCOMPARE(model.inputText(PlantInputId::PumpEfficiency), QStringLiteral("70"));
    QCOMPARE(*model.inputs()->pumpLosses_kPa, 68.94757293168361);
    model.setUnits(UnitSystem::USCustomary);
    QCOMPARE(model.inputText(PlantInputId::PumpLosses), QStringLiteral("10"));
    // 100 kPa are 14.5038 psi; a refused value is refused in either units.
    model.setUnits(UnitSystem::SI);
    model.setInputText(PlantInputId::PumpLosses, QStringLiteral("100"));
    model.setUnits(UnitSystem::USCustomary);
    QCOMPARE(model.inputText(PlantInputId::PumpLosses), QStringLiteral("14.5038"));
    QCOMPARE(*model.inputs()->pumpLosses_kPa, 100.0);
    model.setInputText(PlantInputId::PumpLosses, QStringLiteral("-1"));
    QCOMPARE(model.refusals(), QStringList{QString::fromUtf8(plantInput(PlantInputId::PumpLosses).message)});
}

QTEST_GUILESS_MAIN(PlantTableTest)
#include "tst_planttable.moc"
