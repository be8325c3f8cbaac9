// Next never goes on with a refused value.  Every checked edit of both roads,
// from a run record in which everything else is valid: a refused value
// typed and left, then Next; the screen stays, the focus goes back into the
// edit, the message is the one the input check gives, and Next calculates
// and reports nothing.  The value corrected, Next leaves the screen.  Texts
// beyond the range of a number say so, keep what was typed, and leave the
// record as it was.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "A_Rep2.h"
#include "AirSolubility.h"
#include "D_Rep2.h"
#include "DesignChains.h"
#include "MeasuredEfficiency.h"
#include "ReportSheet.h"
#include "Reports.h"
#include "RoadKit.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

// A record every checked edit of both roads accepts: the typical analysis
// conditions and air supply, 1000 m3/h of raw water, 80 % efficiency, two
// saturators, the cases 10/20/30 kg/m2s and 1.0/1.5/2.0 m, 1500 mm of
// packing of 200 m2/m3, 25 mm, 0.061 kg/s2, 20 m3/h through a 1 m
// saturator, 30 mL/L of precipitated air and a DO reading 1 mg/L above the
// atmospheric solubility; the design conditions worked out.
void validRecord()
{
    freshRecord();
    Global_Var& g = globalVar();
    enterConditions(g);
    enterAirSupply(g);
    g.Q = 1000.0 / 3600;
    g.ns = 0.8;
    g.areq = 8;
    g.NSat = 2;
    g.L1 = 10, g.L2 = 20, g.L3 = 30;
    g.DSat1 = 1, g.DSat2 = 1.5, g.DSat3 = 2;
    g.z = 1.5;
    g.qs = 20.0 / 3600;
    g.D = 1;
    g.a = 200;
    g.dp = 0.025;
    g.sigc = 0.061;
    calcpm(g);
    correctVp(g, 30);
    g.DOm = g.CaOeq + 1;
    runDesignConditions(g);
}

// Every caption of both reports (but the dates).
QStringList sheets()
{
    QStringList all;
    const ReportSheet* const both[] = {analysisReport(), designReport()};
    for (const ReportSheet* sheet : both)
        for (const SheetLabel& l : sheet->page().labels)
            if (l.box != LabelBox::Date)
                all << QString::fromLatin1(l.name) + QLatin1Char('=') + sheet->caption(l.name);
    return all;
}

QWidget* focused() { return QApplication::focusWidget(); }

const QString positive = QStringLiteral("The entered value must be greater than 0");
const QString saturation = QStringLiteral("Oxygen saturation level must lie between 0 and 100%");
const QString temperature = QStringLiteral("Temperature must lie between 0 and 100C");
const QString pressure = QStringLiteral("Atmospheric pressure usually lies between 80 and 100kPa");
const QString efficiency = QStringLiteral("The saturator efficiency must lie between 0 and 100%");
const QString recycle = QStringLiteral("The recycle ratio must be greater than 0%");
const QString loading = QStringLiteral(
    "The hydraulic loading should lie between 0 and 50 kg/m2s. At higher loadings, flooding may occur.");
const QString diameter = QStringLiteral("The saturator diameter must be greater than 0m");

} // namespace

class RefusedTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase() { setUpRoads(); }

    void init()
    {
        validRecord();
        ScreenSuite::init();
        resetAnalysisSheet();
        resetDesignSheet();
    }

    void nextStaysWhileAValueIsRefused_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("errorLabel");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* screen, const char* edit, const char* refused,
                            const char* corrected, const char* label, const QString& message) {
            QTest::addRow("%s %s %s", screen, edit, refused)
                << screen << edit << refused << corrected << label << message;
        };
        row("A_MaxAirSol1Form", "TempIn", "150", "20", "LabelErrorTC", temperature);
        row("A_MaxAirSol1Form", "PaIn", "111", "101.3", "LabelErrorPa", pressure);
        row("A_MaxAirSol1Form", "PsIn", "0", "500", "ErrorLabelPs", positive);
        row("A_MaxAirSol1Form", "frIn", "0", "80", "LabelErrorfr", saturation);
        row("A_AirSup1Form", "RecIn", "-10", "10", "LabelErrorRec", recycle);
        row("A_AirSup1Form", "fQIn", "101", "80", "LabelErrorfQ",
            QStringLiteral("Oxygen saturation level must be between 0 and 100%"));
        row("A_Assuns1Form", "nsIn", "-5", "70", "LabelErrorns", efficiency);
        row("A_Predns1Form", "qsIn", "0", "20", "ErrorLabel1", positive);
        row("A_Predns1Form", "DIn", "-1", "1", "ErrorLabel2", positive);
        row("A_Predns1Form", "zIn", "-5", "1500", "ErrorLabel3", positive);
        row("A_Predns1Form", "aIn", "0", "200", "ErrorLabel4", positive);
        row("A_Predns1Form", "dpIn", "0", "25", "ErrorLabel5", positive);
        row("A_Predns1Form", "sigcIn", "0", "0.061", "ErrorLabel6", positive);
        // The volume has no message; the DO reading is tested against the
        // solubility in the record.
        row("A_Measns1Form", "VpIn", "0", "30", "", QString());
        row("A_Measns1Form", "DOIn", "1", "9.5", "LabelError1",
            QStringLiteral("The DO concentration must be equal"));
        row("D_MaxAirSol1Form", "TCIn", "100", "20", "LabelErrorTC", temperature);
        row("D_MaxAirSol1Form", "paIn", "59", "101.3", "LabelErrorPa", pressure);
        row("D_MaxAirSol1Form", "psIn", "-101.3", "500", "ErrorLabelPs", positive);
        row("D_MaxAirSol1Form", "frIn", "1e999", "90", "LabelErrorfr", QString::fromUtf8(tooLargeMessage));
        row("D_MaxAirSol1Form", "QIn", "0", "1000", "LabelErrorQ",
            QStringLiteral("The raw water flow must be greater than 0 m3/h"));
        row("D_MaxAirSol1Form", "fQIn", "101", "90", "LabelErrorfQ", saturation);
        row("D_RecnsL1Form", "RecIn", "0", "10", "LabelErrorRec", recycle);
        row("D_RecnsL1Form", "nsIn", "-5", "80", "LabelErrorns", efficiency);
        row("D_RecnsL1Form", "NSatIn", "0", "2", "LabelErrorNSat",
            QStringLiteral("The number of saturators operating in parallel must be greater than 0"));
        row("D_RecnsL1Form", "L1In", "0", "10", "LabelErrorL", loading);
        row("D_RecnsL1Form", "L2In", "100", "20", "LabelErrorL", loading);
        row("D_RecnsL1Form", "L3In", "-1", "30", "LabelErrorL", loading);
        row("D_RecnsD1Form", "DSat1In", "-1", "1.0", "LabelErrorD", diameter);
        row("D_RecZD1Form", "zIn", "-5", "1500", "LabelErrorz", positive);
        row("D_RecZD1Form", "DSat2In", "0", "1.5", "LabelErrorD", diameter);
        row("D_AirnsL1Form", "areqIn", "0", "8", "LabelErrorAir",
            QStringLiteral("The air requirement must be greater than 0 mg/L"));
        // Checked on every change of its text.
        row("D_AirnsD1Form", "DSat3In", "0", "2", "LabelErrorD", diameter);
        row("D_RecnsL2Form", "aIn", "0", "200", "ErrorLabel1", positive);
        row("D_RecnsL2Form", "dpIn", "-25", "25", "ErrorLabel2", positive);
        row("D_RecnsL2Form", "sigcIn", "0", "0.061", "ErrorLabel3", positive);
    }

    void nextStaysWhileAValueIsRefused()
    {
        QFETCH(QString, screen);
        QFETCH(QString, edit);
        QFETCH(QString, refused);
        QFETCH(QString, corrected);
        QFETCH(QString, errorLabel);
        QFETCH(QString, message);
        const QByteArray name = edit.toLatin1();
        WizardScreen* s = open(screen.toLatin1().constData());
        typeInto(s, name.constData(), refused);
        QCOMPARE(focused(), s->edit(name.constData()));
        const QStringList before = sheets();
        const Global_Var stored = globalVar();

        QCOMPARE(press(s, "NextButton"), s);
        QCOMPARE(focused(), s->edit(name.constData()));
        QCOMPARE(s->text(name.constData()), refused);
        if (!errorLabel.isEmpty())
            QCOMPARE(s->label(errorLabel.toLatin1().constData())->text(), message);
        QCOMPARE(sheets(), before);
        QVERIFY(faultMessages().isEmpty());
        // Nothing was worked out from the refused value.
        QCOMPARE(globalVar().TK, stored.TK);
        QCOMPARE(globalVar().asup, stored.asup);
        QCOMPARE(globalVar().z1, stored.z1);

        typeInto(s, name.constData(), corrected);
        WizardScreen* after = press(s, "NextButton");
        QVERIFY(faultMessages().isEmpty());
        QVERIFY2(after && after->objectName() != screen, qPrintable(after ? after->objectName() : screen));
    }

    // A screen none of whose edits holds an accepted value: each says so,
    // and the focus goes to the first in tab order.
    void everyRefusedEditSaysSo()
    {
        freshRecord();
        WizardScreen* s = open("D_MaxAirSol1Form");
        const QStringList before = sheets();
        QCOMPARE(press(s, "NextButton"), s);
        QCOMPARE(focused(), s->edit("paIn"));  // 0 °C is a temperature
        QCOMPARE(s->label("LabelErrorTC")->text(), QString());
        QCOMPARE(s->label("LabelErrorPa")->text(), pressure);
        for (const char* label : {"ErrorLabelPs", "LabelErrorfr", "LabelErrorQ", "LabelErrorfQ"})
            QVERIFY2(!s->label(label)->text().isEmpty(), label);
        QCOMPARE(globalVar().TK, 0.0);
        QCOMPARE(sheets(), before);
    }

    // Where two edits share an error label, it shows the message of the one
    // that gets the focus.
    void sharedLabelShowsTheFocusedEditsMessage()
    {
        WizardScreen* s = open("D_RecnsL1Form");
        typeInto(s, "L3In", QStringLiteral("0"));
        s->edit("L1In")->setText(QStringLiteral("1e99999"));
        s->label("LabelErrorL")->clear();
        QCOMPARE(press(s, "NextButton"), s);
        QCOMPARE(focused(), s->edit("L1In"));
        QCOMPARE(s->label("LabelErrorL")->text(), QString::fromUtf8(tooLargeMessage));
    }

    void tooLargeIsRefusedAndStoresNothing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("errorLabel");
        const QString nines(400, QLatin1Char('9'));
        QTest::newRow("A_MaxAirSol1Form PsIn") << "A_MaxAirSol1Form" << "PsIn" << "1e999" << "ErrorLabelPs";
        QTest::newRow("A_AirSup1Form RecIn") << "A_AirSup1Form" << "RecIn" << "1e309" << "LabelErrorRec";
        QTest::newRow("A_Predns1Form qsIn") << "A_Predns1Form" << "qsIn" << "1e999" << "ErrorLabel1";
        QTest::newRow("A_Measns1Form VpIn") << "A_Measns1Form" << "VpIn" << "1e999" << "LabelError1";
        QTest::newRow("D_MaxAirSol1Form QIn") << "D_MaxAirSol1Form" << "QIn" << "1e999" << "LabelErrorQ";
        QTest::newRow("D_MaxAirSol1Form QIn nines") << "D_MaxAirSol1Form" << "QIn" << nines << "LabelErrorQ";
        QTest::newRow("D_MaxAirSol1Form psIn") << "D_MaxAirSol1Form" << "psIn" << "-1e999" << "ErrorLabelPs";
        QTest::newRow("D_RecnsL2Form aIn") << "D_RecnsL2Form" << "aIn" << "1e999" << "ErrorLabel1";
        QTest::newRow("D_RecnsL2Form sigcIn") << "D_RecnsL2Form" << "sigcIn" << "1e309" << "ErrorLabel3";
        // Finite, but beyond what the chains hold: greater than 0 all the same.
        QTest::newRow("D_MaxAirSol1Form QIn 1.5e308") << "D_MaxAirSol1Form" << "QIn" << "1.5e308" << "LabelErrorQ";
        QTest::newRow("D_RecnsL2Form sigcIn 17e307") << "D_RecnsL2Form" << "sigcIn" << "17e307" << "ErrorLabel3";
    }

    // The edit keeps the text as typed and says the number is too large;
    // the record and the report keep what they held, so the screen opened
    // again shows the value from before.
    void tooLargeIsRefusedAndStoresNothing()
    {
        QFETCH(QString, screen);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, errorLabel);
        const QByteArray name = edit.toLatin1();
        WizardScreen* s = open(screen.toLatin1().constData());
        const QString shownBefore = s->text(name.constData());
        const QStringList sheetBefore = sheets();
        QTest::mouseClick(s->edit(name.constData()), Qt::LeftButton);
        s->edit(name.constData())->selectAll();
        QTest::keyClicks(s->edit(name.constData()), typed);
        QTest::keyClick(s->edit(name.constData()), Qt::Key_Tab);
        settle();
        QCOMPARE(s->text(name.constData()), typed);
        QCOMPARE(focused(), s->edit(name.constData()));
        QCOMPARE(s->label(errorLabel.toLatin1().constData())->text(), QString::fromUtf8(tooLargeMessage));
        QCOMPARE(sheets(), sheetBefore);

        QCOMPARE(press(s, "NextButton"), s);
        QCOMPARE(focused(), s->edit(name.constData()));
        QCOMPARE(s->text(name.constData()), typed);
        QCOMPARE(sheets(), sheetBefore);

        closeAllScreens();
        s = open(screen.toLatin1().constData());
        QCOMPARE(s->text(name.constData()), shownBefore);
    }
};

QTEST_MAIN(RefusedTest)
#include "tst_refused.moc"
