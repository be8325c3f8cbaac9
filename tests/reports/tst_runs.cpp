// Whose values a report carries: a new analysis started from the end screen
// prints none of the earlier analysis's, an efficiency method left for
// another prints none of its rows (and prints them again when it is used
// after all), and a design path left for another gives back the case rows
// the two paths fill differently.  The analyses run through the real
// screens and are checked in the printed PDF.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "A_Rep2.h"
#include "RoadKit.h"
#include "D_Rep2.h"
#include "RunState.h"
#include "PdfText.h"
#include "RadioGroup.h"
#include "Reports.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

// The rows of the analysis report's saturator data, by their value cell.
const char* const saturatorCells[] = {"qsOut", "DOut", "zOut", "aOut", "dpOut", "sigcOut"};

void choose(WizardScreen* s, const char* group, int item)
{
    // A click on the item's circle, where a user clicks.
    QRadioButton* button = s->radio(group)->item(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// A_MaxAirSol1Form (already open) to A_AirSup1Form's Next with a method.
WizardScreen* conditionsToMethod(WizardScreen* s, int method)
{
    typeInto(s, "TempIn", QStringLiteral("20"));
    typeInto(s, "PaIn", QStringLiteral("101.3"));
    typeInto(s, "PsIn", QStringLiteral("500"));
    typeInto(s, "frIn", QStringLiteral("80"));
    s = press(s, "NextButton");
    s = press(s, "NextButton");
    if (!expectScreen("A_AirSup1Form"))
        return nullptr;
    typeInto(s, "RecIn", QStringLiteral("10"));
    typeInto(s, "fQIn", QStringLiteral("80"));
    choose(s, "Choose_ns", method);
    return press(s, "NextButton");
}

// On A_Predns1Form: the saturator of the first analysis.
void typeSaturator(WizardScreen* s)
{
    typeInto(s, "qsIn", QStringLiteral("20"));
    typeInto(s, "DIn", QStringLiteral("1"));
    typeInto(s, "zIn", QStringLiteral("1500"));
    typeInto(s, "aIn", QStringLiteral("200"));
    typeInto(s, "dpIn", QStringLiteral("25"));
    typeInto(s, "sigcIn", QStringLiteral("0.061"));
}

// From A_AirSup2Form to the end screen, the report dialog and Print into a
// PDF, with the project name typed (or none); leaves the dialog open.
PdfText printReport(WizardScreen* s, const QString& pdf, const QString& projectName)
{
    s = press(s, "NextButton");
    if (!expectScreen("A_EndForm"))
        return {};
    press(s, "NextButton");
    if (!printFromDialog("A_Rep1Form", pdf, projectName))
        return {};
    return readPdf(pdf);
}

const SheetLabel& labelOf(const ReportSheet& sheet, const char* name)
{
    for (const SheetLabel& label : sheet.page().labels)
        if (qstrcmp(label.name, name) == 0)
            return label;
    qFatal("no label %s", name);
}

// What the page prints in a label's box (its words, left to right), from
// the box.s left up to its right edge.
QString printedAt(const PdfText& pdf, const ReportSheet& sheet, const char* name)
{
    const SheetLabel& l = labelOf(sheet, name);
    const double left = sheet.page().margins.left() + l.left;
    const double top = sheet.page().margins.top() + l.top;
    QStringList words;
    for (const PdfWord& w : pdf.words)
        if (std::abs(w.top - top) <= 0.6 && w.left >= left - 0.3 && w.left < left + l.width + 1)
            words << w.text;
    return words.join(QLatin1Char(' '));
}

// The printed saturator rows: each value cell and its mark.
QStringList saturatorRows(const PdfText& pdf)
{
    const ReportSheet& sheet = *A_Rep2Form();
    static const char* const marks[] = {"Checkqs", "CheckD", "Checkz", "Checka", "Checkdp", "Checksigc"};
    QStringList rows;
    for (int i = 0; i < 6; ++i)
        rows << printedAt(pdf, sheet, saturatorCells[i]) + QLatin1Char('|') + printedAt(pdf, sheet, marks[i]);
    return rows;
}

const QStringList blankRows(6, QStringLiteral("|"));
const QStringList firstSaturator = {"20|x", "1|x", "1500|x", "200|x", "25|x", "0.061|x"};

} // namespace

class RunsTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void anotherAnalysisPrintsNoneOfTheFirst();
    void methodLeftForAnotherPrintsNoRows();
    void designPathLeftGivesBackRowsFilledDifferently_data();
    void designPathLeftGivesBackRowsFilledDifferently();
    void newDesignStartsFromAFreshSheet();
    void refusedThenCorrectedPrintsTheCorrection_data();
    void refusedThenCorrectedPrintsTheCorrection();

private:
    QTemporaryDir m_dir;
};

void RunsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpRoads();
}

void RunsTest::init()
{
    freshRecord();
    ScreenSuite::init();
    resetAnalysisSheet();
    resetDesignSheet();
}

// A predicted analysis, then from its end screen "Analysis of another
// existing saturation system" with an assumed 70 %: the second report shows
// the second analysis only, with empty head fields where nothing was typed.
void RunsTest::anotherAnalysisPrintsNoneOfTheFirst()
{
    WizardScreen* s = conditionsToMethod(open("A_MaxAirSol1Form"), 1);
    QVERIFY(expectScreen("A_Predns1Form"));
    typeSaturator(s);
    s = press(press(s, "NextButton"), "NextButton");
    QVERIFY(expectScreen("A_AirSup2Form"));
    const PdfText first = printReport(s, m_dir.filePath(QStringLiteral("first.pdf")), QStringLiteral("Northbank"));
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    QCOMPARE(saturatorRows(first), firstSaturator);
    QCOMPARE(printedAt(first, *A_Rep2Form(), "Projname"), QStringLiteral("Northbank"));

    // Back to the end screen, and another analysis.
    s = press(screen("A_Rep1Form"), "BackButton");
    QVERIFY(expectScreen("A_EndForm"));
    s->radio("RadioGroup1")->setItemIndex(1);
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_MaxAirSol1Form"));
    for (const SheetLabel& l : analysisReport()->page().labels)
        if (l.box != LabelBox::Date)
            QCOMPARE(analysisReport()->caption(l.name), QString::fromUtf8(l.caption));

    s = conditionsToMethod(s, 0);
    QVERIFY(expectScreen("A_Assuns1Form"));
    typeInto(s, "nsIn", QStringLiteral("70"));
    s = press(s, "NextButton");
    const PdfText second = printReport(s, m_dir.filePath(QStringLiteral("second.pdf")), QString());
    QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
    QCOMPARE(saturatorRows(second), blankRows);
    QCOMPARE(printedAt(second, *A_Rep2Form(), "nsOut"), QStringLiteral("70"));
    QCOMPARE(printedAt(second, *A_Rep2Form(), "Checkns"), QStringLiteral("x"));
    for (const char* head : {"Projname", "ProjNo", "Designer"})
        QCOMPARE(printedAt(second, *A_Rep2Form(), head), QString());
    QCOMPARE(printedAt(second, *A_Rep2Form(), "TCOut"), QStringLiteral("20"));
}

// Within one analysis: the saturator typed on the predicted screen, then
// Back and the assumed efficiency instead; the report prints no saturator.
// Going back and predicting after all, without touching an edit, prints the
// saturator again (the values the prediction used).
void RunsTest::methodLeftForAnotherPrintsNoRows()
{
    WizardScreen* s = conditionsToMethod(open("A_MaxAirSol1Form"), 1);
    QVERIFY(expectScreen("A_Predns1Form"));
    typeSaturator(s);
    s = press(s, "BackButton");
    QVERIFY(expectScreen("A_AirSup1Form"));
    choose(s, "Choose_ns", 0);
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_Assuns1Form"));
    typeInto(s, "nsIn", QStringLiteral("70"));
    s = press(s, "NextButton");
    const PdfText assumed = printReport(s, m_dir.filePath(QStringLiteral("assumed.pdf")), QString());
    QVERIFY2(assumed.error.isEmpty(), qPrintable(assumed.error));
    QCOMPARE(saturatorRows(assumed), blankRows);

    // Back through the end screen and the assumed screen to the choice.
    s = press(screen("A_Rep1Form"), "BackButton");
    s = press(s, "BackButton");
    s = press(s, "BackButton");
    QVERIFY(expectScreen("A_Assuns1Form"));
    s = press(s, "BackButton");
    QVERIFY(expectScreen("A_AirSup1Form"));
    choose(s, "Choose_ns", 1);
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_Predns1Form"));
    s = press(press(s, "NextButton"), "NextButton");
    QVERIFY(expectScreen("A_AirSup2Form"));
    const PdfText predicted = printReport(s, m_dir.filePath(QStringLiteral("predicted.pdf")), QString());
    QVERIFY2(predicted.error.isEmpty(), qPrintable(predicted.error));
    // The assumed screen emptied the marks, and no edit was left since.
    const QStringList values = {"20|", "1|", "1500|", "200|", "25|", "0.061|"};
    QCOMPARE(saturatorRows(predicted), values);
}

void RunsTest::designPathLeftGivesBackRowsFilledDifferently_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("backAtStart");
    // Paths: 1 RecnsL, 2 RecnsD, 3 RecZL, 4 RecZD, 5 AirnsL, 6 AirnsD,
    // 7 AirZL, 8 AirZD.
    const QStringList rec = {"Rec1Out", "Rec2Out", "Rec3Out"}, asup = {"asup1Out", "asup2Out", "asup3Out"};
    const QStringList ns = {"ns1Out", "ns2Out", "ns3Out"}, z = {"z1Out", "z2Out", "z3Out"};
    const QStringList l = {"L1Out", "L2Out", "L3Out"}, d = {"DSat1Out", "DSat2Out", "DSat3Out"};
    QTest::addRow("loadings to diameters") << 1 << 2 << l + d;
    QTest::addRow("efficiency to depth") << 1 << 3 << ns + z;
    QTest::addRow("recycle ratio to air requirement") << 2 << 6 << rec + asup;
    QTest::addRow("everything differs") << 8 << 1 << rec + asup + ns + z + l + d;
    QTest::addRow("the same path again") << 5 << 5 << QStringList();
}

// Every case row written, then the path changed: the rows the two paths fill
// differently, and the case marks, print as at start; the others, and every
// row outside the case area, keep their texts.
void RunsTest::designPathLeftGivesBackRowsFilledDifferently()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, backAtStart);
    using K = RunEvent::Kind;
    Global_Var record;
    RunState state(Road::Design, record);
    state.note({.kind = K::PathChosen, .path = from});
    // The conditions taken, every value a design enters (all case rows
    // among them), and the results of the path with their marks.
    for (QuantityId id : {QuantityId::TC, QuantityId::Pa, QuantityId::Psg})
        state.note({.kind = K::Taken, .id = id, .text = "written"});
    for (const QuantityDef& q : quantities())
        if (q.reportCell(Road::Design) && q.id != QuantityId::TC && q.id != QuantityId::Pa &&
            q.id != QuantityId::Psg)
            for (int i = 0; i < (q.isCaseFamily() ? 3 : 1); ++i)
                state.note({.kind = K::Entered, .id = q.id, .caseIndex = i, .text = "written"});
    state.note({.kind = K::ResultsShown, .path = from});
    TD_Rep2Form before, after;
    for (const ReportValue& v : state.report().texts)
        before.setCaption(v.label, QString::fromStdString(v.text));
    state.note({.kind = K::PathChosen, .path = to});
    for (const ReportValue& v : state.report().texts)
        after.setCaption(v.label, QString::fromStdString(v.text));

    const QStringList marks = {"Checkqs", "CheckL", "CheckD", "Checkz", "Checkns", "Checkasup", "CheckRec"};
    const QStringList expected = from == to ? QStringList() : backAtStart + marks;
    for (const SheetLabel& l : after.page().labels) {
        if (l.box == LabelBox::Date)
            continue;
        const QString want = expected.contains(QLatin1String(l.name)) ? QString::fromUtf8(l.caption)
                                                                        : before.caption(l.name);
        QVERIFY2(after.caption(l.name) == want, l.name);
        // Every label the change gives back was written before it.
        if (expected.contains(QLatin1String(l.name)))
            QVERIFY2(before.caption(l.name) != QString::fromUtf8(l.caption), l.name);
    }
    // The rows a path takes from the designer, as the design report's table
    // says for the first path.
    const std::vector<const char*> entered = TD_Rep2Form::enteredRows(1);
    QCOMPARE(QStringList(entered.begin(), entered.end()),
             (QStringList{"Rec1Out", "Rec2Out", "Rec3Out", "ns1Out", "ns2Out", "ns3Out", "L1Out", "L2Out",
                          "L3Out"}));
}

// Another design started from an end screen: the design sheet as at program
// start, and the path chosen before is forgotten, so the first path of the
// new design gives back nothing the new design's screens write.
void RunsTest::newDesignStartsFromAFreshSheet()
{
    using K = RunEvent::Kind;
    RunState& design = runState(Road::Design);
    design.note({.kind = K::PathChosen, .path = 1});
    design.head = ReportHead{"Northbank", "", ""};
    design.note({.kind = K::Entered, .id = QuantityId::L, .text = "12"});
    design.keep(quantity(QuantityId::TC), "20");
    QCOMPARE(designReport()->caption("L1Out"), QStringLiteral("12"));
    design.startAfresh();
    TD_Rep2Form* sheet = designReport();
    QCOMPARE(sheet->caption("Projname"), QStringLiteral("Projname"));
    QCOMPARE(sheet->caption("L1Out"), QStringLiteral("   "));
    QCOMPARE(sheet->caption("TCOut"), QStringLiteral("TCOut"));
    design.note({.kind = K::Entered, .id = QuantityId::DSat, .text = "1.5"});
    design.note({.kind = K::PathChosen, .path = 4});
    QCOMPARE(designReport()->caption("DSat1Out"), QStringLiteral("1.5"));
    // The analysis report is no part of it.
    runState(Road::Analysis).keep(quantity(QuantityId::TC), "25");
    design.startAfresh();
    QCOMPARE(analysisReport()->caption("TCOut"), QStringLiteral("25"));
}

void RunsTest::refusedThenCorrectedPrintsTheCorrection_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("cell");
    QTest::newRow("gauge pressure too large") << "A_MaxAirSol1Form" << "PsIn" << "1e999" << "500" << "psgOut";
    QTest::newRow("negative saturation") << "A_MaxAirSol1Form" << "frIn" << "-80" << "80" << "frOut";
    QTest::newRow("negative efficiency") << "A_Assuns1Form" << "nsIn" << "-5" << "70" << "nsOut";
}

// An assumed analysis in which one value is refused first: Next stays, and
// the report printed after the correction carries the corrected value.
void RunsTest::refusedThenCorrectedPrintsTheCorrection()
{
    QFETCH(QString, screen);
    QFETCH(QString, edit);
    QFETCH(QString, refused);
    QFETCH(QString, corrected);
    QFETCH(QString, cell);
    const QByteArray name = edit.toLatin1();
    const auto refuseAndCorrect = [&](WizardScreen* s) {
        if (s->objectName() != screen)
            return true;
        typeInto(s, name.constData(), refused);
        if (press(s, "NextButton") != s || !s->edit(name.constData())->hasFocus())
            return false;
        typeInto(s, name.constData(), corrected);
        return true;
    };
    WizardScreen* s = open("A_MaxAirSol1Form");
    typeInto(s, "TempIn", QStringLiteral("20"));
    typeInto(s, "PaIn", QStringLiteral("101.3"));
    typeInto(s, "PsIn", QStringLiteral("500"));
    typeInto(s, "frIn", QStringLiteral("80"));
    QVERIFY(refuseAndCorrect(s));
    s = press(press(s, "NextButton"), "NextButton");
    QVERIFY(expectScreen("A_AirSup1Form"));
    typeInto(s, "RecIn", QStringLiteral("10"));
    typeInto(s, "fQIn", QStringLiteral("80"));
    choose(s, "Choose_ns", 0);
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_Assuns1Form"));
    typeInto(s, "nsIn", QStringLiteral("70"));
    QVERIFY(refuseAndCorrect(s));
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_AirSup2Form"));
    const PdfText pdf = printReport(s, m_dir.filePath(QStringLiteral("corrected.pdf")), QString());
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    // The value is the first word in its box (the unit may follow in it).
    QCOMPARE(printedAt(pdf, *A_Rep2Form(), cell.toLatin1().constData()).section(QLatin1Char(' '), 0, 0),
             corrected);
    for (const PdfWord& w : pdf.words)
        QVERIFY2(!w.text.contains(refused) && !w.text.contains(QLatin1String("E+308")), qPrintable(w.text));
}

QTEST_MAIN(RunsTest)
#include "tst_runs.moc"
