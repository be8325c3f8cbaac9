// Whole analyses through the real screens, one per way to the efficiency:
// typed as a user types, Next through every screen, then the report written
// as a PDF.  Each checks the run record, what the result screens show and
// every label and mark of the analysis report that its road wrote.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "CoreFixtures.h"
#include "InputStep.h"
#include "RoadKit.h"
#include "Runs.h"
#include "RadioGroup.h"
#include "ReportSheet.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

struct Shown {
    const char* control;
    const char* text;
};

void expectShown(WizardScreen* s, std::initializer_list<Shown> rows)
{
    for (const Shown& row : rows)
        QCOMPARE(s->edit(row.control)->text(), QString::fromLatin1(row.text));
}

void expectReport(std::initializer_list<Shown> rows)
{
    for (const Shown& row : rows) {
        const QString actual = sheet(row.control);
        const QString expected = QLatin1String(row.text);
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("report %1 is '%2', expected '%3'")
                                 .arg(QLatin1String(row.control), actual, expected)));
    }
}

// DesAnaForm to A_AirSup1Form's choice of the way to the efficiency.
WizardScreen* conditionsAndAirSupply(int method)
{
    WizardScreen* s = open("DesAnaForm");
    s->radio("RadioGroup1")->setItemIndex(1);
    s = press(s, "NextButton");
    if (!expectScreen("A_MaxAirSol1Form"))
        return nullptr;
    typeInto(s, "TempIn", QStringLiteral("20"));
    typeInto(s, "PaIn", QStringLiteral("101.3"));
    typeInto(s, "PsIn", QStringLiteral("500"));
    typeInto(s, "frIn", QStringLiteral("80"));
    s = press(s, "NextButton");
    if (!expectScreen("A_MaxAirSol2Form"))
        return nullptr;
    expectShown(s, {{"TKOut", "293.15"}, {"PSOut", "601.3"}, {"HOOut", "31.3"}, {"HNOut", "62.3"},
                    {"CaOeqOut", " 8.9"}, {"CaNeqOut", "14.8"}, {"CaeqOut", "23.6"},
                    {"CaOOut", " 7.1"}, {"CaNOut", "14.8"}, {"CaOut", "21.9"},
                    {"ysOOut", "12.6"}, {"ysNOut", "87.4"}, {"CsOeqOut", " 31.9"},
                    {"CsNeqOut", " 96.8"}, {"CseqOut", "128.7"}});
    s = press(s, "NextButton");
    if (!expectScreen("A_AirSup1Form"))
        return nullptr;
    typeInto(s, "RecIn", QStringLiteral("10"));
    typeInto(s, "fQIn", QStringLiteral("80"));
    // A click on the item's circle, where a user clicks.
    QRadioButton* item = s->radio("Choose_ns")->item(method);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    return press(s, "NextButton");
}

void expectConditions()
{
    const Global_Var& g = globalVar();
    QCOMPARE(g.TC, 20.0);
    QCOMPARE(g.Pa, 101.3);
    QCOMPARE(g.Psg, 500.0);
    QCOMPARE(g.fr, 0.8);
    QCOMPARE(g.Psabs, 601.3);
    QCOMPARE(g.Rec, 0.1);
    QCOMPARE(g.fQ, 0.8);
    expectReport({{"TCOut", "20"}, {"paOut", "101.3"}, {"psgOut", "500"}, {"frOut", "80"},
                  {"TKOut", "293.15"}, {"psabsOut", "601.3"}, {"CaOeqOut", " 8.9"},
                  {"CaNeqOut", "14.8"}, {"CaeqOut", "23.6"}, {"CaOOut", " 7.1"},
                  {"CaNOut", "14.8"}, {"CaOut", "21.9"}, {"ysOOut", "12.6"}, {"ysNOut", "87.4"},
                  {"CsOeqOut", " 31.9"}, {"CsNeqOut", " 96.8"}, {"CseqOut", "128.7"},
                  {"RecOut", "10"}, {"fQOut", "80"}});
}

// From A_AirSup2Form to the end screen, the report dialog and the report
// printed into a PDF; returns the PDF's text.
QString endAndReport(WizardScreen* s, QTemporaryDir& dir)
{
    s = press(s, "NextButton");
    if (!expectScreen("A_EndForm"))
        return {};
    press(s, "NextButton");
    const QString pdf = dir.filePath(QStringLiteral("analysis.pdf"));
    if (!printFromDialog("A_Rep1Form", pdf, QStringLiteral("Waterworks North")))
        return {};
    return pdfLayoutText(pdf);
}

void expectInPdf(const QString& pdf, std::initializer_list<const char*> texts)
{
    for (const char* t : texts)
        if (!pdf.contains(QLatin1String(t)))
            QFAIL(qPrintable(QStringLiteral("the PDF lacks '%1':\n%2").arg(QLatin1String(t), pdf)));
}

} // namespace

class AnalysisRoadsTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase() { setUpRoads(); }

    void init()
    {
        freshRecord();
        ScreenSuite::init();
    }

    void assumedEfficiency()
    {
        WizardScreen* s = conditionsAndAirSupply(0);
        QVERIFY(expectScreen("A_Assuns1Form"));
        typeInto(s, "nsIn", QStringLiteral("80"));
        expectShown(s, {{"CsOOut", " 26.9"}, {"CsNOut", " 80.4"}, {"CsOut", "107.3"}});
        s = press(s, "NextButton");

        const Global_Var& g = globalVar();
        expectConditions();
        QCOMPARE(g.ns, 0.8);
        QCOMPARE(g.nsMethod, 1);
        expectReport({{"nsOut", "80"}, {"Checkns", "x"}, {"CsOOut", " 26.9"}, {"CsNOut", " 80.4"},
                      {"CsOut", "107.3"}, {"asupOut", " 6.6"}, {"Checkqs", ""}, {"CheckD", ""},
                      {"Checkz", ""}, {"Checka", ""}, {"Checkdp", ""}, {"Checksigc", ""}});

        QVERIFY(expectScreen("A_AirSup2Form"));
        expectShown(s, {{"asupOut", " 6.6"}});
        QTemporaryDir dir;
        const QString pdf = endAndReport(s, dir);
        QVERIFY(testAvailable(pdf));
        expectInPdf(pdf, {"Waterworks North", "293.15", "107.3", "6.6"});
        QVERIFY(faultMessages().isEmpty());
    }

    void predictedEfficiency()
    {
        WizardScreen* s = conditionsAndAirSupply(1);
        QVERIFY(expectScreen("A_Predns1Form"));
        typeInto(s, "qsIn", QStringLiteral("5"));
        typeInto(s, "DIn", QStringLiteral("0.5"));
        typeInto(s, "zIn", QStringLiteral("1500"));
        typeInto(s, "aIn", QStringLiteral("100"));
        typeInto(s, "dpIn", QStringLiteral("25"));
        typeInto(s, "sigcIn", QStringLiteral("0.061"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Predns2Form"));
        expectShown(s, {{"nsOut", " 87.3"}, {"CsOOut", " 29.4"}, {"CsNOut", " 85.7"},
                        {"CsOut", "115.1"}});
        s = press(s, "NextButton");

        const Global_Var& g = globalVar();
        expectConditions();
        QCOMPARE(g.qs, 5.0 / 3600);
        QCOMPARE(g.D, 0.5);
        QCOMPARE(g.z, 1.5);
        QCOMPARE(g.a, 100.0);
        QCOMPARE(g.dp, 0.025);
        QCOMPARE(g.sigc, 0.061);
        QVERIFY(g.rho > 998 && g.rho < 999);
        QVERIFY(g.L > 7.06 && g.L < 7.07);
        QCOMPARE(g.nsMethod, 2);
        expectReport({{"qsOut", "5"}, {"DOut", "0.5"}, {"zOut", "1500"}, {"aOut", "100"},
                      {"dpOut", "25"}, {"sigcOut", "0.061"}, {"Checkqs", "x"}, {"CheckD", "x"},
                      {"Checkz", "x"}, {"Checka", "x"}, {"Checkdp", "x"}, {"Checksigc", "x"},
                      {"Checkns", ""}, {"nsOut", " 87.3"}, {"CsOOut", " 29.4"},
                      {"CsNOut", " 85.7"}, {"CsOut", "115.1"}, {"asupOut", " 7.4"}});

        QVERIFY(expectScreen("A_AirSup2Form"));
        expectShown(s, {{"asupOut", " 7.4"}});
        QTemporaryDir dir;
        const QString pdf = endAndReport(s, dir);
        QVERIFY(testAvailable(pdf));
        expectInPdf(pdf, {"Waterworks North", "1500", "0.061", "87.3", "115.1", "7.4"});
    }

    void measuredEfficiency()
    {
        WizardScreen* s = conditionsAndAirSupply(2);
        QVERIFY(expectScreen("A_Measns1Form"));
        typeInto(s, "VpIn", QStringLiteral("70"));
        typeInto(s, "DOIn", QStringLiteral("9.0"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Measns2Form"));
        expectShown(s, {{"nsOut", " 79.3"}, {"CsOOut", " 26.7"}, {"CsNOut", " 79.9"},
                        {"CsOut", "106.7"}});
        s = press(s, "NextButton");

        const Global_Var& g = globalVar();
        expectConditions();
        QVERIFY(g.pw > 2.34 && g.pw < 2.35);
        QVERIFY(g.Vp > 68.3 && g.Vp < 68.4);
        QCOMPARE(g.DOm, 9.0);
        QCOMPARE(g.nsMethod, 3);
        expectReport({{"Checkns", ""}, {"Checkqs", ""}, {"CheckD", ""}, {"Checkz", ""},
                      {"Checka", ""}, {"Checkdp", ""}, {"Checksigc", ""}, {"nsOut", " 79.3"},
                      {"CsOOut", " 26.7"}, {"CsNOut", " 79.9"}, {"CsOut", "106.7"},
                      {"asupOut", " 6.5"}});

        QVERIFY(expectScreen("A_AirSup2Form"));
        expectShown(s, {{"asupOut", " 6.5"}});
        QTemporaryDir dir;
        const QString pdf = endAndReport(s, dir);
        QVERIFY(testAvailable(pdf));
        expectInPdf(pdf, {"Waterworks North", "79.3", "106.7", "6.5"});
    }

    // An analysis without screens, its inputs entered by the input step in
    // the order the screens ask for them, leaves the record a walk through
    // the wizard to the air supplied leaves, bit for bit.
    void screenlessRun_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("assumed") << 0 << QStringList{"nsIn"} << QStringList{"80"};
        QTest::newRow("predicted")
            << 1 << QStringList{"qsIn", "DIn", "zIn", "aIn", "dpIn", "sigcIn"}
            << QStringList{"5", "0.5", "1500", "100", "25", "0.061"};
        QTest::newRow("measured") << 2 << QStringList{"VpIn", "DOIn"} << QStringList{"70", "9.0"};
    }

    void screenlessRun()
    {
        QFETCH(int, method);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, texts);
        const AnalysisMethod m = static_cast<AnalysisMethod>(method + 1);
        // The typed values of conditionsAndAirSupply, then the method's.
        QStringList all = {"20", "101.3", "500", "80", "10", "80"};
        all += texts;
        const std::vector<QuantityId> ids = analysisInputs(m);
        QCOMPARE(ids.size(), std::size_t(all.size()));
        Global_Var alone;
        for (std::size_t i = 0; i < ids.size(); ++i)
            QVERIFY(enterInput(alone, quantity(ids[i]), Road::Analysis, all[int(i)].toStdString())
                        .accepted());
        QCOMPARE(runAnalysis(alone, m).status, RunStatus::Ok);

        WizardScreen* s = conditionsAndAirSupply(method);
        for (int i = 0; i < edits.size(); ++i)
            typeInto(s, qPrintable(edits[i]), texts[i]);
        s = press(s, "NextButton");
        if (m != AnalysisMethod::Assumed)
            s = press(s, "NextButton");
        QVERIFY(expectScreen("A_AirSup2Form"));
        QVERIFY(sameRecord(globalVar(), alone));
    }

private:
    static bool testAvailable(const QString& pdf)
    {
        if (pdf.isEmpty())
            qWarning("no report text: the road did not reach the report, or pdftotext failed");
        return !pdf.isEmpty();
    }
};

QTEST_MAIN(AnalysisRoadsTest)
#include "tst_roads.moc"
