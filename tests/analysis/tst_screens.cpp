// The analysis screens one behaviour at a time: the input checks of every
// edit, the typed-length limits, the screens' own handlers (the activation
// check, the live efficiency, the vapour correction, the DO message), the
// designer marks across the three ways to the efficiency, Back and Help, the
// faults of Next, a measurement that no efficiency agrees with, and the end
// screen's choices.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>
#include <map>

#include "AirSolubility.h"
#include "RoadKit.h"
#include "RadioGroup.h"
#include "Reports.h"
#include "RunState.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

RealField fieldNamed(const QByteArray& name)
{
    static const std::map<QByteArray, RealField> fields = {
        {"TC", &Global_Var::TC},     {"Pa", &Global_Var::Pa},   {"Psg", &Global_Var::Psg},
        {"fr", &Global_Var::fr},     {"Rec", &Global_Var::Rec}, {"fQ", &Global_Var::fQ},
        {"ns", &Global_Var::ns},     {"qs", &Global_Var::qs},   {"D", &Global_Var::D},
        {"z", &Global_Var::z},       {"a", &Global_Var::a},     {"dp", &Global_Var::dp},
        {"sigc", &Global_Var::sigc}, {"Vp", &Global_Var::Vp},   {"DOm", &Global_Var::DOm},
        {"Psabs", &Global_Var::Psabs},
    };
    return fields.at(name);
}

// A whole analysis stored: conditions, air supply, packing, readings and an
// efficiency, so that every Next has what it needs.
void enterAnalysis(Global_Var& g)
{
    enterConditions(g);
    enterAirSupply(g);
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = 1.5;
    g.a = 100;
    g.dp = 0.025;
    g.sigc = 0.061;
    g.pw = 2.343721;
    g.Vp = 68.38;
    g.DOm = 9.0;
    g.ns = 0.8;
}

QWidget* focused()
{
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

// The focused control by name; an item of a radio group goes by the group's.
QString focusedName()
{
    QWidget* w = focused();
    if (!w)
        return QStringLiteral("(none)");
    if (auto* group = qobject_cast<RadioGroup*>(w->parentWidget()))
        return group->objectName();
    return w->objectName();
}

constexpr const char* predictionMarks[] = {"Checkqs", "CheckD",  "Checkz",
                                           "Checka",  "Checkdp", "Checksigc"};

void expectMarks(const char* ns, const char* prediction)
{
    QCOMPARE(sheet("Checkns"), QString::fromLatin1(ns));
    for (const char* mark : predictionMarks)
        QCOMPARE(sheet(mark), QString::fromLatin1(prediction));
}

} // namespace

class AnalysisScreensTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase() { setUpRoads(); }

    void init()
    {
        freshRecord();
        ScreenSuite::init();
    }

    // Leaving an edit: the text copied to the report as typed, the value
    // stored scaled whether or not it passes, and a refused value's message
    // with the focus back in the edit.
    void inputChecks_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QByteArray>("errorLabel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("reportLabel");
        QTest::addColumn<QByteArray>("mark");

        const QString tc = QStringLiteral("Temperature must lie between 0 and 100C");
        const QString pa =
            QStringLiteral("Atmospheric pressure usually lies between 80 and 100kPa");
        const QString positive = QStringLiteral("The entered value must be greater than 0");
        const QString fr = QStringLiteral("Oxygen saturation level must lie between 0 and 100%");
        const QString rec = QStringLiteral("The recycle ratio must be greater than 0%");
        const QString fq = QStringLiteral("Oxygen saturation level must be between 0 and 100%");
        const QString ns = QStringLiteral("The saturator efficiency must lie between 0 and 100%");
        const QString ok;
        auto row = [](const char* tag, const char* screen, const char* edit, const char* typed,
                      const char* field, double stored, const char* errorLabel,
                      const QString& message, const char* report = "", const char* mark = "") {
            QTest::newRow(tag) << QByteArray(screen) << QByteArray(edit)
                               << QString::fromLatin1(typed) << QByteArray(field) << stored
                               << QByteArray(errorLabel) << message << QByteArray(report)
                               << QByteArray(mark);
        };
        const char* c = "A_MaxAirSol1Form";
        row("T 0", c, "TempIn", "0", "TC", 0, "LabelErrorTC", ok);
        row("T 99.9", c, "TempIn", "99.9", "TC", 99.9, "LabelErrorTC", ok);
        row("T 100", c, "TempIn", "100", "TC", 100, "LabelErrorTC", tc);
        row("T -1", c, "TempIn", "-1", "TC", -1, "LabelErrorTC", tc);
        row("Pa 60", c, "PaIn", "60", "Pa", 60, "LabelErrorPa", ok);
        row("Pa 110", c, "PaIn", "110", "Pa", 110, "LabelErrorPa", ok);
        row("Pa 59.9", c, "PaIn", "59.9", "Pa", 59.9, "LabelErrorPa", pa);
        row("Pa 110.1", c, "PaIn", "110.1", "Pa", 110.1, "LabelErrorPa", pa);
        row("Pa comma", c, "PaIn", "101,3", "Pa", 101, "LabelErrorPa", ok);
        row("Ps 0", c, "PsIn", "0", "Psg", 0, "ErrorLabelPs", positive);
        row("Ps 0.1", c, "PsIn", "0.1", "Psg", 0.1, "ErrorLabelPs", ok);
        row("fr 100", c, "frIn", "100", "fr", 1, "LabelErrorfr", ok, "frOut");
        row("fr 0", c, "frIn", "0", "fr", 0, "LabelErrorfr", fr, "frOut");
        const char* s = "A_AirSup1Form";
        row("Rec 0", s, "RecIn", "0", "Rec", 0, "LabelErrorRec", rec, "RecOut");
        row("Rec 250", s, "RecIn", "250", "Rec", 2.5, "LabelErrorRec", ok, "RecOut");
        row("fQ 100", s, "fQIn", "100", "fQ", 1, "LabelErrorfQ", ok, "fQOut");
        row("fQ 0", s, "fQIn", "0", "fQ", 0, "LabelErrorfQ", fq, "fQOut");
        row("fQ 101", s, "fQIn", "101", "fQ", 1.01, "LabelErrorfQ", fq, "fQOut");
        const char* a = "A_Assuns1Form";
        row("ns 100", a, "nsIn", "100", "ns", 1, "LabelErrorns", ok, "nsOut");
        row("ns 0", a, "nsIn", "0", "ns", 0, "LabelErrorns", ns, "nsOut");
        row("ns 101", a, "nsIn", "101", "ns", 1.01, "LabelErrorns", ns, "nsOut");
        const char* p = "A_Predns1Form";
        row("qs 5", p, "qsIn", "5", "qs", 5.0 / 3600, "ErrorLabel1", ok, "qsOut", "Checkqs");
        row("qs 0", p, "qsIn", "0", "qs", 0, "ErrorLabel1", positive, "qsOut", "Checkqs");
        row("D 1.25", p, "DIn", "1.25", "D", 1.25, "ErrorLabel2", ok, "DOut", "CheckD");
        row("D 0", p, "DIn", "0", "D", 0, "ErrorLabel2", positive, "DOut", "CheckD");
        row("z 1500", p, "zIn", "1500", "z", 1.5, "ErrorLabel3", ok, "zOut", "Checkz");
        row("z 0", p, "zIn", "0", "z", 0, "ErrorLabel3", positive, "zOut", "Checkz");
        row("a 100", p, "aIn", "100", "a", 100, "ErrorLabel4", ok, "aOut", "Checka");
        row("a -5", p, "aIn", "-5", "a", -5, "ErrorLabel4", positive, "aOut", "Checka");
        row("dp 25", p, "dpIn", "25", "dp", 0.025, "ErrorLabel5", ok, "dpOut", "Checkdp");
        row("dp 0", p, "dpIn", "0", "dp", 0, "ErrorLabel5", positive, "dpOut", "Checkdp");
        row("sigc 0.061", p, "sigcIn", "0.061", "sigc", 0.061, "ErrorLabel6", ok, "sigcOut",
            "Checksigc");
        row("sigc 0", p, "sigcIn", "0", "sigc", 0, "ErrorLabel6", positive, "sigcOut",
            "Checksigc");
        // The volume has no message of its own; its stored value is the dry
        // part (vapourCorrection).
        const char* m = "A_Measns1Form";
        row("Vp 0", m, "VpIn", "0", "Vp", 0, "LabelError1", QStringLiteral("\n"));
        row("Vp 70", m, "VpIn", "70", "Vp", qQNaN(), "LabelError1", ok);
        row("DO 8.8", m, "DOIn", "8.8", "DOm", 8.8, "LabelError1",
            QStringLiteral("The DO concentration must be equal"));
        row("DO 9.0", m, "DOIn", "9.0", "DOm", 9, "LabelError1", ok);
    }

    void inputChecks()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QByteArray, edit);
        QFETCH(QString, typed);
        QFETCH(QByteArray, field);
        QFETCH(double, stored);
        QFETCH(QByteArray, errorLabel);
        QFETCH(QString, message);
        QFETCH(QByteArray, reportLabel);
        QFETCH(QByteArray, mark);

        Global_Var& g = globalVar();
        enterConditions(g);
        enterAirSupply(g);
        // A new run: the mark prints as at start until the check sets it.
        if (!mark.isEmpty())
            runState(Road::Analysis).startAfresh();
        WizardScreen* s = open(screen.constData());
        typeInto(s, edit.constData(), typed);

        if (!std::isnan(stored))
            QCOMPARE(g.*fieldNamed(field), stored);
        // A refusal without a message of its own is marked by a message of
        // "\n": the label stays empty, the focus still comes back.
        const bool refused = !message.isEmpty();
        const QString shown = message == QLatin1String("\n") ? QString() : message;
        QCOMPARE(s->label(errorLabel.constData())->text(), shown);
        QCOMPARE(focused() == s->edit(edit.constData()), refused);
        if (!reportLabel.isEmpty())
            QCOMPARE(sheet(reportLabel.constData()), typed);
        if (!mark.isEmpty())
            QCOMPARE(sheet(mark.constData()), QStringLiteral("x"));
        QVERIFY(faultMessages().isEmpty());
    }

    // What can be typed stops at each edit's limit; a longer text the screen
    // writes itself stays whole.
    void typedLengthLimits_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<int>("limit");
        const struct {
            const char* screen;
            const char* edit;
            int limit;
        } rows[] = {
            {"A_MaxAirSol1Form", "TempIn", 4}, {"A_MaxAirSol1Form", "PaIn", 5},
            {"A_MaxAirSol1Form", "PsIn", 5},   {"A_MaxAirSol1Form", "frIn", 3},
            {"A_AirSup1Form", "RecIn", 5},     {"A_AirSup1Form", "fQIn", 3},
            {"A_Assuns1Form", "nsIn", 4},      {"A_Predns1Form", "qsIn", 5},
            {"A_Predns1Form", "DIn", 4},       {"A_Predns1Form", "zIn", 4},
            {"A_Predns1Form", "aIn", 3},       {"A_Predns1Form", "dpIn", 3},
            {"A_Predns1Form", "sigcIn", 5},    {"A_Measns1Form", "VpIn", 5},
            {"A_Measns1Form", "DOIn", 4},
        };
        for (const auto& r : rows)
            QTest::newRow(r.edit) << QByteArray(r.screen) << QByteArray(r.edit) << r.limit;
    }

    void typedLengthLimits()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QByteArray, edit);
        QFETCH(int, limit);
        enterAnalysis(globalVar());
        WizardScreen* s = open(screen.constData());
        typeInto(s, edit.constData(), QStringLiteral("123456789"));
        QCOMPARE(s->edit(edit.constData())->text(), QStringLiteral("123456789").left(limit));
    }

    // Re-entered, each input screen shows the stored values in the units and
    // widths they are typed in.
    void showSteps()
    {
        enterAnalysis(globalVar());
        const struct {
            const char* screen;
            QStringList edits, texts;
        } screens[] = {
            {"A_MaxAirSol1Form",
             {"TempIn", "PaIn", "PsIn", "frIn"},
             {"20.00", "101.3", "500.0", " 80.0"}},
            {"A_AirSup1Form", {"RecIn", "fQIn"}, {"10.00", " 80"}},
            {"A_Assuns1Form", {"nsIn"}, {"80.0"}},
            {"A_Predns1Form", {"qsIn", "DIn", "zIn", "aIn", "dpIn", "sigcIn"},
             {"  5.0", "0.50", "1500", "100", " 25", "0.061"}},
            {"A_Measns1Form", {"VpIn", "DOIn"}, {" 70.0", " 9.0"}},
        };
        for (const auto& row : screens) {
            WizardScreen* s = open(row.screen);
            QStringList shown;
            for (const QString& e : row.edits)
                shown << s->text(e.toLatin1().constData());
            QCOMPARE(shown, row.texts);
            leaveScreen(s);
        }
    }

    void shownTextPastTheLimit()
    {
        globalVar().fr = 1;
        WizardScreen* s = open("A_MaxAirSol1Form");
        QCOMPARE(s->text("frIn"), QStringLiteral("100.0"));
    }

    // A message stays when a later value is accepted, and Next clears it.
    void messagesStayUntilNext_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QByteArray>("errorLabel");
        QTest::newRow("conditions") << QByteArray("A_MaxAirSol1Form") << QByteArray("PaIn")
                                    << QStringLiteral("40") << QStringLiteral("101.3")
                                    << QByteArray("LabelErrorPa");
        QTest::newRow("air supply") << QByteArray("A_AirSup1Form") << QByteArray("fQIn")
                                    << QStringLiteral("0") << QStringLiteral("80")
                                    << QByteArray("LabelErrorfQ");
        QTest::newRow("assumed") << QByteArray("A_Assuns1Form") << QByteArray("nsIn")
                                 << QStringLiteral("0") << QStringLiteral("80")
                                 << QByteArray("LabelErrorns");
        QTest::newRow("predicted") << QByteArray("A_Predns1Form") << QByteArray("zIn")
                                   << QStringLiteral("0") << QStringLiteral("1500")
                                   << QByteArray("ErrorLabel3");
    }

    void messagesStayUntilNext()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QByteArray, edit);
        QFETCH(QString, refused);
        QFETCH(QString, accepted);
        QFETCH(QByteArray, errorLabel);
        enterAnalysis(globalVar());
        WizardScreen* s = open(screen.constData());
        typeInto(s, edit.constData(), refused);
        const QString message = s->label(errorLabel.constData())->text();
        QVERIFY(!message.isEmpty());
        typeInto(s, edit.constData(), accepted);
        QCOMPARE(s->label(errorLabel.constData())->text(), message);

        // The screen left by Next is destroyed only after the handler; it
        // can still be read until events run.
        QPointer<WizardScreen> left = s;
        QTest::mouseClick(s->button("NextButton"), Qt::LeftButton);
        QVERIFY(faultMessages().isEmpty());
        QVERIFY(left);
        QVERIFY(!left->isVisible());
        QCOMPARE(left->label(errorLabel.constData())->text(), QString());
    }

    // On opening, and whenever it becomes the active window again, the
    // conditions screen checks its temperature.
    void activationCheck()
    {
        WizardScreen* s = open("A_MaxAirSol1Form");
        QCOMPARE(s->text("TempIn"), QStringLiteral(" 0.00"));
        QCOMPARE(s->text("PaIn"), QStringLiteral("  0.0"));
        QCOMPARE(s->text("PsIn"), QStringLiteral("  0.0"));
        QCOMPARE(s->text("frIn"), QStringLiteral("  0.0"));
        QCOMPARE(s->label("LabelErrorTC")->text(), QString());
        leaveScreen(s);

        globalVar().TC = 150;
        s = open("A_MaxAirSol1Form");
        QCOMPARE(s->text("TempIn"), QStringLiteral("150.00"));
        QCOMPARE(s->label("LabelErrorTC")->text(),
                 QStringLiteral("Temperature must lie between 0 and 100C"));
        QCOMPARE(focused(), s->edit("TempIn"));

        // Back in front after another window: the check runs again on what
        // the edit shows now.
        s->label("LabelErrorTC")->clear();
        s->edit("TempIn")->setText(QStringLiteral("120"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        settle();
        QCOMPARE(globalVar().TC, 120.0);
        QVERIFY(!s->label("LabelErrorTC")->text().isEmpty());
    }

    // The concentrations follow the efficiency keystroke by keystroke, on
    // the screen and on the report.
    void assumedLiveOutputs()
    {
        enterConditions(globalVar());
        // A new run: the marks print as at start until the screen sets them.
        runState(Road::Analysis).startAfresh();
        WizardScreen* s = open("A_Assuns1Form");
        QCOMPARE(s->text("nsIn"), QStringLiteral(" 0.0"));
        auto outputs = [s] {
            return QStringList{s->text("CsOOut"), s->text("CsNOut"), s->text("CsOut")};
        };
        QCOMPARE(outputs(), (QStringList{"  7.1", " 14.8", " 21.9"}));
        expectMarks("x", "");

        QLineEdit* ns = s->edit("nsIn");
        QTest::mouseClick(ns, Qt::LeftButton);
        QTest::keyClick(ns, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ns, QStringLiteral("8"));
        QCOMPARE(outputs(), (QStringList{"  9.1", " 21.3", " 30.4"}));
        QCOMPARE(sheet("nsOut"), QStringLiteral("8"));
        QTest::keyClicks(ns, QStringLiteral("5"));
        QCOMPARE(outputs(), (QStringList{" 28.2", " 84.5", "112.6"}));
        QCOMPARE(globalVar().ns, 0.85);
        QCOMPARE(sheet("nsOut"), QStringLiteral("85"));
        QCOMPARE(sheet("CsOut"), QStringLiteral("112.6"));

        // At 100 % the water leaves at the saturator solubilities.
        QTest::keyClick(ns, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ns, QStringLiteral("100"));
        QCOMPARE(outputs(), (QStringList{" 31.9", " 96.8", "128.7"}));
    }

    // The marks say whose the efficiency and the packing data are, whichever
    // way was taken last.
    void checkMarksAcrossMethods()
    {
        enterAnalysis(globalVar());
        globalVar().Vp = 0;
        WizardScreen* s = open("A_Predns1Form");
        for (const char* edit : {"qsIn", "DIn", "zIn", "aIn", "dpIn", "sigcIn"})
            typeInto(s, edit, s->text(edit).trimmed());
        for (const char* mark : predictionMarks)
            QCOMPARE(sheet(mark), QStringLiteral("x"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Predns2Form"));
        expectMarks("", "x");
        QCOMPARE(sheet("zOut"), QStringLiteral("1500"));

        // Assumed: opening the screen marks the efficiency and unmarks the
        // packing, whose values stay on the report.
        leaveScreen(s);
        s = open("A_Assuns1Form");
        expectMarks("x", "");
        QCOMPARE(sheet("zOut"), QStringLiteral("1500"));

        // Measured: the efficiency found is nobody's entry.
        leaveScreen(s);
        s = open("A_Measns1Form");
        typeInto(s, "VpIn", QStringLiteral("70"));
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Measns2Form"));
        expectMarks("", "");

        // Predicted again without leaving any edit: the marks stay as they
        // are.
        leaveScreen(s);
        s = open("A_Predns1Form");
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_Predns2Form"));
        expectMarks("", "");
    }

    // Each screen's Help topic and Back target; the result screen goes back
    // by the way that led to it.
    void helpAndBack_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<int>("nsMethod");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QByteArray>("back");
        const struct {
            const char* tag;
            const char* screen;
            int nsMethod;
            int topic;
            const char* back;
        } rows[] = {
            {"conditions", "A_MaxAirSol1Form", 0, 60, "DesAnaForm"},
            {"solubility", "A_MaxAirSol2Form", 0, 240, "A_MaxAirSol1Form"},
            {"air supply", "A_AirSup1Form", 0, 390, "A_MaxAirSol2Form"},
            {"assumed", "A_Assuns1Form", 0, 80, "A_AirSup1Form"},
            {"prediction", "A_Predns1Form", 0, 330, "A_AirSup1Form"},
            {"predicted", "A_Predns2Form", 0, 80, "A_Predns1Form"},
            {"measurement", "A_Measns1Form", 0, 250, "A_AirSup1Form"},
            {"measured", "A_Measns2Form", 0, 80, "A_Measns1Form"},
            {"result after assumed", "A_AirSup2Form", 1, 50, "A_Assuns1Form"},
            {"result after predicted", "A_AirSup2Form", 2, 50, "A_Predns2Form"},
            {"result after measured", "A_AirSup2Form", 3, 50, "A_Measns2Form"},
            {"end", "A_EndForm", 2, 160, "A_AirSup2Form"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.tag) << QByteArray(r.screen) << r.nsMethod << r.topic
                                 << QByteArray(r.back);
    }

    void helpAndBack()
    {
        QFETCH(QByteArray, screen);
        QFETCH(int, nsMethod);
        QFETCH(int, topic);
        QFETCH(QByteArray, back);
        enterAnalysis(globalVar());
        globalVar().nsMethod = nsMethod;
        WizardScreen* s = open(screen.constData());
        QTest::mouseClick(s->button("HelpButton"), Qt::LeftButton);
        QCOMPARE(helpTopics(), QList<int>{topic});
        press(s, "BackButton");
        QVERIFY(shownWindow());
        QCOMPARE(shownWindow()->objectName(), QString::fromLatin1(back));
        QVERIFY(faultMessages().isEmpty());
    }

    // Where the focus is when a screen opens, and the round Tab takes from
    // the Next button (a radio group is one stop).  The stored values pass
    // every check, so no refused field holds the focus.
    void focusOrder_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("round");
        const QStringList buttons = {"BackButton", "HelpButton", "QuitButton"};
        QTest::newRow("conditions")
            << QByteArray("A_MaxAirSol1Form") << "TempIn"
            << QStringList{"TempIn", "PaIn", "PsIn", "frIn"} + buttons;
        QTest::newRow("solubility")
            << QByteArray("A_MaxAirSol2Form") << "NextButton"
            << buttons + QStringList{"TKOut",    "PSOut",    "HOOut",   "HNOut",  "CaOeqOut",
                                     "CaNeqOut", "CaeqOut",  "CaOOut",  "CaNOut", "CaOut",
                                     "ysOOut",   "ysNOut",   "CsOeqOut", "CsNeqOut", "CseqOut"};
        QTest::newRow("air supply") << QByteArray("A_AirSup1Form") << "RecIn"
                                    << QStringList{"RecIn", "fQIn", "Choose_ns"} + buttons;
        QTest::newRow("assumed") << QByteArray("A_Assuns1Form") << "NextButton"
                                 << QStringList{"nsIn"} + buttons +
                                        QStringList{"CsOOut", "CsNOut", "CsOut"};
        QTest::newRow("result") << QByteArray("A_AirSup2Form") << "NextButton"
                                << buttons + QStringList{"asupOut", "PlantButton", "CheckButton", "ExploreButton"};
        QTest::newRow("prediction")
            << QByteArray("A_Predns1Form") << "NextButton"
            << QStringList{"qsIn", "DIn", "zIn", "aIn", "dpIn", "sigcIn"} + buttons;
        const QStringList found = buttons + QStringList{"CsOOut", "CsNOut", "CsOut", "nsOut"};
        QTest::newRow("predicted") << QByteArray("A_Predns2Form") << "NextButton" << found;
        QTest::newRow("measurement") << QByteArray("A_Measns1Form") << "NextButton"
                                     << QStringList{"VpIn", "DOIn"} + buttons;
        QTest::newRow("measured") << QByteArray("A_Measns2Form") << "NextButton" << found;
        QTest::newRow("end") << QByteArray("A_EndForm") << "RadioGroup1"
                             << QStringList{"HelpButton", "SaveCaseButton", "CompareButton", "PlantButton",
                                            "CheckButton", "ExploreButton", "RadioGroup1",
                                            "QuitButton", "BackButton"};
    }

    void focusOrder()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, first);
        QFETCH(QStringList, round);
        enterAnalysis(globalVar());
        WizardScreen* s = open(screen.constData());
        QCOMPARE(focusedName(), first);
        s->button("NextButton")->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (qsizetype i = 0; i <= round.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            settle();
            walked << focusedName();
        }
        QCOMPARE(walked, round + QStringList{"NextButton"});
        QVERIFY(faultMessages().isEmpty());
    }

    // Next on a result screen records its way for the result screen's Back.
    void nextRecordsTheWay_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<int>("nsMethod");
        QTest::newRow("assumed") << QByteArray("A_Assuns1Form") << 1;
        QTest::newRow("predicted") << QByteArray("A_Predns2Form") << 2;
        QTest::newRow("measured") << QByteArray("A_Measns2Form") << 3;
    }

    void nextRecordsTheWay()
    {
        QFETCH(QByteArray, screen);
        QFETCH(int, nsMethod);
        enterAnalysis(globalVar());
        WizardScreen* s = open(screen.constData());
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_AirSup2Form"));
        QCOMPARE(globalVar().nsMethod, nsMethod);
        press(s, "BackButton");
        QVERIFY(expectScreen(screen.constData()));
    }

    // The volume is stored dry and shown again as read; the correction needs
    // the vapour pressure, whose formula can fault.
    void vapourCorrection()
    {
        Global_Var& g = globalVar();
        enterConditions(g);
        WizardScreen* s = open("A_Measns1Form");
        typeInto(s, "VpIn", QStringLiteral("70"));
        QVERIFY(g.pw > 2.3 && g.pw < 2.4);
        QCOMPARE(g.pm, g.Pa - g.pw);
        QCOMPARE(g.Vp, 70 * (1 - g.pw / g.Pa));
        leaveScreen(s);
        s = open("A_Measns1Form");
        QCOMPARE(s->text("VpIn"), QStringLiteral(" 70.0"));

        // Without an atmospheric pressure the correction divides by zero: the
        // check is abandoned with the message and nothing is stored.
        const double before = g.Vp;
        g.Pa = 0;
        typeInto(s, "VpIn", QStringLiteral("50"));
        QCOMPARE(faultMessages(), QStringList{"Floating point division by zero."});
        QCOMPARE(g.Vp, before);
    }

    void doMessage()
    {
        Global_Var& g = globalVar();
        enterConditions(g);
        g.CaOeq = 9;
        WizardScreen* s = open("A_Measns1Form");
        auto lines = [s] {
            return QStringList{s->label("LabelError1")->text(), s->label("LabelError2")->text(),
                               s->label("LabelError3")->text()};
        };
        typeInto(s, "DOIn", QStringLiteral("8.9"));
        const QStringList message = {"The DO concentration must be equal",
                                     "or greater than the maximum solubility",
                                     "of oxygen at atmospheric conditions"};
        QCOMPARE(lines(), message);
        QCOMPARE(focused(), s->edit("DOIn"));
        QCOMPARE(g.DOm, 8.9);
        // A reading equal to the solubility is accepted; the message stays.
        typeInto(s, "DOIn", QStringLiteral("9.0"));
        QVERIFY(focused() != s->edit("DOIn"));
        QCOMPARE(g.DOm, 9.0);
        QCOMPARE(lines(), message);
    }

    // Next on a first screen that was never filled in: the temperature, the
    // pressures and the saturation level are all refused, so nothing is
    // worked out or reported; each says so and the first has the focus.
    void nextOnUnfilledConditions()
    {
        globalVar().TC = 150;
        // Conditions an earlier Next took, as shown.
        for (QuantityId id : {QuantityId::TC, QuantityId::Pa, QuantityId::Psg})
            runState(Road::Analysis).keep(quantity(id), "before");
        WizardScreen* s = open("A_MaxAirSol1Form");
        QVERIFY(!s->label("LabelErrorTC")->text().isEmpty());
        press(s, "NextButton");
        QVERIFY(faultMessages().isEmpty());
        QCOMPARE(current(), s);
        QCOMPARE(focused(), s->edit("TempIn"));
        for (const char* label : {"LabelErrorTC", "LabelErrorPa", "ErrorLabelPs", "LabelErrorfr"})
            QVERIFY2(!s->label(label)->text().isEmpty(), label);
        QCOMPARE(globalVar().TK, 0.0);
        for (const char* label : {"TCOut", "paOut", "psgOut"})
            QCOMPARE(sheet(label), QStringLiteral("before"));
    }

    // Next on the prediction with no saturator data: the loading would be
    // 0/0, but the refused values stop Next first, the focus on the first.
    void nextOnPredictionWithoutData()
    {
        enterConditions(globalVar());
        enterAirSupply(globalVar());
        WizardScreen* s = open("A_Predns1Form");
        typeInto(s, "DIn", QStringLiteral("0"));
        press(s, "NextButton");
        QVERIFY(faultMessages().isEmpty());
        QCOMPARE(current(), s);
        QCOMPARE(focused(), s->edit("qsIn"));
        QCOMPARE(s->label("ErrorLabel2")->text(),
                 QStringLiteral("The entered value must be greater than 0"));
        QCOMPARE(globalVar().rho, 0.0);
    }

    // Readings that no efficiency agrees with: 100 mL/L with 12 mg/L (the
    // search stops above 100 %), and a DO reading eleven times the
    // atmospheric solubility at 90 % saturation (it stops at 404.6 %).  The
    // screen stays, says so, and nothing of the search is a result.  (With no
    // precipitated air the search would find no stop, but Next goes no
    // further than the volume's check, which refuses 0.)
    void measurementWithoutAgreement_data()
    {
        QTest::addColumn<double>("fr");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("DO");
        QTest::newRow("efficiency above one") << 0.8 << QStringLiteral("100") << QStringLiteral("12");
        QTest::newRow("DO far above saturation") << 0.9 << QStringLiteral("30") << QStringLiteral("99.9");
    }
    void measurementWithoutAgreement()
    {
        QFETCH(double, fr);
        QFETCH(QString, volume);
        QFETCH(QString, DO);
        Global_Var& g = globalVar();
        enterConditions(g);
        g.fr = fr;
        runAirSolubility(g);
        enterAirSupply(g);
        g.ns = 0.5;
        g.Cs = 1;
        g.asup = 2;
        // An efficiency entered before, and what the run reported before.
        runState(Road::Analysis)
            .note({.kind = RunEvent::Kind::Entered, .id = QuantityId::ns, .text = "before"});
        const QStringList reported = {sheet("CsOOut"), sheet("asupOut")};
        WizardScreen* s = open("A_Measns1Form");
        typeInto(s, "VpIn", volume);
        typeInto(s, "DOIn", DO);
        QCOMPARE(s->label("LabelError1")->text(), QString()); // the reading is accepted
        press(s, "NextButton");
        QCOMPARE(current(), s);
        QVERIFY(faultMessages().isEmpty());
        QCOMPARE((QStringList{s->label("LabelError1")->text(), s->label("LabelError2")->text(),
                              s->label("LabelError3")->text()}),
                 (QStringList{"No saturator efficiency agrees", "with these readings: check the",
                              "air volume and the DO reading."}));
        QCOMPARE(g.ns, 0.5);
        QCOMPARE(g.Cs, 1.0);
        QCOMPARE(g.asup, 2.0);
        QCOMPARE(sheet("nsOut"), QStringLiteral("before"));
        QCOMPARE((QStringList{sheet("CsOOut"), sheet("asupOut")}), reported);
        QCOMPARE(sheet("Checkns"), QStringLiteral("x"));
    }

    void endPrintAndBack()
    {
        WizardScreen* s = open("A_EndForm");
        QCOMPARE(focused(), s->radio("RadioGroup1")->item(0));
        press(s, "NextButton");
        QWidget* dialog = shownWindow();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("A_Rep1Form"));
        s = press(dialog, "BackButton");
        QVERIFY(expectScreen("A_EndForm"));
        QCOMPARE(s->radio("RadioGroup1")->itemIndex(), 0);
    }

    // Another analysis clears the analysis inputs only and opens the first
    // screen with zeros and the focus on Next.
    void endAnotherAnalysis()
    {
        Global_Var& g = globalVar();
        enterAnalysis(g);
        g.Cs = 107;
        g.nsMethod = 2;
        WizardScreen* s = open("A_EndForm");
        s->radio("RadioGroup1")->setItemIndex(1);
        s = press(s, "NextButton");
        QVERIFY(expectScreen("A_MaxAirSol1Form"));
        QCOMPARE(focused(), s->button("NextButton"));
        QCOMPARE((QStringList{s->text("TempIn"), s->text("PaIn"), s->text("PsIn"),
                              s->text("frIn")}),
                 (QStringList{" 0.00", "  0.0", "  0.0", "  0.0"}));
        for (const char* f : {"TC", "Pa", "Psg", "Psabs", "fr", "Rec", "fQ", "ns", "qs", "D", "z",
                              "a", "dp", "sigc", "Vp", "DOm"})
            QCOMPARE(g.*fieldNamed(f), 0.0);
        QCOMPARE(g.Cs, 107.0);
        QCOMPARE(g.nsMethod, 2);
    }

    // No design screens are registered here, so the design is offered
    // disabled rather than leading nowhere.
    void endDesignOffered()
    {
        WizardScreen* s = open("A_EndForm");
        QCOMPARE(s->radio("RadioGroup1")->item(2)->isEnabled(), hasScreen("D_MaxAirSol1Form"));
    }

    void endQuit()
    {
        WizardScreen* s = open("A_EndForm");
        s->radio("RadioGroup1")->setItemIndex(3);
        press(s, "NextButton");
        QCOMPARE(programEnds(), 1);
        QVERIFY(visibleWindows().isEmpty());
    }
};

QTEST_MAIN(AnalysisScreensTest)
#include "tst_screens.moc"
