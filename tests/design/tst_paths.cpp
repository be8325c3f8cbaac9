// The design road through the real screens: typed as a user types, Next and
// Back as a user presses them.  Whole designs along each path up to the
// printed report; the input checks of every design edit; the case texts;
// the faults of the chains; the options screen and the end screen.
//
// Expected texts come from tests/core/reference/reference.py (design_screens
// and design): 20 °C, 101.3 kPa, 500 kPa gauge, recycle water at 90 %,
// 1000 m3/h of raw water at 90 %, recycle ratio 10 %, efficiency 80 %, two
// saturators, packing 100 m2/m3, 25 mm, 0.033 kg/s2.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>
#include <vector>

#include "CoreFixtures.h"
#include "InputStep.h"
#include "PathScreens.h"
#include "Runs.h"
#include "RadioGroup.h"
#include "ReportSheet.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "UiFont.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

Q_DECLARE_METATYPE(korvan::RealField)

namespace {

using G = Global_Var;

struct Typed {
    const char* edit;
    const char* text;
};

void typeAll(WizardScreen* s, std::initializer_list<Typed> rows)
{
    for (const Typed& row : rows)
        typeInto(s, row.edit, QString::fromUtf8(row.text));
}

QString shown(WizardScreen* s, const char* name)
{
    if (QLineEdit* e = s->findChild<QLineEdit*>(QLatin1String(name)))
        return e->text();
    return s->label(name)->text();
}

// D_MaxAirSol1Form to D_SatDes1Form with the conditions of every test (or
// other saturation levels of the recycle and the raw water).
WizardScreen* conditions(const QString& fr = QStringLiteral("90"),
                         const QString& fQ = QStringLiteral("90"))
{
    WizardScreen* s = open("DesAnaForm");
    s = press(s, "NextButton");
    if (!expectScreen("D_MaxAirSol1Form"))
        return nullptr;
    typeAll(s, {{"TCIn", "20"}, {"paIn", "101.3"}, {"psIn", "500"}});
    typeInto(s, "frIn", fr);
    typeInto(s, "QIn", QStringLiteral("1000"));
    typeInto(s, "fQIn", fQ);
    s = press(s, "NextButton");
    if (!expectScreen("D_MaxAirSol2Form"))
        return nullptr;
    return press(s, "NextButton");
}

// From D_SatDes1Form to the first screen of the chosen path.
WizardScreen* choosePath(WizardScreen* s, int recycleItem, int saturatorItem)
{
    s->radio("RecOptions")->setItemIndex(recycleItem);
    s->radio("SatOptions")->setItemIndex(saturatorItem);
    return press(s, "NextButton");
}

// The packing data of every test, then Next.
WizardScreen* packing(WizardScreen* s)
{
    typeAll(s, {{"aIn", "100"}, {"dpIn", "25"}, {"sigcIn", "0.033"}});
    return press(s, "NextButton");
}

QString pdfText(QTemporaryDir& dir)
{
    const QString pdf = dir.filePath(QStringLiteral("design.pdf"));
    if (!printFromDialog("D_Rep1Form", pdf, QStringLiteral("Waterworks South")))
        return {};
    return pdfLayoutText(pdf);
}

using Cells = QList<QPair<QString, QString>>;

void expectCells(WizardScreen* s, const Cells& cells)
{
    for (const auto& [name, text] : cells)
        QCOMPARE(shown(s, qPrintable(name)), text);
}

void expectReport(const Cells& cells)
{
    for (const auto& [name, text] : cells)
        if (designSheetText(qPrintable(name)) != text)
            QFAIL(qPrintable(QStringLiteral("report %1 is '%2', expected '%3'")
                                 .arg(name, designSheetText(qPrintable(name)), text)));
}

Cells cells(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    Cells c;
    for (const auto& [name, text] : rows)
        c << qMakePair(QString::fromLatin1(name), QString::fromUtf8(text));
    return c;
}

} // namespace

class DesignPathsTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setUpRoads();
    }

    void init()
    {
        freshRecord();
        ScreenSuite::init();
    }

    void cleanup()
    {
        ReportSheet::setPrintDialogRunner(nullptr);
        ScreenSuite::cleanup();
    }

    void wholeDesign_data()
    {
        QTest::addColumn<int>("recycleItem");
        QTest::addColumn<int>("saturatorItem");
        QTest::addColumn<QString>("inputsScreen");
        QTest::addColumn<Cells>("typed");
        QTest::addColumn<int>("desPath");
        QTest::addColumn<Cells>("results");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("resultOut");
        QTest::addColumn<Cells>("report");

        const Cells common = cells({{"CsOOut", " 27.7"}, {"CsNOut", " 80.1"}, {"CsOut", "107.8"}});
        const Cells byRatio = cells({{"Rec1Out", "10"}, {"Rec2Out", "10"}, {"Rec3Out", "10"},
                                     {"asup1Out", " 7.5"}, {"asup2Out", " 7.5"}, {"asup3Out", " 7.5"},
                                     {"CheckRec", "x"}, {"Checkasup", ""}, {"qs1Out", " 50.0"},
                                     {"qs3Out", " 50.0"}});
        const Cells byAir = cells({{"Rec1Out", "10.6"}, {"Rec2Out", "10.6"}, {"Rec3Out", "10.6"},
                                   {"asup1Out", "8"}, {"asup2Out", "8"}, {"asup3Out", "8"},
                                   {"CheckRec", ""}, {"Checkasup", "x"}, {"qs1Out", " 52.8"},
                                   {"qs3Out", " 52.8"}});
        const QString airSupplied = QStringLiteral("Actual excess air mass supplied [in mg/L]:");
        const QString ratio = QStringLiteral("Recycle ratio [%]:");
        const Cells ratioTyped = cells({{"RecIn", "10"}, {"nsIn", "80"}, {"NSatIn", "2"}});
        const Cells airTyped = cells({{"areqIn", "8"}, {"nsIn", "80"}, {"NSatIn", "2"}});
        const Cells loadings = cells({{"L1In", "10"}, {"L2In", "20"}, {"L3In", "30"}});
        const Cells diameters = cells({{"DSat1In", "1.0"}, {"DSat2In", "1.5"}, {"DSat3In", "2"}});
        const Cells loadingHeads = cells({{"L1Label", "10"}, {"L2Label", "20"}, {"L3Label", "30"}});
        const Cells diameterHeads = cells({{"DSat1Label", "1.0"}, {"DSat2Label", "1.5"}, {"DSat3Label", "2"}});
        const Cells loadingMarks = cells({{"L1Out", "10"}, {"L2Out", "20"}, {"L3Out", "30"},
                                          {"CheckL", "x"}, {"CheckD", ""}});
        const Cells diameterMarks = cells({{"DSat1Out", "1.0"}, {"DSat2Out", "1.5"}, {"DSat3Out", "2"},
                                           {"CheckL", ""}, {"CheckD", "x"}});

        const Cells recnsL = cells({{"DSat1Out", "1.33"}, {"DSat2Out", "0.94"}, {"DSat3Out", "0.77"},
                                    {"z1Out", "1408"}, {"z2Out", "1674"}, {"z3Out", "1860"}});
        QTest::newRow("RecnsL") << 0 << 0 << "D_RecnsL1Form" << ratioTyped + loadings << 1
                                << common + loadingHeads + recnsL + cells({{"qsOut", " 50.0"}})
                                << airSupplied << " 7.5" << byRatio + loadingMarks + recnsL;
        const Cells recnsD = cells({{"L1Out", " 17.7"}, {"L2Out", "  7.8"}, {"L3Out", "  4.4"},
                                    {"z1Out", "1621"}, {"z2Out", "1327"}, {"z3Out", "1158"}});
        QTest::newRow("RecnsD") << 0 << 1 << "D_RecnsD1Form" << ratioTyped + diameters << 2
                                << common + diameterHeads + recnsD + cells({{"qsOut", " 50.0"}})
                                << airSupplied << " 7.5" << byRatio + diameterMarks + recnsD;
        const Cells airnsL = cells({{"DSat1Out", "1.37"}, {"DSat2Out", "0.97"}, {"DSat3Out", "0.79"},
                                    {"z1Out", "1408"}, {"z2Out", "1674"}, {"z3Out", "1860"}});
        QTest::newRow("AirnsL") << 1 << 0 << "D_AirnsL1Form" << airTyped + loadings << 5
                                << common + loadingHeads + airnsL + cells({{"qsOut", " 52.8"}})
                                << ratio << "10.6" << byAir + loadingMarks + airnsL;
        const Cells airnsD = cells({{"L1Out", " 18.6"}, {"L2Out", "  8.3"}, {"L3Out", "  4.7"},
                                    {"z1Out", "1644"}, {"z2Out", "1345"}, {"z3Out", "1173"}});
        QTest::newRow("AirnsD") << 1 << 1 << "D_AirnsD1Form" << airTyped + diameters << 6
                                << common + diameterHeads + airnsD + cells({{"qsOut", " 52.8"}})
                                << ratio << "10.6" << byAir + diameterMarks + airnsD;
    }

    // DesAnaForm to the printed report along one path.
    void wholeDesign()
    {
        QFETCH(int, recycleItem);
        QFETCH(int, saturatorItem);
        QFETCH(QString, inputsScreen);
        QFETCH(Cells, typed);
        QFETCH(int, desPath);
        QFETCH(Cells, results);
        QFETCH(QString, resultLabel);
        QFETCH(QString, resultOut);
        QFETCH(Cells, report);

        WizardScreen* s = conditions();
        QVERIFY(expectScreen("D_SatDes1Form"));
        s = choosePath(s, recycleItem, saturatorItem);
        QVERIFY(expectScreen(qPrintable(inputsScreen)));
        for (const auto& [edit, text] : typed)
            typeInto(s, qPrintable(edit), text);
        s = press(s, "NextButton");
        QVERIFY(s && s->objectName().endsWith(QLatin1String("2Form")));
        s = packing(s);
        QVERIFY(s && s->objectName().endsWith(QLatin1String("3Form")));
        QVERIFY(faultMessages().isEmpty());
        expectCells(s, results);

        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_AirSup1Form"));
        QCOMPARE(shown(s, "ResultOut"), resultOut);
        QCOMPARE(shown(s, "ResultLabel"), resultLabel);
        // Back returns to the results of the path that led here.
        s = press(s, "BackButton");
        QCOMPARE(s->objectName(), inputsScreen.replace(QLatin1Char('1'), QLatin1Char('3')));
        s = press(press(s, "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_EndForm"));

        const Global_Var& g = globalVar();
        QCOMPARE(g.DesPath, desPath);
        QCOMPARE(g.EndPath, 1);
        QCOMPARE(g.Q, 1000.0 / 3600);
        QCOMPARE(g.ns, 0.8);
        QCOMPARE(g.NSat, 2.0);
        // The reference figures (reference.py, design and design_screens).
        if (desPath == 1) {
            QCOMPARE(g.Rec, 0.1);
            QVERIFY(qAbs(g.asup / 7.53208948921692975 - 1) < 1e-12);
            QVERIFY(qAbs(g.DSat1 / 1.32860203603491191 - 1) < 1e-12);
            QVERIFY(qAbs(g.z1 / 1.40752976569550446 - 1) < 1e-12);
            QVERIFY(qAbs(g.z3 / 1.85958429294823154 - 1) < 1e-12);
        }
        if (recycleItem == 1) {
            QCOMPARE(g.areq, 8.0);
            QVERIFY(qAbs(g.Rec / 1.05557710259055784e-1 - 1) < 1e-12);
        }

        expectReport(report);
        expectReport(cells({{"TCOut", "20"}, {"paOut", "101.3"}, {"psgOut", "500"},
                            {"frOut", "90"}, {"QOut", "1000"}, {"fQOut", "90"},
                            {"TKOut", "293.15"}, {"psabsOut", "601.3"}, {"CaOOut", " 8.0"},
                            {"CaOut", "22.7"}, {"ysOOut", "13.0"}, {"CseqOut", "129.1"},
                            {"ns1Out", "80"}, {"ns3Out", "80"}, {"NSatOut", "2"},
                            {"aOut", "100"}, {"dpOut", "25"}, {"sigcOut", "0.033"},
                            {"CsO2Out", " 27.7"}, {"CsN3Out", " 80.1"}, {"Cs1Out", "107.8"},
                            {"Checkns", "x"}, {"Checkqs", ""}, {"Checkz", ""}}));

        press(s, "NextButton");
        const QString pdf = pdfText(m_dir);
        for (const auto& [name, text] : report + results)
            if (!text.trimmed().isEmpty() && !pdf.contains(text.trimmed()))
                QFAIL(qPrintable(QStringLiteral("the PDF lacks %1 '%2'").arg(name, text)));
        QVERIFY(pdf.contains(QLatin1String("Waterworks South")));
    }

    void refusedThenCorrectedPrintsTheCorrection_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("raw water flow too large") << "D_MaxAirSol1Form" << "QIn" << "1e999" << "1000";
        QTest::newRow("negative saturation") << "D_MaxAirSol1Form" << "frIn" << "-90" << "90";
        QTest::newRow("negative efficiency") << "D_RecnsL1Form" << "nsIn" << "-5" << "80";
        QTest::newRow("no loading") << "D_RecnsL1Form" << "L3In" << "0" << "30";
        QTest::newRow("surface area too large") << "D_RecnsL2Form" << "aIn" << "1e999" << "100";
    }

    // A RecnsL design in which one value is refused first: Next stays, and
    // once the value is corrected the printed report is that of the design
    // typed right the first time.
    void refusedThenCorrectedPrintsTheCorrection()
    {
        QFETCH(QString, screen);
        QFETCH(QString, edit);
        QFETCH(QString, refused);
        QFETCH(QString, corrected);
        const QByteArray name = edit.toLatin1();
        // Types the screen's values, then the refused one and the correction
        // where it is this screen's; then Next.
        const auto fill = [&](WizardScreen* s, std::initializer_list<Typed> rows) -> WizardScreen* {
            if (!s)
                return nullptr;
            typeAll(s, rows);
            if (s->objectName() == screen) {
                typeInto(s, name.constData(), refused);
                if (press(s, "NextButton") != s || !s->edit(name.constData())->hasFocus())
                    return nullptr;
                typeInto(s, name.constData(), corrected);
            }
            return press(s, "NextButton");
        };
        WizardScreen* s = press(open("DesAnaForm"), "NextButton");
        s = fill(s, {{"TCIn", "20"}, {"paIn", "101.3"}, {"psIn", "500"}, {"frIn", "90"},
                     {"QIn", "1000"}, {"fQIn", "90"}});
        QVERIFY(s && expectScreen("D_MaxAirSol2Form"));
        s = choosePath(press(s, "NextButton"), 0, 0);
        s = fill(s, {{"RecIn", "10"}, {"nsIn", "80"}, {"NSatIn", "2"}, {"L1In", "10"},
                     {"L2In", "20"}, {"L3In", "30"}});
        QVERIFY(s && expectScreen("D_RecnsL2Form"));
        s = fill(s, {{"aIn", "100"}, {"dpIn", "25"}, {"sigcIn", "0.033"}});
        QVERIFY(s && expectScreen("D_RecnsL3Form"));
        s = press(press(s, "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_EndForm"));
        QVERIFY(faultMessages().isEmpty());
        press(s, "NextButton");
        const QString pdf = pdfText(m_dir);
        // The reference figures of the design (as in wholeDesign).
        for (const char* text : {"1000", "1.33", "0.94", "0.77", "1408", "1674", "1860", "27.7", "107.8", " 7.5"})
            QVERIFY2(pdf.contains(QLatin1String(text)), text);
        // A refused text longer than one digit is nowhere on the page.
        if (refused.size() > 1)
            QVERIFY2(!pdf.contains(refused), qPrintable(refused));
        QVERIFY(!pdf.contains(QLatin1String("E+308")));
    }

    void wholeDepthDesign_data()
    {
        QTest::addColumn<int>("recycleItem");
        QTest::addColumn<int>("saturatorItem");
        QTest::addColumn<QString>("inputsScreen");
        QTest::addColumn<Cells>("typed");
        QTest::addColumn<int>("desPath");
        QTest::addColumn<Cells>("results");
        QTest::addColumn<Cells>("resultScreen");
        QTest::addColumn<Cells>("report");

        const Cells ratioTyped = cells({{"RecIn", "10"}, {"zIn", "1500"}, {"NSatIn", "2"}});
        const Cells loadings = cells({{"L1In", "10"}, {"L2In", "20"}, {"L3In", "30"}});
        const Cells diameters = cells({{"DSat1In", "1.0"}, {"DSat2In", "1.5"}, {"DSat3In", "2"}});
        const Cells byRatio = cells({{"Rec1Out", "10"}, {"Rec2Out", "10"}, {"Rec3Out", "10"},
                                     {"CheckRec", "x"}, {"Checkasup", ""}, {"z1Out", "1500"},
                                     {"z3Out", "1500"}, {"Checkz", "x"}, {"Checkns", ""},
                                     {"Checkqs", ""}, {"qs1Out", " 50.0"}, {"qs2Out", " 50.0"}});
        const Cells airSupplied = cells({{"TitelLabel1", "Actual excess air mass supplied [in mg/L]:"},
                                         {"TitelLabel2", ""},
                                         {"ResultLabel2", "Actual excess air mass supplied [in mg/L]:"}});

        const Cells recZL = cells({{"DSat1Out", "1.33"}, {"DSat2Out", "0.94"}, {"DSat3Out", "0.77"},
                                   {"ns1Out", " 82.1"}, {"ns2Out", " 76.5"}, {"ns3Out", " 72.8"},
                                   {"CsO1Out", " 29.0"}, {"CsN1Out", " 81.1"}, {"Cs1Out", "110.1"},
                                   {"CsO2Out", " 27.7"}, {"CsN2Out", " 76.4"}, {"Cs2Out", "104.1"},
                                   {"CsO3Out", " 26.9"}, {"CsN3Out", " 73.4"}, {"Cs3Out", "100.2"}});
        QTest::newRow("RecZL")
            << 0 << 2 << "D_RecZL1Form" << ratioTyped + loadings << 3
            << recZL + cells({{"qsOut", " 50.0"}, {"L1Label", "10"}, {"L3Label", "30"}})
            << airSupplied + cells({{"ResultLabel1", "Hydraulic loading:"}, {"UnitLabel", "kg/m2s"},
                                    {"ResultLabel31", "10"}, {"ResultLabel33", "30"},
                                    {"Result1Out", " 7.8"}, {"Result2Out", " 7.2"},
                                    {"Result3Out", " 6.8"}})
            << byRatio + recZL + cells({{"L1Out", "10"}, {"L3Out", "30"}, {"CheckL", "x"},
                                        {"CheckD", ""}, {"asup1Out", " 7.8"}, {"asup2Out", " 7.2"},
                                        {"asup3Out", " 6.8"}});
        const Cells recZD = cells({{"L1Out", " 17.7"}, {"L2Out", "  7.8"}, {"L3Out", "  4.4"},
                                   {"ns1Out", " 77.6"}, {"ns2Out", " 83.9"}, {"ns3Out", " 87.6"},
                                   {"CsO1Out", " 28.0"}, {"CsN1Out", " 77.3"}, {"Cs1Out", "105.2"},
                                   {"CsO3Out", " 30.2"}, {"CsN3Out", " 85.7"}, {"Cs3Out", "116.0"}});
        QTest::newRow("RecZD")
            << 0 << 3 << "D_RecZD1Form" << ratioTyped + diameters << 4
            << recZD + cells({{"qsOut", " 50.0"}, {"DSat1Label", "1.0"}, {"DSat3Label", "2"}})
            << airSupplied + cells({{"ResultLabel1", "Saturator diameter:"}, {"UnitLabel", "m"},
                                    {"ResultLabel31", "1.0"}, {"ResultLabel33", "2"},
                                    {"Result1Out", " 7.3"}, {"Result2Out", " 7.9"},
                                    {"Result3Out", " 8.3"}})
            << byRatio + recZD + cells({{"DSat1Out", "1.0"}, {"DSat3Out", "2"}, {"CheckL", ""},
                                        {"CheckD", "x"}, {"asup1Out", " 7.3"}, {"asup2Out", " 7.9"},
                                        {"asup3Out", " 8.3"}});
        const Cells airTyped = cells({{"areqIn", "8"}, {"zIn", "1500"}, {"NSatIn", "2"}});
        const Cells byAir = cells({{"asup1Out", "8"}, {"asup2Out", "8"}, {"asup3Out", "8"},
                                   {"CheckRec", ""}, {"Checkasup", "x"}, {"z1Out", "1500"},
                                   {"z3Out", "1500"}, {"Checkz", "x"}, {"Checkns", ""},
                                   {"Checkqs", ""}});
        const Cells recycleRatio = cells(
            {{"TitelLabel1", "The recycle ratio required to deliver the desired amount of excess air"},
             {"TitelLabel2", "(per litre raw water) is:"}, {"ResultLabel2", "Recycle ratio [%]:"}});
        const Cells airZL = cells({{"qs1Out", " 51.4"}, {"qs2Out", " 55.2"}, {"qs3Out", " 58.0"},
                                   {"DSat1Out", "1.35"}, {"DSat2Out", "0.99"}, {"DSat3Out", "0.83"},
                                   {"ns1Out", " 82.1"}, {"ns2Out", " 76.5"}, {"ns3Out", " 72.8"},
                                   {"CsO1Out", " 29.0"}, {"CsN2Out", " 76.4"}, {"Cs3Out", "100.2"}});
        QTest::newRow("AirZL")
            << 1 << 2 << "D_AirZL1Form" << airTyped + loadings << 7
            << airZL + cells({{"L1Label", "10"}, {"L3Label", "30"}})
            << recycleRatio + cells({{"ResultLabel1", "Hydraulic loading:"}, {"UnitLabel", "kg/m2s"},
                                     {"ResultLabel31", "10"}, {"ResultLabel33", "30"},
                                     {"Result1Out", "10.3"}, {"Result2Out", "11.0"},
                                     {"Result3Out", "11.6"}})
            << byAir + airZL + cells({{"L1Out", "10"}, {"L3Out", "30"}, {"CheckL", "x"},
                                      {"CheckD", ""}, {"Rec1Out", "10.3"}, {"Rec2Out", "11.0"},
                                      {"Rec3Out", "11.6"}});
        const Cells airZD = cells({{"qs1Out", " 55.0"}, {"qs2Out", " 50.3"}, {"qs3Out", " 48.0"},
                                   {"L1Out", " 19.4"}, {"L2Out", "  7.9"}, {"L3Out", "  4.2"},
                                   {"ns1Out", " 76.8"}, {"ns2Out", " 83.8"}, {"ns3Out", " 87.9"},
                                   {"CsO1Out", " 27.8"}, {"CsN1Out", " 76.6"}, {"Cs1Out", "104.4"},
                                   {"CsO3Out", " 30.3"}, {"CsN3Out", " 85.9"}, {"Cs3Out", "116.2"}});
        QTest::newRow("AirZD")
            << 1 << 3 << "D_AirZD1Form" << airTyped + diameters << 8
            << airZD + cells({{"DSat1Label", "1.0"}, {"DSat3Label", "2"}})
            << recycleRatio + cells({{"ResultLabel1", "Saturator diameter:"}, {"UnitLabel", "m"},
                                     {"ResultLabel31", "1.0"}, {"ResultLabel33", "2"},
                                     {"Result1Out", "11.0"}, {"Result2Out", "10.1"},
                                     {"Result3Out", " 9.6"}})
            << byAir + airZD + cells({{"DSat1Out", "1.0"}, {"DSat3Out", "2"}, {"CheckL", ""},
                                      {"CheckD", "x"}, {"Rec1Out", "11.0"}, {"Rec2Out", "10.1"},
                                      {"Rec3Out", " 9.6"}});
    }

    // DesAnaForm to the printed report along a fixed-depth path.
    void wholeDepthDesign()
    {
        QFETCH(int, recycleItem);
        QFETCH(int, saturatorItem);
        QFETCH(QString, inputsScreen);
        QFETCH(Cells, typed);
        QFETCH(int, desPath);
        QFETCH(Cells, results);
        QFETCH(Cells, resultScreen);
        QFETCH(Cells, report);

        WizardScreen* s = choosePath(conditions(), recycleItem, saturatorItem);
        QVERIFY(expectScreen(qPrintable(inputsScreen)));
        for (const auto& [edit, text] : typed)
            typeInto(s, qPrintable(edit), text);
        s = packing(press(s, "NextButton"));
        const QString resultsScreen = QString(inputsScreen).replace(QLatin1Char('1'), QLatin1Char('3'));
        QVERIFY(expectScreen(qPrintable(resultsScreen)));
        QVERIFY(faultMessages().isEmpty());
        expectCells(s, results);
        if (desPath == 8) {
            // The loadings shown are within 0.1 of those the efficiencies
            // beside them belong to (reference.py: the last pass started
            // from 19.415118, 7.902623, 4.239249).
            const Global_Var& g = globalVar();
            QVERIFY(qAbs(g.L1 - 19.415118) < 0.1);
            QVERIFY(qAbs(g.L2 - 7.902623) < 0.1);
            QVERIFY(qAbs(g.L3 - 4.239249) < 0.1);
        }
        // Back to the packing and Next again gives the same results.
        s = press(press(s, "BackButton"), "NextButton");
        QVERIFY(expectScreen(qPrintable(resultsScreen)));
        expectCells(s, results);

        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_AirSup2Form"));
        expectCells(s, resultScreen);
        s = press(s, "BackButton");
        QCOMPARE(s->objectName(), resultsScreen);
        s = press(press(s, "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_EndForm"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_AirSup2Form"));
        s = press(s, "NextButton");
        QCOMPARE(globalVar().DesPath, desPath);
        QCOMPARE(globalVar().EndPath, 2);
        expectReport(report);

        press(s, "NextButton");
        const QString pdf = pdfText(m_dir);
        for (const auto& [name, text] : report)
            if (!text.trimmed().isEmpty() && !pdf.contains(text.trimmed()))
                QFAIL(qPrintable(QStringLiteral("the PDF lacks %1 '%2'").arg(name, text)));
    }

    // Loadings that do not settle within the bound: the packing screen stays
    // and says so; no result is shown.  The bound of the packing screen is
    // lowered below the four passes these inputs need (reference.py, design:
    // passes 4).
    void unsettledLoadings()
    {
        WizardScreen* s = choosePath(conditions(), 1, 3);
        typeAll(s, {{"areqIn", "8"}, {"zIn", "1500"}, {"NSatIn", "2"}, {"DSat1In", "1.0"},
                    {"DSat2In", "1.5"}, {"DSat3In", "2"}});
        registerScreen("D_AirZD2Form", []() -> QWidget* {
            return new PathPackingScreen(*pathByName("AirZD"), 3);
        });
        s = press(s, "NextButton");
        registerPathScreens();
        QVERIFY(expectScreen("D_AirZD2Form"));
        s = packing(s);
        QVERIFY(expectScreen("D_AirZD2Form"));
        QCOMPARE(faultMessages(), QStringList{QString::fromUtf8(unsettledLoadingsMessage)});
        QCOMPARE(globalVar().DesPath, 0);
        // With the usual bound, on the packing screen opened again, the same
        // inputs settle.
        faultMessages().clear();
        s = press(press(press(s, "BackButton"), "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_AirZD3Form"));
        QVERIFY(faultMessages().isEmpty());
    }

    // A design run without screens, its inputs entered by the input step
    // in the order the screens ask for them, leaves the record that a walk
    // through the wizard to the end screen leaves, bit for bit.
    void screenlessRun_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("recycleItem");
        QTest::addColumn<int>("saturatorItem");
        const char* const names[2][4] = {{"RecnsL", "RecnsD", "RecZL", "RecZD"},
                                         {"AirnsL", "AirnsD", "AirZL", "AirZD"}};
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < 4; ++s)
                QTest::newRow(names[r][s]) << names[r][s] << r << s;
    }

    void screenlessRun()
    {
        QFETCH(QString, path);
        QFETCH(int, recycleItem);
        QFETCH(int, saturatorItem);
        const PathInfo& p = *pathByName(path.toStdString());
        const char* const sizes[2][3] = {{"10", "20", "30"}, {"1.0", "1.5", "2"}};
        // The inputs by edit and by quantity, in the order of the screens.
        std::vector<std::tuple<const char*, QuantityId, int, const char*>> inputs = {
            {"TCIn", QuantityId::TC, 0, "20"},    {"paIn", QuantityId::Pa, 0, "101.3"},
            {"psIn", QuantityId::Psg, 0, "500"},  {"frIn", QuantityId::fr, 0, "90"},
            {"QIn", QuantityId::Q, 0, "1000"},    {"fQIn", QuantityId::fQ, 0, "90"},
            p.fixedAir() ? std::tuple{"areqIn", QuantityId::areq, 0, "8"}
                         : std::tuple{"RecIn", QuantityId::Rec, 0, "10"},
            p.fixedDepth() ? std::tuple{"zIn", QuantityId::z, 0, "1500"}
                           : std::tuple{"nsIn", QuantityId::ns, 0, "80"},
            {"NSatIn", QuantityId::NSat, 0, "2"}};
        const char* const loadingEdits[3] = {"L1In", "L2In", "L3In"};
        const char* const diameterEdits[3] = {"DSat1In", "DSat2In", "DSat3In"};
        for (int i = 0; i < 3; ++i)
            inputs.emplace_back(p.givenLoadings() ? loadingEdits[i] : diameterEdits[i],
                                p.givenLoadings() ? QuantityId::L : QuantityId::DSat, i,
                                sizes[p.givenLoadings() ? 0 : 1][i]);
        for (auto [edit, id, i, text] : {std::tuple{"aIn", QuantityId::a, 0, "100"},
                                         std::tuple{"dpIn", QuantityId::dp, 0, "25"},
                                         std::tuple{"sigcIn", QuantityId::sigc, 0, "0.033"}})
            inputs.emplace_back(edit, id, i, text);

        Global_Var alone;
        for (const auto& [edit, id, i, text] : inputs)
            QVERIFY(enterInput(alone, quantity(id), Road::Design, text, i).accepted());
        QCOMPARE(runDesign(alone, p).status, RunStatus::Ok);

        WizardScreen* s = open("DesAnaForm");
        s = press(s, "NextButton");
        for (std::size_t k = 0; k < 6; ++k)
            typeInto(s, std::get<0>(inputs[k]), QString::fromLatin1(std::get<3>(inputs[k])));
        s = press(press(s, "NextButton"), "NextButton");
        s = choosePath(s, recycleItem, saturatorItem);
        for (std::size_t k = 6; k < 12; ++k)
            typeInto(s, std::get<0>(inputs[k]), QString::fromLatin1(std::get<3>(inputs[k])));
        s = press(s, "NextButton");
        for (std::size_t k = 12; k < inputs.size(); ++k)
            typeInto(s, std::get<0>(inputs[k]), QString::fromLatin1(std::get<3>(inputs[k])));
        s = press(press(press(s, "NextButton"), "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_EndForm"));
        QVERIFY(sameRecord(globalVar(), alone));
    }

    // The heading of every results screen, in navy like its other labels.
    void resultsHeading_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("heading");
        const QString one = QStringLiteral(
            "Based on the input parameter the saturator specifications are as following:");
        QTest::newRow("RecnsL")
            << "D_RecnsL3Form"
            << "Based on the input parameters the saturator specifications are as following:";
        for (const char* name : {"D_RecnsD3Form", "D_RecZL3Form", "D_RecZD3Form", "D_AirnsL3Form",
                                 "D_AirnsD3Form", "D_AirZL3Form", "D_AirZD3Form"})
            QTest::newRow(name + 2) << name << one;
    }

    void resultsHeading()
    {
        QFETCH(QString, screen);
        QFETCH(QString, heading);
        WizardScreen* s = open(qPrintable(screen));
        QLabel* label = s->label("Label1");
        QCOMPARE(label->text(), heading);
        QCOMPARE(label->font(), screenFont(true));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
        // Not cut: the label holds the whole text and stays inside the window.
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->geometry().right() < s->width());
    }

    // What is typed into the results of RecZD that take typing changes
    // nothing; the concentrations do not take typing.
    void typableResults()
    {
        WizardScreen* s = choosePath(conditions(), 0, 3);
        typeAll(s, {{"RecIn", "10"}, {"zIn", "1500"}, {"NSatIn", "2"}, {"DSat1In", "1.0"},
                    {"DSat2In", "1.5"}, {"DSat3In", "2"}});
        s = packing(press(s, "NextButton"));
        QVERIFY(expectScreen("D_RecZD3Form"));
        for (const char* name : {"qsOut", "L1Out", "ns3Out"})
            QVERIFY(!s->edit(name)->isReadOnly());
        for (const char* name : {"CsO1Out", "CsN2Out", "Cs3Out"})
            QVERIFY(s->edit(name)->isReadOnly());
        const Global_Var before = globalVar();
        typeInto(s, "L1Out", QStringLiteral("99"));
        QCOMPARE(globalVar().L1, before.L1);
        QCOMPARE(designSheetText("L1Out"), QStringLiteral(" 17.7"));
    }

    // Caption, help topic and first focus of every design screen.
    void captionsAndTopics_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("focus");
        const QString design = QStringLiteral("Design a new system");
        QTest::newRow("D_MaxAirSol1Form") << "D_MaxAirSol1Form" << design << 60 << "TCIn";
        QTest::newRow("D_MaxAirSol2Form") << "D_MaxAirSol2Form" << "Maximum air solubility" << 240 << "NextButton";
        QTest::newRow("D_SatDes1Form") << "D_SatDes1Form" << design << 400 << "item0";
        for (const char* path : {"RecnsL", "RecnsD", "AirnsL", "AirnsD", "RecZL", "RecZD", "AirZL", "AirZD"}) {
            const QString p = QString::fromLatin1(path);
            QTest::addRow("D_%s1Form", path) << QLatin1String("D_") + p + QLatin1String("1Form")
                << (p == QLatin1String("AirnsL") ? QStringLiteral("Design of a new system") : design)
                << 20 << (p == QLatin1String("AirnsD") ? "DSat3In" : "NextButton");
            QTest::addRow("D_%s2Form", path) << QLatin1String("D_") + p + QLatin1String("2Form") << design << 300 << "NextButton";
            QTest::addRow("D_%s3Form", path) << QLatin1String("D_") + p + QLatin1String("3Form") << design << 270 << "NextButton";
        }
        QTest::newRow("D_AirSup1Form") << "D_AirSup1Form" << design << 50 << "NextButton";
        QTest::newRow("D_AirSup2Form") << "D_AirSup2Form" << "Design of a new system" << 50 << "NextButton";
        QTest::newRow("D_EndForm") << "D_EndForm" << "End of design" << 160 << "item0";
    }

    void captionsAndTopics()
    {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(int, topic);
        QFETCH(QString, focus);
        WizardScreen* s = open(qPrintable(screen));
        settle();
        QCOMPARE(s->windowTitle(), caption);
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QCOMPARE(f->objectName(), focus);
        press(s, "HelpButton");
        QCOMPARE(helpTopics(), QList<int>{topic});
    }

    // Every edit of the design road: what its check stores, and when it
    // refuses, the message in its error label.
    void inputCheck_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<RealField>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("errorLabel");
        QTest::addColumn<QString>("message");

        const QString temperature = QStringLiteral("Temperature must lie between 0 and 100C");
        const QString pressure = QStringLiteral("Atmospheric pressure usually lies between 80 and 100kPa");
        const QString positive = QStringLiteral("The entered value must be greater than 0");
        const QString saturation = QStringLiteral("Oxygen saturation level must lie between 0 and 100%");
        const QString flow = QStringLiteral("The raw water flow must be greater than 0 m3/h");
        const QString recycle = QStringLiteral("The recycle ratio must be greater than 0%");
        const QString efficiency = QStringLiteral("The saturator efficiency must lie between 0 and 100%");
        const QString saturators =
            QStringLiteral("The number of saturators operating in parallel must be greater than 0");
        const QString loading = QStringLiteral(
            "The hydraulic loading should lie between 0 and 50 kg/m2s. At higher loadings, flooding "
            "may occur.");
        const QString diameter = QStringLiteral("The saturator diameter must be greater than 0m");
        auto row = [](const char* tag, const char* screen, const char* edit, const char* typed,
                      RealField field, double stored, const char* label, const QString& message) {
            QTest::newRow(tag) << screen << edit << typed << field << stored << label << message;
        };
        const char* c = "D_MaxAirSol1Form";
        row("TC 0 passes", c, "TCIn", "0", &G::TC, 0, "LabelErrorTC", {});
        row("TC 100 refused", c, "TCIn", "100", &G::TC, 100, "LabelErrorTC", temperature);
        row("Pa 60 passes", c, "paIn", "60", &G::Pa, 60, "LabelErrorPa", {});
        row("Pa 110 passes", c, "paIn", "110", &G::Pa, 110, "LabelErrorPa", {});
        row("Pa 111 refused", c, "paIn", "111", &G::Pa, 111, "LabelErrorPa", pressure);
        row("Psg 0 refused", c, "psIn", "0", &G::Psg, 0, "ErrorLabelPs", positive);
        row("fr 100 passes", c, "frIn", "100", &G::fr, 1, "LabelErrorfr", {});
        row("fr 0 refused", c, "frIn", "0", &G::fr, 0, "LabelErrorfr", saturation);
        row("Q 3600 m3/h", c, "QIn", "3600", &G::Q, 1, "LabelErrorQ", {});
        row("Q 0 refused", c, "QIn", "0", &G::Q, 0, "LabelErrorQ", flow);
        row("fQ 85.4 %", c, "fQIn", "85.4", &G::fQ, 0.854, "LabelErrorfQ", {});
        row("fQ 101 refused", c, "fQIn", "101", &G::fQ, 1.01, "LabelErrorfQ", saturation);
        const char* l = "D_RecnsL1Form";
        row("Rec 250 passes", l, "RecIn", "250", &G::Rec, 2.5, "LabelErrorRec", {});
        row("Rec 0 refused", l, "RecIn", "0", &G::Rec, 0, "LabelErrorRec", recycle);
        row("ns 100 passes", l, "nsIn", "100", &G::ns, 1, "LabelErrorns", {});
        row("ns 0 refused", l, "nsIn", "0", &G::ns, 0, "LabelErrorns", efficiency);
        row("ns 101 refused", l, "nsIn", "101", &G::ns, 1.01, "LabelErrorns", efficiency);
        row("NSat 0 refused", l, "NSatIn", "0", &G::NSat, 0, "LabelErrorNSat", saturators);
        row("L 99.9 passes", l, "L1In", "99.9", &G::L1, 99.9, "LabelErrorL", {});
        row("L 100 refused", l, "L2In", "100", &G::L2, 100, "LabelErrorL", loading);
        row("L 0 refused", l, "L3In", "0", &G::L3, 0, "LabelErrorL", loading);
        const char* d = "D_RecnsD1Form";
        row("DSat 0.8 passes", d, "DSat1In", "0.8", &G::DSat1, 0.8, "LabelErrorD", {});
        row("DSat 0 refused", d, "DSat3In", "0", &G::DSat3, 0, "LabelErrorD", diameter);
        const char* a = "D_AirnsL1Form";
        // The air requirement, whose volume needs the conditions: airVolume.
        row("AirnsL NSat 12", a, "NSatIn", "12", &G::NSat, 12, "LabelErrorNSat", {});
        row("AirnsL L 100 refused", a, "L1In", "100", &G::L1, 100, "LabelErrorL", loading);
        row("AirnsD DSat 0 refused", "D_AirnsD1Form", "DSat1In", "0", &G::DSat1, 0, "LabelErrorD",
            diameter);
        row("z 1500 mm", "D_RecZL1Form", "zIn", "1500", &G::z, 1.5, "LabelErrorz", {});
        row("z 0 refused", "D_RecZD1Form", "zIn", "0", &G::z, 0, "LabelErrorz", positive);
        const char* p = "D_RecnsL2Form";
        row("a 0 refused", p, "aIn", "0", &G::a, 0, "ErrorLabel1", positive);
        row("dp 25 mm", p, "dpIn", "25", &G::dp, 0.025, "ErrorLabel2", {});
        row("sigc 0 refused", p, "sigcIn", "0", &G::sigc, 0, "ErrorLabel3", positive);
    }

    void inputCheck()
    {
        QFETCH(QString, screen);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(RealField, field);
        QFETCH(double, stored);
        QFETCH(QString, errorLabel);
        QFETCH(QString, message);
        WizardScreen* s = open(qPrintable(screen));
        typeInto(s, qPrintable(edit), typed);
        QCOMPARE(globalVar().*field, stored);
        QCOMPARE(s->label(qPrintable(errorLabel))->text(), message);
        // A refused value takes the focus back into its edit.
        QCOMPARE(s->edit(qPrintable(edit))->hasFocus(), !message.isEmpty());
    }

    // The two fixed air requirement, fixed efficiency paths part in their
    // captions, typed lengths and the place of VreqOut in the tab order.
    void airInputsScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("areqLength");
        QTest::addColumn<int>("nSatLength");
        QTest::addColumn<QStringList>("lastTabs");
        QTest::newRow("AirnsL") << "D_AirnsL1Form" << "Design of a new system" << 4 << 2
                                << QStringList{"BackButton", "HelpButton", "VreqOut", "QuitButton"};
        QTest::newRow("AirnsD") << "D_AirnsD1Form" << "Design a new system" << 3 << 1
                                << QStringList{"BackButton", "HelpButton", "QuitButton", "VreqOut"};
    }

    void airInputsScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(int, areqLength);
        QFETCH(int, nSatLength);
        QFETCH(QStringList, lastTabs);
        WizardScreen* s = open(qPrintable(screen));
        QCOMPARE(s->windowTitle(), caption);
        QCOMPARE(s->edit("areqIn")->property("typedLength").toInt(), areqLength);
        QCOMPARE(s->edit("NSatIn")->property("typedLength").toInt(), nSatLength);
        QVERIFY(s->edit("VreqOut")->isReadOnly());
        const auto& tabs = s->screenDef().tabOrder;
        QStringList last;
        for (std::size_t i = tabs.size() - 4; i < tabs.size(); ++i)
            last << QString::fromLatin1(tabs[i]);
        QCOMPARE(last, lastTabs);
        expectCells(s, cells({{"areqIn", " 0.0"}, {"VreqOut", " 0.0"}, {"nsIn", " 0.0"},
                              {"NSatIn", " 0"}}));
    }

    // Leaving the air requirement shows its volume at once, also when it is
    // refused.
    void airVolume_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("message");
        QTest::newRow("8 mg/L") << "8" << " 6.6" << QString();
        QTest::newRow("0 mg/L") << "0" << " 0.0" << "The air requirement must be greater than 0 mg/L";
    }

    void airVolume()
    {
        QFETCH(QString, typed);
        QFETCH(QString, volume);
        QFETCH(QString, message);
        WizardScreen* s = choosePath(conditions(), 1, 0);
        QVERIFY(expectScreen("D_AirnsL1Form"));
        globalVar().Vreq = 99;
        typeInto(s, "areqIn", typed);
        QCOMPARE(shown(s, "VreqOut"), volume);
        QCOMPARE(s->label("LabelErrorAir")->text(), message);
        for (const char* cell : {"asup1Out", "asup2Out", "asup3Out"})
            QCOMPARE(designSheetText(cell), typed);
    }

    // The Case 3 diameter of AirnsD is checked on every change of its text:
    // on the first visit the screen opens with the focus there and the
    // message shown; the report cell follows each keystroke; leaving the
    // edit checks nothing and the focus moves on.
    void liveDiameter()
    {
        WizardScreen* s = choosePath(conditions(), 1, 1);
        QVERIFY(expectScreen("D_AirnsD1Form"));
        settle();
        QLineEdit* e = s->edit("DSat3In");
        QVERIFY(e->hasFocus());
        const QString message = QStringLiteral("The saturator diameter must be greater than 0m");
        QCOMPARE(s->label("LabelErrorD")->text(), message);
        QCOMPARE(designSheetText("DSat3Out"), QStringLiteral(" 0.0"));
        e->selectAll();
        const QStringList steps = {"0", "0.", "0.8"};
        for (int i = 0; i < steps.size(); ++i) {
            QTest::keyClick(e, steps[i].back().toLatin1());
            settle();
            QCOMPARE(e->text(), steps[i]);
            QCOMPARE(designSheetText("DSat3Out"), steps[i]);
            QCOMPARE(globalVar().DSat3Text, steps[i].toStdString());
            QVERIFY(e->hasFocus());
        }
        QCOMPARE(globalVar().DSat3, 0.8);
        // The message of the texts on the way stays until Next, as any.
        QCOMPARE(s->label("LabelErrorD")->text(), message);
        QTest::keyClick(e, Qt::Key_Tab);
        settle();
        QVERIFY(s->button("BackButton")->hasFocus());
        typeAll(s, {{"areqIn", "8"}, {"nsIn", "80"}, {"NSatIn", "2"}, {"DSat1In", "1.0"},
                    {"DSat2In", "1.5"}});
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_AirnsD2Form"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_AirnsD1Form"));
        settle();
        QCOMPARE(s->label("LabelErrorD")->text(), QString());
        QVERIFY(s->button("NextButton")->hasFocus());
        QCOMPARE(shown(s, "DSat3In"), QStringLiteral(" 0.8"));
    }

    // The conditions screen opens with the stored values as Str shows them
    // and no typed-length limits; the raw-water saturation without decimals.
    void conditionsShown()
    {
        WizardScreen* s = open("D_MaxAirSol1Form");
        expectCells(s, cells({{"TCIn", " 0.00"}, {"paIn", "  0.0"}, {"psIn", "  0.0"},
                              {"frIn", "  0.0"}, {"QIn", "  0.0"}, {"fQIn", "  0"}}));
        QVERIFY(s->edit("TCIn")->hasFocus());
        for (const char* e : {"TCIn", "paIn", "psIn", "frIn", "QIn", "fQIn"})
            QVERIFY(!s->edit(e)->validator());
        typeAll(s, {{"QIn", "3600"}, {"fQIn", "85.4"}});
        closeAllScreens();
        s = open("D_MaxAirSol1Form");
        expectCells(s, cells({{"QIn", "3600.0"}, {"fQIn", " 85"}}));
        typeInto(s, "fQIn", s->edit("fQIn")->text());
        QCOMPARE(globalVar().fQ, 0.85);
    }

    // A case input heads its column of the results as typed; after Back and
    // Next without touching it, as screen 1 formatted it.
    void caseTexts()
    {
        WizardScreen* s = conditions();
        s = choosePath(s, 0, 0);
        QVERIFY(expectScreen("D_RecnsL1Form"));
        QCOMPARE(shown(s, "L1In"), QStringLiteral(" 0.0"));
        typeAll(s, {{"RecIn", "10"}, {"nsIn", "80"}, {"NSatIn", "2"}, {"L1In", "12"},
                    {"L2In", "20"}, {"L3In", "30"}});
        s = packing(press(s, "NextButton"));
        QVERIFY(expectScreen("D_RecnsL3Form"));
        QCOMPARE(shown(s, "L1Label"), QStringLiteral("12"));
        const Cells first = cells({{"DSat1Out", qPrintable(shown(s, "DSat1Out"))},
                                   {"z1Out", qPrintable(shown(s, "z1Out"))},
                                   {"z3Out", qPrintable(shown(s, "z3Out"))}});
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_RecnsL2Form"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL3Form"));
        expectCells(s, first);
        QCOMPARE(shown(s, "L1Label"), QStringLiteral("12"));
        s = press(press(s, "BackButton"), "BackButton");
        QVERIFY(expectScreen("D_RecnsL1Form"));
        QCOMPARE(shown(s, "L1In"), QStringLiteral("12.0"));
        s = press(press(s, "NextButton"), "NextButton");
        QVERIFY(expectScreen("D_RecnsL3Form"));
        QCOMPARE(shown(s, "L1Label"), QStringLiteral("12.0"));
        expectCells(s, first);
        QCOMPARE(globalVar().DSat1Text, shown(s, "DSat1Out").toStdString());
    }

    // Every fault of the chains ends Next with the fault message; the screen
    // stays with its error labels, and no result screen is reached.  The
    // rows with a value the first screen refuses (a case never entered, no
    // saturators, an efficiency above 100 %, a recycle ratio or depth not
    // above 0) would fault as their message says, but Next of the first
    // screen stays and the chain never runs.
    void faults_data()
    {
        QTest::addColumn<int>("recycleItem");
        QTest::addColumn<int>("saturatorItem");
        QTest::addColumn<QString>("recycle");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("nSat");
        QTest::addColumn<QStringList>("cases");
        QTest::addColumn<QStringList>("saturation");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Invalid floating point operation.");
        const QString byZero = QStringLiteral("Floating point division by zero.");
        const QStringList l = {"10", "20", "30"};
        const QStringList d = {"1.0", "1.5", "2.0"};
        const QStringList usual = {"90", "90"};
        // Recycle water at 50 % and raw water at 100 % with a low efficiency:
        // the air leaving the saturator is below the atmospheric saturation.
        const QStringList thin = {"50", "100"};
        for (int air = 0; air < 2; ++air) {
            const char* road = air ? "Airns" : "Recns";
            const char* r = air ? "8" : "10";
            auto row = [&](const char* what, int sat, const char* rec, const char* ns,
                           const char* nSat, const QStringList& cases, const QStringList& levels,
                           const QString& message) {
                QTest::addRow("%s%s %s", road, sat ? "D" : "L", what)
                    << air << sat << rec << ns << nSat << cases << levels << message;
            };
            row("loading never entered", 0, r, "80", "2", {"10", "20"}, usual, byZero);
            row("diameter never entered", 1, r, "80", "2", {"1.0"}, usual, byZero);
            row("NSat 0", 0, r, "80", "0", l, usual, byZero);
            row("NSat 0", 1, r, "80", "0", d, usual, byZero);
            row("efficiency 100", 0, r, "100", "2", l, usual, byZero);
            row("efficiency 100", 1, r, "100", "2", d, usual, byZero);
            row("efficiency 120", 0, r, "120", "2", l, usual, invalid);
            row("efficiency 120", 1, r, "120", "2", d, usual, invalid);
            if (air) {
                row("negative recycle ratio", 0, r, "1", "2", l, thin, invalid);
                row("negative recycle ratio", 1, r, "1", "2", d, thin, invalid);
            }
        }
        QTest::newRow("RecnsD recycle 0") << 0 << 1 << "0" << "80" << "2" << d << usual << byZero;
        // The fixed depth paths (the efficiency column holds the depth).
        QTest::newRow("RecZL loading never entered") << 0 << 2 << "10" << "1500" << "2" << QStringList{"10"} << usual << byZero;
        QTest::newRow("RecZD diameter never entered") << 0 << 3 << "10" << "1500" << "2" << QStringList{"1.0", "1.5"} << usual << byZero;
        QTest::newRow("RecZL NSat 0") << 0 << 2 << "10" << "1500" << "0" << l << usual << byZero;
        QTest::newRow("RecZD NSat 0") << 0 << 3 << "10" << "1500" << "0" << d << usual << byZero;
        QTest::newRow("RecZD recycle 0") << 0 << 3 << "0" << "1500" << "2" << d << usual << byZero;
        QTest::newRow("RecZL recycle -10") << 0 << 2 << "-10" << "1500" << "2" << l << usual << invalid;
        QTest::newRow("RecZD recycle -10") << 0 << 3 << "-10" << "1500" << "2" << d << usual << invalid;
        QTest::newRow("AirZL loading never entered") << 1 << 2 << "8" << "1500" << "2" << QStringList{"10", "20"} << usual << byZero;
        QTest::newRow("AirZD diameter never entered") << 1 << 3 << "8" << "1500" << "2" << QStringList{"1.0", "1.5"} << usual << byZero;
        QTest::newRow("AirZL NSat 0") << 1 << 2 << "8" << "1500" << "0" << l << usual << byZero;
        QTest::newRow("AirZD NSat 0") << 1 << 3 << "8" << "1500" << "0" << d << usual << byZero;
        // No depth: the bed adds nothing, and the recycle balance divides by
        // the nitrogen it adds.
        QTest::newRow("AirZL depth never entered") << 1 << 2 << "8" << "" << "2" << l << usual << byZero;
        QTest::newRow("AirZD depth never entered") << 1 << 3 << "8" << "" << "2" << d << usual << byZero;
        QTest::newRow("RecnsL recycle -10") << 0 << 0 << "-10" << "80" << "2" << l << usual << invalid;
        QTest::newRow("RecnsD recycle -10") << 0 << 1 << "-10" << "80" << "2" << d << usual << invalid;
    }

    void faults()
    {
        QFETCH(int, recycleItem);
        QFETCH(int, saturatorItem);
        QFETCH(QString, recycle);
        QFETCH(QString, ns);
        QFETCH(QString, nSat);
        QFETCH(QStringList, cases);
        QFETCH(QStringList, saturation);
        QFETCH(QString, message);
        WizardScreen* s = choosePath(conditions(saturation[0], saturation[1]), recycleItem, saturatorItem);
        const bool depth = saturatorItem >= 2;
        const char* const edits[2][3] = {{"L1In", "L2In", "L3In"}, {"DSat1In", "DSat2In", "DSat3In"}};
        // Leaving a refused value, or a case never entered once the focus is
        // in it, takes the focus back.  So, as a user would, the fields after
        // the first such one are typed from the last one up, then those
        // before it in order, and the Tab of the last lands in it.
        QList<QPair<const char*, QString>> fields = {
            {recycleItem ? "areqIn" : "RecIn", recycle}, {depth ? "zIn" : "nsIn", ns}, {"NSatIn", nSat}};
        for (int i = 0; i < 3; ++i)
            fields.append({edits[saturatorItem % 2][i], i < cases.size() ? cases[i] : QString()});
        const auto bad = [](const QPair<const char*, QString>& t) {
            const double v = t.second.toDouble();
            return t.second.isEmpty() || v <= 0 || (qstrcmp(t.first, "nsIn") == 0 && v > 100);
        };
        int k = 0;
        while (k < fields.size() && !bad(fields[k]))
            ++k;
        for (int i = fields.size() - 1; i > k; --i)
            if (!fields[i].second.isEmpty())
                typeInto(s, fields[i].first, fields[i].second);
        for (int i = 0; i <= k && i < fields.size(); ++i)
            if (!fields[i].second.isEmpty())
                typeInto(s, fields[i].first, fields[i].second);
        const QString inputsScreen = s->objectName();
        s = press(s, "NextButton");
        if (k < fields.size()) {
            // A refused value never reaches the chain: Next stays, the focus
            // in the first refused edit.
            QCOMPARE(s->objectName(), inputsScreen);
            QCOMPARE(QApplication::focusWidget(), s->edit(fields[k].first));
            QVERIFY(faultMessages().isEmpty());
            QCOMPARE(globalVar().DesPath, 0);
            return;
        }
        const QString packingScreen = s->objectName();
        QVERIFY(packingScreen.endsWith(QLatin1String("2Form")));
        // A refused value corrected later keeps its message.
        typeInto(s, "aIn", QStringLiteral("0"));
        s = packing(s);
        QCOMPARE(faultMessages(), QStringList{message});
        QCOMPARE(s->objectName(), packingScreen);
        QCOMPARE(s->label("ErrorLabel1")->text(), QStringLiteral("The entered value must be greater than 0"));
        QCOMPARE(globalVar().DesPath, 0);
    }

    // Next of the packing screen tests the three stored values first: while
    // one is not above 0 nothing is calculated and the screen stays, the
    // focus on the first one that failed.
    void packingChecked()
    {
        WizardScreen* s = choosePath(conditions(), 0, 0);
        typeAll(s, {{"RecIn", "10"}, {"nsIn", "80"}, {"NSatIn", "2"}, {"L1In", "10"},
                    {"L2In", "20"}, {"L3In", "30"}});
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL2Form"));
        typeInto(s, "dpIn", QStringLiteral("25"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL2Form"));
        const QString positive = QStringLiteral("The entered value must be greater than 0");
        QCOMPARE(s->label("ErrorLabel1")->text(), positive);
        QCOMPARE(s->label("ErrorLabel2")->text(), QString());
        QCOMPARE(s->label("ErrorLabel3")->text(), positive);
        QVERIFY(s->edit("aIn")->hasFocus());
        QVERIFY(faultMessages().isEmpty());
        QCOMPARE(globalVar().qs, 0.0);
    }

    // The conditions screen left untouched but for a temperature refused
    // and kept: Next works nothing out, and every refused edit says so.
    void untouchedConditions()
    {
        WizardScreen* s = open("D_MaxAirSol1Form");
        typeInto(s, "TCIn", QStringLiteral("150"));
        s = press(s, "NextButton");
        QVERIFY(faultMessages().isEmpty());
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
        QVERIFY(s->edit("TCIn")->hasFocus());
        QCOMPARE(s->label("LabelErrorTC")->text(),
                 QStringLiteral("Temperature must lie between 0 and 100C"));
        QCOMPARE(s->label("LabelErrorQ")->text(),
                 QStringLiteral("The raw water flow must be greater than 0 m3/h"));
        QCOMPARE(globalVar().TK, 0.0);
    }

    // A recycle ratio never entered in RecnsL would give no fault, only no
    // flow and no diameters: Next stays in the ratio, which says so.
    void noRecycleNoFlow()
    {
        WizardScreen* s = choosePath(conditions(), 0, 0);
        typeAll(s, {{"nsIn", "80"}, {"NSatIn", "2"}, {"L1In", "10"}, {"L2In", "20"}, {"L3In", "30"}});
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_RecnsL1Form"));
        QVERIFY(s->edit("RecIn")->hasFocus());
        QCOMPARE(s->label("LabelErrorRec")->text(), QStringLiteral("The recycle ratio must be greater than 0%"));
        QVERIFY(faultMessages().isEmpty());
        QCOMPARE(globalVar().qs, 0.0);
    }

    // The options offer only the paths the program has; every path's first
    // screen returns by Back to them with item 0 in both groups.
    void options()
    {
        WizardScreen* s = conditions();
        QVERIFY(expectScreen("D_SatDes1Form"));
        QVERIFY(s->radio("RecOptions")->item(0)->hasFocus());
        QCOMPARE(s->radio("RecOptions")->title(), QStringLiteral("Recycle system"));
        QCOMPARE(s->radio("SatOptions")->title(), QStringLiteral("Saturator"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s->radio("SatOptions")->item(i)->isEnabled(),
                     hasScreen(i < 2 ? (i == 0 ? "D_RecnsL1Form" : "D_RecnsD1Form")
                                     : (i == 2 ? "D_RecZL1Form" : "D_RecZD1Form")));
        QCOMPARE(s->radio("RecOptions")->item(1)->isEnabled(), hasScreen("D_AirnsL1Form"));
        s = choosePath(s, 0, 1);
        QVERIFY(expectScreen("D_RecnsD1Form"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_SatDes1Form"));
        QCOMPARE(s->radio("RecOptions")->itemIndex(), 0);
        QCOMPARE(s->radio("SatOptions")->itemIndex(), 0);
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_MaxAirSol2Form"));
        s = press(s, "BackButton");
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
        QCOMPARE(shown(s, "psIn"), QStringLiteral("500.0"));
    }

    // The end screen: Back by EndPath; a new design clears the design set
    // and opens with the focus on Next; the report dialog comes back to it.
    void endScreen()
    {
        Global_Var& g = globalVar();
        g.EndPath = 2;
        g.DesPath = 3;
        WizardScreen* s = open("D_EndForm");
        QCOMPARE(s->radio("RadioGroup1")->itemIndex(), 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY(s->radio("RadioGroup1")->item(i)->isEnabled());
        press(s, "BackButton");
        QVERIFY(expectScreen("D_AirSup2Form"));
        closeAllScreens();
        g.EndPath = 1;
        g.DesPath = 1;
        s = press(open("D_EndForm"), "BackButton");
        QVERIFY(expectScreen("D_AirSup1Form"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_EndForm"));
        press(s, "NextButton");
        QWidget* dialog = screen("D_Rep1Form");
        QVERIFY(dialog && dialog->isVisible());
        s = press(dialog, "BackButton");
        QVERIFY(expectScreen("D_EndForm"));
        g.TC = 20;
        g.L1 = 10;
        g.z1 = 1.4;
        s->radio("RadioGroup1")->setItemIndex(1);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
        QVERIFY(s->button("NextButton")->hasFocus());
        QCOMPARE(g.TC, 0.0);
        QCOMPARE(g.L1, 0.0);
        QCOMPARE(g.z1, 1.4);
        closeAllScreens();
        g.z = 1.5;
        s = open("D_EndForm");
        s->radio("RadioGroup1")->setItemIndex(2);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_MaxAirSol1Form"));
        QCOMPARE(g.z, 0.0);
        closeAllScreens();
        s = open("D_EndForm");
        s->radio("RadioGroup1")->setItemIndex(3);
        press(s, "NextButton");
        QCOMPARE(programEnds(), 1);
    }

    // The design items of the choice screens are offered.
    void designOffered()
    {
        WizardScreen* s = open("DesAnaForm");
        QVERIFY(s->radio("RadioGroup1")->item(0)->isEnabled());
        QCOMPARE(s->radio("RadioGroup1")->itemIndex(), 0);
        closeAllScreens();
        s = open("A_EndForm");
        QVERIFY(s->radio("RadioGroup1")->item(2)->isEnabled());
        s->radio("RadioGroup1")->setItemIndex(2);
        press(s, "NextButton");
        QVERIFY(expectScreen("D_MaxAirSol1Form"));
    }

private:
    QTemporaryDir m_dir;
};


QTEST_MAIN(DesignPathsTest)
#include "tst_paths.moc"
