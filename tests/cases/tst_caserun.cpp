// Cases run without screens, one per method and path, against values
// computed independently in 50-digit decimals by
// tests/core/reference/reference.py (analysis(), measured(), runs() and
// design_screens()): the record fields the run stores and the report texts;
// and how a run that ends without a result says why.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <cfloat>
#include <cmath>

#include "CaseFile.h"
#include "CaseRun.h"
#include "Sweep.h"

using namespace korvan;

namespace {

using Fields = QList<std::pair<QString, double>>;
using Texts = QList<std::pair<QString, QString>>;
}
Q_DECLARE_METATYPE(korvan::Case)
namespace {

// 20 oC, 101.3 kPa, 500 kPa gauge, recycle water at 90 %.
const QString analysisHead = QStringLiteral(R"("road": "analysis", "inputs": {"temperature_C": 20,
  "atmospheric_pressure_kPa": 101.3, "saturator_pressure_kPa": 500,
  "recycle_oxygen_saturation_pct": 90, "recycle_ratio_pct": 10,
  "raw_water_oxygen_saturation_pct": 90)");
// The same conditions, 1000 m3/h of raw water at 90 %, two saturators,
// packing 100 m2/m3, 25 mm, 0.033 kg/s2.
const QString designHead = QStringLiteral(R"("road": "design", "inputs": {"temperature_C": 20,
  "atmospheric_pressure_kPa": 101.3, "saturator_pressure_kPa": 500,
  "recycle_oxygen_saturation_pct": 90, "raw_water_flow_m3_h": 1000,
  "raw_water_oxygen_saturation_pct": 90, "saturators": 2, "specific_area_m2_m3": 100,
  "nominal_packing_size_mm": 25, "critical_surface_tension_kg_s2": 0.033)");

Case caseOf(const QString& selector, const QString& head, const QString& inputs)
{
    const QString text = QStringLiteral(R"({"format": "korvan-case", "version": 1, %1, %2, %3},
      "project": {"name": "Waterworks North", "number": "1500", "designer": "A. Engineer"}})")
                             .arg(selector, head, inputs);
    const CaseReading r = readCase(text.toUtf8(), QStringLiteral("case.json"));
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    return *r.value;
}

const RecordValue* stored(const CaseResult& r, const char* name)
{
    for (const RecordValue& v : r.recordValues)
        if (v.name == name)
            return &v;
    return nullptr;
}

QString reported(const CaseResult& r, const QString& label)
{
    for (const ReportValue& v : r.report)
        if (QString::fromStdString(v.label) == label)
            return QString::fromStdString(v.text);
    return QStringLiteral("<not written>");
}

bool near(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-13 * std::fabs(expected);
}

// The conditions every road shares, as the sheets show them.
const Texts conditionTexts = {
    {"TCOut", "20"},       {"paOut", "101.3"},   {"psgOut", "500"},    {"frOut", "90"},
    {"TKOut", "293.15"},   {"psabsOut", "601.3"}, {"CaOeqOut", " 8.9"}, {"CaNeqOut", "14.8"},
    {"CaeqOut", "23.6"},   {"CaOOut", " 8.0"},   {"CaNOut", "14.8"},   {"CaOut", "22.7"},
    {"ysOOut", "13.0"},    {"ysNOut", "87.0"},   {"CsOeqOut", " 32.6"}, {"CsNeqOut", " 96.4"},
    {"CseqOut", "129.1"},  {"Projname", "Waterworks North"}, {"ProjNo", "1500"},
    {"Designer", "A. Engineer"}};
const Fields conditionFields = {
    {"TC", 20},
    {"TK", 2.93150000000000000E+2},
    {"Psabs", 6.01300000000000000E+2},
    {"CaOeq", 8.87034376059287845E+0},
    {"CaNeq", 1.47662296307737008E+1},
    {"CaO", 7.98330938453359060E+0},
    {"ysO", 1.29595949299378571E-1},
    {"CsOeq", 3.26488095413149555E+1},
    {"Cseq", 1.29097380301334121E+2},
    {"fQ", 0.9},
};

// Cases 1 to 3 of a case row of the design sheet.
Texts row(const char* stem, const char* a, const char* b, const char* c)
{
    return {{QStringLiteral("%1%2Out").arg(QLatin1String(stem)).arg(1), QLatin1String(a)},
            {QStringLiteral("%1%2Out").arg(QLatin1String(stem)).arg(2), QLatin1String(b)},
            {QStringLiteral("%1%2Out").arg(QLatin1String(stem)).arg(3), QLatin1String(c)}};
}

Texts marks(bool loadings, bool depth, bool air)
{
    auto x = [](bool entered) { return entered ? QStringLiteral("x") : QString(); };
    return {{"Checkqs", ""},         {"CheckL", x(loadings)}, {"CheckD", x(!loadings)},
            {"Checkz", x(depth)},    {"Checkns", x(!depth)},  {"Checkasup", x(air)},
            {"CheckRec", x(!air)}};
}

} // namespace

class CaseRunTest : public QObject {
    Q_OBJECT

private slots:
    void runsAsTheReference_data();
    void runsAsTheReference();
    void recordReadsBackExactly();
    void refusesWithEachScreenMessage();
    void takesLongerTextsThanTheEdits();
    void saysWhyARunGaveNoResult_data();
    void saysWhyARunGaveNoResult();
    void sweepStepsOnlyThroughNumbers_data();
    void sweepStepsOnlyThroughNumbers();
    void numberThatIsNoneIsRefused_data();
    void numberThatIsNoneIsRefused();
};

void CaseRunTest::runsAsTheReference_data()
{
    QTest::addColumn<Case>("kase");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("notStored");
    QTest::addColumn<Texts>("texts");

    const QString predicted = QStringLiteral(R"("flow_per_saturator_m3_h": 5, "saturator_diameter_m": 0.5,
      "packing_depth_mm": 1500, "specific_area_m2_m3": 100, "nominal_packing_size_mm": 25,
      "critical_surface_tension_kg_s2": "0.033")");
    QTest::newRow("assumed")
        << caseOf(QStringLiteral(R"("method": "assumed")"), analysisHead,
                  QStringLiteral(R"("efficiency_pct": 80)"))
        << conditionFields + Fields{{"ns", 0.8},
                                    {"CsO", 2.77157095099586825E+1},
                                    {"Cs", 1.07827812044128755E+2},
                                    {"asup", 7.53208948921692975E+0},
                                    {"nsMethod", 1}}
        << QStringList{"qs", "z", "rho", "L", "DOm", "DesPath", "Q"}
        << conditionTexts + Texts{{"RecOut", "10"},     {"fQOut", "90"},      {"nsOut", "80"},
                                  {"Checkns", "x"},     {"Checkqs", ""},      {"Checksigc", ""},
                                  {"CsOOut", " 27.7"},  {"CsNOut", " 80.1"},  {"CsOut", "107.8"},
                                  {"asupOut", " 7.5"}};
    QTest::newRow("predicted")
        << caseOf(QStringLiteral(R"("method": "predicted")"), analysisHead, predicted)
        << conditionFields + Fields{{"qs", 5.0 / 3600},
                                    {"rho", 9.98187679425837321E+2},
                                    {"DTN", 1.65610219611939898E-9},
                                    {"L", 7.06073348062445349E+0},
                                    {"aw", 4.83856346743435289E+1},
                                    {"kLO", 2.02990003447168569E-4},
                                    {"CsN", 8.31573101053343912E+1},
                                    {"ns", 8.46126143224581815E-1},
                                    {"asup", 8.02263106509536662E+0},
                                    {"nsMethod", 2}}
        << QStringList{"DOm", "Vp", "ap"}
        << conditionTexts + Texts{{"qsOut", "5"},       {"Checkqs", "x"},     {"DOut", "0.5"},
                                  {"zOut", "1500"},     {"aOut", "100"},      {"dpOut", "25"},
                                  {"sigcOut", "0.033"}, {"Checksigc", "x"},   {"Checkns", ""},
                                  {"nsOut", " 84.6"},   {"CsOOut", " 29.6"},  {"CsOut", "112.7"},
                                  {"asupOut", " 8.0"}};
    QTest::newRow("measured")
        << caseOf(QStringLiteral(R"("method": "measured")"), analysisHead,
                  QStringLiteral(R"("precipitated_air_mL_L": 60, "dissolved_oxygen_mg_L": "12")"))
        << conditionFields + Fields{{"pw", 2.34372123613879734E+0},
                                    {"pm", 9.89562787638612027E+1},
                                    {"Vp", 5.86118136804706037E+1},
                                    {"ap", 6.89755722327335842E+1},
                                    {"DOm", 12},
                                    {"asup", 7.49852528911836179E+0},
                                    {"nsMethod", 3}}
        << QStringList{"qs", "rho", "L"}
        << conditionTexts + Texts{{"nsOut", " 79.7"},  {"Checkns", ""},     {"Checkz", ""},
                                  {"CsOOut", " 27.6"}, {"CsNOut", " 79.9"}, {"CsOut", "107.5"},
                                  {"asupOut", " 7.5"}};

    const QString loadings = QStringLiteral(R"("hydraulic_loading_kg_m2s": [10, "20", 30.0])");
    const QString diameters = QStringLiteral(R"("saturator_diameter_m": ["1.0", 1.5, 2])");
    const Texts loadingTexts = row("L", "10", "20", "30");
    const Texts diameterTexts = row("DSat", "1.0", "1.5", "2");
    const Texts designTexts = conditionTexts + Texts{{"QOut", "1000"}, {"fQOut", "90"},
                                                     {"NSatOut", "2"},  {"aOut", "100"},
                                                     {"dpOut", "25"},   {"sigcOut", "0.033"}};
    const Fields designFields = conditionFields + Fields{{"Q", 1000.0 / 3600}, {"NSat", 2}};
    const QStringList analysisOnly = {"nsMethod", "D", "Vp"};
    auto design = [&](const char* path, const QString& fixed, const QString& sizes) {
        return caseOf(QStringLiteral(R"("path": "%1")").arg(QLatin1String(path)), designHead,
                      fixed + QStringLiteral(", ") + sizes);
    };
    const QString recNs = QStringLiteral(R"("recycle_ratio_pct": 10, "efficiency_pct": 80)");
    const QString airNs = QStringLiteral(R"("air_requirement_mg_L": 8, "efficiency_pct": 80)");
    const QString recZ = QStringLiteral(R"("recycle_ratio_pct": 10, "packing_depth_mm": 1500)");
    const QString airZ = QStringLiteral(R"("air_requirement_mg_L": 8, "packing_depth_mm": 1500)");
    const Texts efficiencyCommon = row("qs", " 50.0", " 50.0", " 50.0") + row("CsO", " 27.7", " 27.7", " 27.7") +
                                   row("CsN", " 80.1", " 80.1", " 80.1") + row("Cs", "107.8", "107.8", "107.8") +
                                   row("ns", "80", "80", "80");

    QTest::newRow("RecnsL")
        << design("RecnsL", recNs, loadings)
        << designFields + Fields{{"asup", 7.53208948921692975E+0}, {"qs", 1.38888888888888889E-2},
                                 {"DSat1", 1.32860203603491191E+0}, {"z1", 1.40752976569550446E+0},
                                 {"DSat3", 7.67068743150641263E-1}, {"z3", 1.85958429294823154E+0},
                                 {"L2", 20}, {"DesPath", 1}, {"EndPath", 1}}
        << analysisOnly + QStringList{"areq", "Vreq", "ns1", "r1"}
        << designTexts + loadingTexts + efficiencyCommon + row("Rec", "10", "10", "10") +
               row("DSat", "1.33", "0.94", "0.77") + row("z", "1408", "1674", "1860") +
               row("asup", " 7.5", " 7.5", " 7.5") + marks(true, false, false);
    QTest::newRow("RecnsD")
        << design("RecnsD", recNs, diameters)
        << designFields + Fields{{"L1", 1.76518337015611337E+1}, {"z1", 1.62134736922206515E+0},
                                 {"L3", 4.41295842539028343E+0}, {"z3", 1.15800446159165289E+0},
                                 {"DSat2", 1.5}, {"DesPath", 2}, {"EndPath", 1}}
        << analysisOnly
        << designTexts + diameterTexts + efficiencyCommon + row("Rec", "10", "10", "10") +
               row("L", " 17.7", "  7.8", "  4.4") + row("z", "1621", "1327", "1158") +
               row("asup", " 7.5", " 7.5", " 7.5") + marks(false, false, false);
    QTest::newRow("RecZL")
        << design("RecZL", recZ, loadings)
        << designFields + Fields{{"qs", 1.38888888888888889E-2}, {"DSat1", 1.32860203603491191E+0},
                                 {"Cs1", 1.10073464529957243E+2}, {"ns2", 7.64943248498390188E-1},
                                 {"asup3", 6.77102822720476779E+0}, {"z", 1.5}, {"DesPath", 3},
                                 {"EndPath", 2}}
        << analysisOnly + QStringList{"ns", "z1"}
        << designTexts + loadingTexts + row("qs", " 50.0", " 50.0", " 50.0") +
               row("Rec", "10", "10", "10") + row("z", "1500", "1500", "1500") +
               row("DSat", "1.33", "0.94", "0.77") + row("ns", " 82.1", " 76.5", " 72.8") +
               row("CsO", " 29.0", " 27.7", " 26.9") + row("CsN", " 81.1", " 76.4", " 73.4") +
               row("Cs", "110.1", "104.1", "100.2") + row("asup", " 7.8", " 7.2", " 6.8") +
               marks(true, true, false);
    QTest::newRow("RecZD")
        << design("RecZD", recZ, diameters)
        << designFields + Fields{{"L1", 1.76518337015611337E+1}, {"Cs2", 1.11952720009148083E+2},
                                 {"ns3", 8.76386120530781940E-1}, {"asup1", 7.27330544952402571E+0},
                                 {"DesPath", 4}, {"EndPath", 2}}
        << analysisOnly
        << designTexts + diameterTexts + row("qs", " 50.0", " 50.0", " 50.0") +
               row("Rec", "10", "10", "10") + row("z", "1500", "1500", "1500") +
               row("L", " 17.7", "  7.8", "  4.4") + row("ns", " 77.6", " 83.9", " 87.6") +
               row("CsO", " 28.0", " 29.4", " 30.2") + row("CsN", " 77.3", " 82.5", " 85.7") +
               row("Cs", "105.2", "112.0", "116.0") + row("asup", " 7.3", " 7.9", " 8.3") +
               marks(false, true, false);
    QTest::newRow("AirnsL")
        << design("AirnsL", airNs, loadings)
        << designFields + Fields{{"Vreq", 6.64069822926653853E+0}, {"Rec", 1.05557710259055784E-1},
                                 {"qs", 1.46607930915355256E-2}, {"DSat2", 9.65216853202021729E-1},
                                 {"z3", 1.85958429294823154E+0}, {"areq", 8}, {"DesPath", 5}}
        << analysisOnly + QStringList{"r1"}
        << designTexts + loadingTexts + row("qs", " 52.8", " 52.8", " 52.8") +
               row("asup", "8", "8", "8") + row("ns", "80", "80", "80") +
               row("DSat", "1.37", "0.97", "0.79") + row("z", "1408", "1674", "1860") +
               row("Rec", "10.6", "10.6", "10.6") + marks(true, false, true);
    QTest::newRow("AirnsD")
        << design("AirnsD", airNs, diameters)
        << designFields + Fields{{"L1", 1.86328714741042633E+1}, {"z2", 1.34450651974477359E+0},
                                 {"L3", 4.65821786852606582E+0}, {"DesPath", 6}}
        << analysisOnly
        << designTexts + diameterTexts + row("L", " 18.6", "  8.3", "  4.7") +
               row("z", "1644", "1345", "1173") + row("Rec", "10.6", "10.6", "10.6") +
               marks(false, false, true);
    QTest::newRow("AirZL")
        << design("AirZL", airZ, loadings)
        << designFields + Fields{{"DSat1", 1.34717425447118419E+0}, {"Cs2", 1.04099602199431872E+2},
                                 {"r3", 1.16048076863088244E-1}, {"qs3", 1.61177884532067006E-2},
                                 {"DesPath", 7}}
        << analysisOnly
        << designTexts + loadingTexts + row("asup", "8", "8", "8") + row("z", "1500", "1500", "1500") +
               row("qs", " 51.4", " 55.2", " 58.0") + row("DSat", "1.35", "0.99", "0.83") +
               row("ns", " 82.1", " 76.5", " 72.8") + row("Cs", "110.1", "104.1", "100.2") +
               row("Rec", "10.3", "11.0", "11.6") + marks(true, true, true);
    QTest::newRow("AirZD")
        << design("AirZD", airZ, diameters)
        << designFields + Fields{{"L1", 1.94301815817892499E+1}, {"ns2", 8.38271985743645932E-1},
                                 {"r3", 9.60037162228488899E-2}, {"qs1", 1.52881359321065564E-2},
                                 {"DesPath", 8}, {"EndPath", 2}}
        << analysisOnly
        << designTexts + diameterTexts + row("qs", " 55.0", " 50.3", " 48.0") +
               row("L", " 19.4", "  7.9", "  4.2") + row("ns", " 76.8", " 83.8", " 87.9") +
               row("CsO", " 27.8", " 29.4", " 30.3") + row("Cs", "104.4", "111.9", "116.2") +
               row("Rec", "11.0", "10.1", " 9.6") + marks(false, true, true);
}

void CaseRunTest::runsAsTheReference()
{
    QFETCH(Case, kase);
    QFETCH(Fields, fields);
    QFETCH(QStringList, notStored);
    QFETCH(Texts, texts);
    const CaseResult r = runCase(kase);
    QVERIFY2(r.ok(), qPrintable(r.message));
    for (const auto& [name, expected] : fields) {
        const RecordValue* v = stored(r, name.toLatin1().constData());
        QVERIFY2(v, qPrintable(name + QStringLiteral(" is not stored")));
        QVERIFY2(near(v->value, expected),
                 qPrintable(QStringLiteral("%1 = %2, expected %3").arg(name).arg(v->value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
    for (const QString& name : notStored)
        QVERIFY2(!stored(r, name.toLatin1().constData()), qPrintable(name + QStringLiteral(" is stored")));
    for (const auto& [label, expected] : texts)
        QVERIFY2(reported(r, label) == expected,
                 qPrintable(QStringLiteral("%1 is '%2', expected '%3'").arg(label, reported(r, label), expected)));
    // The design check looks at every finished run that used the Onda
    // correlations.
    if (kase.road == Road::Design || kase.method == AnalysisMethod::Predicted)
        QVERIFY(!r.findings.empty());
}

void CaseRunTest::recordReadsBackExactly()
{
    const CaseResult r = runCase(templateCase(RunType::design(PathCode::AirZD)));
    QVERIFY2(r.ok(), qPrintable(r.message));
    const QJsonObject out = runOutputJson(templateCase(RunType::design(PathCode::AirZD)), r);
    const QJsonObject back = QJsonDocument::fromJson(QJsonDocument(out).toJson()).object();
    const QJsonObject record = back.value(QStringLiteral("record")).toObject();
    QCOMPARE(record.size(), qsizetype(r.recordValues.size()));
    for (const RecordValue& v : r.recordValues) {
        const double read = record.value(QLatin1StringView(v.name.data(), qsizetype(v.name.size()))).toDouble();
        QVERIFY2(std::memcmp(&read, &v.value, sizeof read) == 0, std::string(v.name).c_str());
    }
    QCOMPARE(back.value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    QCOMPARE(back.value(QStringLiteral("path")).toString(), QStringLiteral("AirZD"));
    QCOMPARE(back.value(QStringLiteral("report")).toObject().value(QStringLiteral("z2Out")).toString(),
             QStringLiteral("1000"));
    const QJsonArray findings = back.value(QStringLiteral("findings")).toArray();
    QVERIFY(!findings.isEmpty());
    for (const QJsonValue& f : findings)
        for (const char* key : {"id", "severity", "value", "range", "case"})
            QVERIFY2(f.toObject().contains(QLatin1String(key)), key);
    QCOMPARE(back.value(QStringLiteral("results")).toObject().value(QStringLiteral("saturator_diameter_m")).toArray(),
             (QJsonArray{1.5, 2.0, 2.5}));
}

// Every value is checked as its edit checks it; all refusals are given,
// each with its screen's message, and nothing is run.
void CaseRunTest::refusesWithEachScreenMessage()
{
    Case c = templateCase(RunType::analysis(AnalysisMethod::Measured));
    c.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(100));
    c.set(QStringLiteral("precipitated_air_mL_L"), CaseValue::fromText(QStringLiteral("0")));
    c.set(QStringLiteral("dissolved_oxygen_mg_L"), CaseValue::fromNumber(1));
    CaseResult r = runCase(c);
    QCOMPARE(r.status, CaseStatus::Refused);
    QCOMPARE(r.refusals.size(), std::size_t(3));
    QCOMPARE(r.refusals[0].key, QStringLiteral("temperature_C"));
    QCOMPARE(r.refusals[0].message, QStringLiteral("Temperature must lie between 0 and 100C"));
    QCOMPARE(r.refusals[1].key, QStringLiteral("precipitated_air_mL_L"));
    QCOMPARE(r.refusals[1].message, QStringLiteral("The precipitated air volume must be greater than 0"));
    QCOMPARE(r.refusals[2].message,
             QStringLiteral("The DO concentration must be equal or greater than the maximum "
                            "solubility of oxygen at atmospheric conditions"));
    QVERIFY(r.report.empty());
    QVERIFY(!stored(r, "asup"));
    QVERIFY(stored(r, "TC"));

    Case d = templateCase(RunType::design(PathCode::RecnsL));
    d.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 1, CaseValue::fromNumber(100));
    r = runCase(d);
    QCOMPARE(r.status, CaseStatus::Refused);
    QCOMPARE(r.refusals.size(), std::size_t(1));
    QCOMPARE(r.refusals[0].caseNumber, 2);
    QCOMPARE(r.refusals[0].message,
             QStringLiteral("The hydraulic loading should lie between 0 and 50 kg/m2s. At higher "
                            "loadings, flooding may occur."));
    const QJsonObject out = runOutputJson(d, r);
    QCOMPARE(out.value(QStringLiteral("status")).toString(), QStringLiteral("refused"));
    QCOMPARE(out.value(QStringLiteral("refused")).toArray().at(0).toObject().value(QStringLiteral("case")).toInt(), 2);
}

// The edits limit how much is typed; a file is not typed.
void CaseRunTest::takesLongerTextsThanTheEdits()
{
    Case c = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    c.set(QStringLiteral("temperature_C"), CaseValue::fromText(QStringLiteral(" 20.000001 ")));
    c.set(QStringLiteral("efficiency_pct"), CaseValue::fromNumber(72.3456));
    const CaseResult r = runCase(c);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(stored(r, "TC")->value, 20.000001);
    QCOMPARE(reported(r, QStringLiteral("TCOut")), QStringLiteral(" 20.000001 "));
    QCOMPARE(reported(r, QStringLiteral("nsOut")), QStringLiteral("72.3456"));
    QCOMPARE(stored(r, "ns")->value, 72.3456 / 100);
}

void CaseRunTest::saysWhyARunGaveNoResult_data()
{
    QTest::addColumn<Case>("kase");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    Case full = templateCase(RunType::design(PathCode::RecnsL));
    full.set(QStringLiteral("efficiency_pct"), CaseValue::fromNumber(100));
    QTest::newRow("efficiency 100 %") << full << 0 << int(CaseStatus::Fault)
                                      << "Floating point division by zero.";
    // The reading whose search stops at an efficiency above 100 %
    // (reference.py: volume 100 mL/L, DO 12 mg/L).
    Case reading = caseOf(QStringLiteral(R"("method": "measured")"), analysisHead,
                          QStringLiteral(R"("precipitated_air_mL_L": 100, "dissolved_oxygen_mg_L": 12)"));
    QTest::newRow("no agreement") << reading << 0 << int(CaseStatus::NoAgreement)
                                  << "No saturator efficiency agrees with these readings: check "
                                     "the air volume and the DO reading.";
    // The diameters that need four passes (reference.py, design), held to one.
    Case diameters = templateCase(RunType::design(PathCode::AirZD));
    QTest::newRow("not settled") << diameters << 1 << int(CaseStatus::NotSettled)
                                 << "The hydraulic loadings did not settle for these saturator "
                                    "diameters, so no results can be shown. Try other saturator "
                                    "diameters, another packing depth or other packing data.";
}

void CaseRunTest::saysWhyARunGaveNoResult()
{
    QFETCH(Case, kase);
    QFETCH(int, passes);
    QFETCH(int, status);
    QFETCH(QString, message);
    const CaseResult r = passes ? runCase(kase, passes) : runCase(kase);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.message, message);
    QVERIFY(r.report.empty());
    QVERIFY(r.findings.empty());
    QVERIFY(!stored(r, "DesPath"));
    const QJsonObject out = runOutputJson(kase, r);
    QCOMPARE(out.value(QStringLiteral("message")).toString(), message);
    QCOMPARE(out.value(QStringLiteral("status")).toString(), statusName(r.status));
}

void CaseRunTest::sweepStepsOnlyThroughNumbers_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<double>>("values"); // empty: only finite and in order
    QTest::newRow("difference overflows") << -1e308 << 1e308 << 4 << QList<double>{-1e308, -5e307, 0, 5e307, 1e308};
    QTest::newRow("the widest range") << -DBL_MAX << DBL_MAX << 1000 << QList<double>{};
    QTest::newRow("downwards over the widest") << DBL_MAX << -DBL_MAX << 7 << QList<double>{};
    QTest::newRow("one end twice") << DBL_MAX << DBL_MAX << 3 << QList<double>{DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX};
    QTest::newRow("tenths") << 0.1 << 0.3 << 2 << QList<double>{0.1, 0.2, 0.3};
    QTest::newRow("downwards") << 30.0 << 10.0 << 4 << QList<double>{30, 25, 20, 15, 10};
}

// Every value of a sweep between finite ends is finite and lies between
// them, in order; the ends are the ends exactly.
void CaseRunTest::sweepStepsOnlyThroughNumbers()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, steps);
    QFETCH(QList<double>, values);
    const std::vector<double> got = sweepValues(from, to, steps);
    QCOMPARE(got.size(), std::size_t(steps) + 1);
    QCOMPARE(got.front(), from);
    QCOMPARE(got.back(), to);
    for (std::size_t i = 0; i < got.size(); ++i) {
        QVERIFY2(std::isfinite(got[i]), qPrintable(QString::number(i)));
        QVERIFY(got[i] >= std::min(from, to) && got[i] <= std::max(from, to));
        if (i > 0)
            QVERIFY(from < to ? got[i] >= got[i - 1] : got[i] <= got[i - 1]);
        if (!values.isEmpty())
            QCOMPARE(got[i], values[qsizetype(i)]);
    }
}

void CaseRunTest::numberThatIsNoneIsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("NaN temperature") << "temperature_C" << double(NAN)
                                     << "temperature_C: Temperature must lie between 0 and 100C";
    QTest::newRow("infinite depth") << "packing_depth_mm" << double(HUGE_VAL)
                                    << "packing_depth_mm: The entered number is too large";
    QTest::newRow("NaN surface tension") << "critical_surface_tension_kg_s2" << double(NAN)
                                         << "critical_surface_tension_kg_s2: The entered value must be greater than 0";
    QTest::newRow("larger than typed") << "critical_surface_tension_kg_s2" << 1.7976931348623157e308
                                       << "critical_surface_tension_kg_s2: The entered number is too large";
}

// A value that is no number, or too large to hold, as a sweep or the
// explorer may put in, is refused with the input's message, never run as 0.
void CaseRunTest::numberThatIsNoneIsRefused()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, message);
    Case c = templateCase(RunType::design(PathCode::AirZD));
    c = sweptCase(c, key, value);
    const CaseResult r = runCase(c);
    QCOMPARE(r.status, CaseStatus::Refused);
    QCOMPARE(r.message, message);
    QVERIFY(r.report.empty());
}

QTEST_APPLESS_MAIN(CaseRunTest)
#include "tst_caserun.moc"
