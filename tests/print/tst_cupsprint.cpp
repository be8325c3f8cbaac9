// Printing the report sheets through the real print system: a private CUPS
// daemon with PDF queues, a whole analysis or design walked through the
// screens, the report dialog's Print button, the print dialog answered as a
// user would (the queue chosen in its printer list), and the PDF that CUPS
// wrote read back: one A4 portrait page, the sheet's margins, label texts at
// their places, and the run's values in their cells.  The print dialog opens
// on the system's default printer and shows A4 even where that printer's own
// paper is Letter.
//
// The values come from tests/core/reference/reference.py (as the road tests
// quote them): 20 °C, 101.3 kPa, 500 kPa gauge; the analysis with 80 %
// saturation, 10 % recycle of raw water at 80 % and an efficiency predicted
// for 5 m3/h through 0.5 m, 1500 mm of packing of 100 m2/m3, 25 mm,
// 0.061 kg/s2; the design along a fixed recycle ratio (10 %), efficiency
// (80 %) and loadings (10, 20, 30 kg/m2s) for 1000 m3/h at 90 %, two
// saturators, packing of 100 m2/m3, 25 mm, 0.033 kg/s2.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "../reports/PdfText.h"
#include "CupsDaemon.h"
#include "RadioGroup.h"
#include "ReportDialog.h"
#include "ReportSheet.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

// The system's default printer, whose own paper is Letter, and the queue the
// user picks in the print dialog.
const QString defaultQueue = QStringLiteral("KorvanLetter");
const QString chosenQueue = QStringLiteral("KorvanPDF");

// The cups-pdf round trip (PDF, PostScript, PDF again) keeps places to well
// under a millimetre across; a word's top, which the reader takes from the
// re-embedded font's ascent, moves by up to 0.7 mm.
constexpr double across = 0.5; // mm
constexpr double down = 1.0;   // mm

ReportDialog* openDialog(const QString& name)
{
    auto* dialog = qobject_cast<ReportDialog*>(transition(nullptr, name.toLatin1().constData()));
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// What the print dialog shows when it opens, and what the test did with it.
struct DialogSeen {
    bool opened = false;
    QString printer;
    QString paper;
    QString paperAfterChoice;
};

// The paper the printer's properties show (the page setup of Qt's print
// dialog, made when the user opens the properties).
QString paperShown(QDialog* properties)
{
    auto* paper = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    return paper ? paper->currentText() : QStringLiteral("(no paper list)");
}

bool isProperties(QWidget* w)
{
    return w && qstrcmp(w->metaObject()->className(), "QPrintPropertiesDialog") == 0;
}

// Presses Print on the report dialog and answers the print dialog that
// opens as a user would: looks at the default printer's properties, then
// either cancels, or picks the queue in the printer list, looks at its
// properties again and presses the dialog's Print button.
DialogSeen pressPrint(ReportDialog* report, const QString& queue, bool confirm)
{
    DialogSeen seen;
    enum Step { Open, LookFirst, Choose, LookAgain, Cancel, Confirm, Done };
    Step step = Open;
    QTimer poll;
    poll.setInterval(10);
    auto openProperties = [&](QPrintDialog* dialog) {
        if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("properties")))
            QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
        else
            step = Cancel;
    };
    QElapsedTimer running;
    running.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog that does not come as expected is closed, not waited for.
        if (running.elapsed() > 20000) {
            if (auto* stuck = qobject_cast<QDialog*>(modal))
                stuck->reject();
            else
                poll.stop();
            return;
        }
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        auto* printers = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
        switch (step) {
        case Open:
            if (!dialog)
                return;
            seen.opened = true;
            seen.printer = printers ? printers->currentText() : QStringLiteral("(no printer list)");
            step = LookFirst;
            openProperties(dialog);
            return;
        case LookFirst:
        case LookAgain:
            if (!isProperties(modal))
                return;
            (step == LookFirst ? seen.paper : seen.paperAfterChoice) = paperShown(static_cast<QDialog*>(modal));
            static_cast<QDialog*>(modal)->accept();
            step = step == LookAgain ? Confirm : confirm ? Choose : Cancel;
            return;
        case Choose:
            if (!dialog)
                return;
            if (const int index = printers ? printers->findText(queue) : -1; index >= 0) {
                printers->setCurrentIndex(index);
                step = LookAgain;
                openProperties(dialog);
            } else {
                step = Cancel;
            }
            return;
        case Cancel:
            if (!dialog)
                return;
            dialog->reject();
            step = Done;
            poll.stop();
            return;
        case Confirm:
            if (!dialog)
                return;
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>(); buttons && buttons->button(QDialogButtonBox::Ok))
                buttons->button(QDialogButtonBox::Ok)->click();
            else
                dialog->accept();
            step = Done;
            poll.stop();
            return;
        case Done:
            return;
        }
    });
    poll.start();
    report->button("PrintButton")->click();
    return seen;
}

QStringList pdfsIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

const SheetLabel* labelNamed(const ReportSheet& sheet, const char* name)
{
    for (const SheetLabel& label : sheet.page().labels)
        if (qstrcmp(label.name, name) == 0)
            return &label;
    return nullptr;
}

// A handful of labels that pin the page down: the head fields with what the
// user typed, and the captioned labels farthest up, down, left and right.
QList<const SheetLabel*> pinningLabels(const ReportSheet& sheet)
{
    QList<const SheetLabel*> fixed;
    for (const SheetLabel& label : sheet.page().labels)
        if (label.box == LabelBox::FitsText && qstrlen(label.caption) > 0)
            fixed << &label;
    auto by = [&](auto key) {
        return *std::min_element(fixed.cbegin(), fixed.cend(),
                                 [&](const SheetLabel* a, const SheetLabel* b) { return key(a) < key(b); });
    };
    QList<const SheetLabel*> pins = {
        by([](const SheetLabel* l) { return l->top; }),
        by([](const SheetLabel* l) { return -l->top; }),
        by([](const SheetLabel* l) { return l->left; }),
        by([](const SheetLabel* l) { return -l->left; }),
    };
    for (const char* head : {"Projname", "ProjNo", "Designer"})
        pins << labelNamed(sheet, head);
    return pins;
}

using Cells = QList<QPair<QString, QString>>;

Cells cells(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    Cells c;
    for (const auto& [name, text] : rows)
        c << qMakePair(QString::fromLatin1(name), QString::fromUtf8(text));
    return c;
}

void typeAll(WizardScreen* s, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    for (const auto& [edit, text] : rows)
        typeInto(s, edit, QString::fromUtf8(text));
}

// DesAnaForm to the analysis report dialog, the efficiency predicted.
bool walkAnalysis()
{
    WizardScreen* s = open("DesAnaForm");
    s->radio("RadioGroup1")->setItemIndex(1);
    s = press(s, "NextButton");
    if (!expectScreen("A_MaxAirSol1Form"))
        return false;
    typeAll(s, {{"TempIn", "20"}, {"PaIn", "101.3"}, {"PsIn", "500"}, {"frIn", "80"}});
    s = press(press(s, "NextButton"), "NextButton");
    if (!expectScreen("A_AirSup1Form"))
        return false;
    typeAll(s, {{"RecIn", "10"}, {"fQIn", "80"}});
    QRadioButton* predicted = s->radio("Choose_ns")->item(1);
    QTest::mouseClick(predicted, Qt::LeftButton, {}, QPoint(8, predicted->height() / 2));
    s = press(s, "NextButton");
    if (!expectScreen("A_Predns1Form"))
        return false;
    typeAll(s, {{"qsIn", "5"}, {"DIn", "0.5"}, {"zIn", "1500"}, {"aIn", "100"}, {"dpIn", "25"}, {"sigcIn", "0.061"}});
    s = press(press(press(s, "NextButton"), "NextButton"), "NextButton");
    if (!expectScreen("A_EndForm"))
        return false;
    press(s, "NextButton");
    return true;
}

// DesAnaForm to the design report dialog along a fixed recycle ratio,
// efficiency and loadings.
bool walkDesign()
{
    WizardScreen* s = open("DesAnaForm");
    s = press(s, "NextButton");
    if (!expectScreen("D_MaxAirSol1Form"))
        return false;
    typeAll(s, {{"TCIn", "20"}, {"paIn", "101.3"}, {"psIn", "500"}, {"frIn", "90"}, {"QIn", "1000"}, {"fQIn", "90"}});
    s = press(press(s, "NextButton"), "NextButton");
    if (!expectScreen("D_SatDes1Form"))
        return false;
    s->radio("RecOptions")->setItemIndex(0);
    s->radio("SatOptions")->setItemIndex(0);
    s = press(s, "NextButton");
    if (!expectScreen("D_RecnsL1Form"))
        return false;
    typeAll(s, {{"RecIn", "10"}, {"nsIn", "80"}, {"NSatIn", "2"}, {"L1In", "10"}, {"L2In", "20"}, {"L3In", "30"}});
    s = press(s, "NextButton");
    typeAll(s, {{"aIn", "100"}, {"dpIn", "25"}, {"sigcIn", "0.033"}});
    s = press(press(press(s, "NextButton"), "NextButton"), "NextButton");
    if (!expectScreen("D_EndForm"))
        return false;
    press(s, "NextButton");
    return true;
}

// The values of the two runs, cell by cell of the sheets.
Cells analysisValues()
{
    return cells({{"TCOut", "20"}, {"paOut", "101.3"}, {"psgOut", "500"}, {"frOut", "80"}, {"TKOut", "293.15"},
                  {"psabsOut", "601.3"}, {"CaOeqOut", "8.9"}, {"CaNeqOut", "14.8"}, {"CaeqOut", "23.6"},
                  {"CaOOut", "7.1"}, {"CaOut", "21.9"}, {"ysOOut", "12.6"}, {"ysNOut", "87.4"},
                  {"CsOeqOut", "31.9"}, {"CsNeqOut", "96.8"}, {"CseqOut", "128.7"}, {"RecOut", "10"},
                  {"fQOut", "80"}, {"qsOut", "5"}, {"DOut", "0.5"}, {"zOut", "1500"}, {"aOut", "100"},
                  {"dpOut", "25"}, {"sigcOut", "0.061"}, {"nsOut", "87.3"}, {"CsOOut", "29.4"},
                  {"CsNOut", "85.7"}, {"CsOut", "115.1"}, {"asupOut", "7.4"}, {"Checkqs", "x"},
                  {"Checksigc", "x"}});
}

Cells designValues()
{
    return cells({{"TCOut", "20"}, {"paOut", "101.3"}, {"psgOut", "500"}, {"frOut", "90"}, {"QOut", "1000"},
                  {"fQOut", "90"}, {"TKOut", "293.15"}, {"psabsOut", "601.3"}, {"CaOOut", "8.0"},
                  {"CaOut", "22.7"}, {"ysOOut", "13.0"}, {"CseqOut", "129.1"}, {"aOut", "100"},
                  {"dpOut", "25"}, {"sigcOut", "0.033"}, {"NSatOut", "2"}, {"qs1Out", "50.0"},
                  {"qs3Out", "50.0"}, {"L1Out", "10"}, {"L2Out", "20"}, {"L3Out", "30"},
                  {"DSat1Out", "1.33"}, {"DSat2Out", "0.94"}, {"DSat3Out", "0.77"}, {"z1Out", "1408"},
                  {"z2Out", "1674"}, {"z3Out", "1860"}, {"ns1Out", "80"}, {"ns3Out", "80"},
                  {"CsO2Out", "27.7"}, {"CsN3Out", "80.1"}, {"Cs1Out", "107.8"}, {"asup1Out", "7.5"},
                  {"asup3Out", "7.5"}, {"Rec1Out", "10"}, {"CheckL", "x"}, {"CheckRec", "x"}});
}

} // namespace

class CupsPrintTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void dialogOpensOnDefaultPrinterInA4_data();
    void dialogOpensOnDefaultPrinterInA4();
    void printsOneA4PageThroughCups_data();
    void printsOneA4PageThroughCups();

private:
    std::unique_ptr<CupsDaemon> m_cups;
};

void CupsPrintTest::initTestCase()
{
    const QString why = CupsDaemon::whyNot();
    if (!why.isEmpty()) {
        // CI sets this: there the test must run, not skip.
        if (qEnvironmentVariableIsSet("KORVAN_REQUIRE_CUPS"))
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
    m_cups = std::make_unique<CupsDaemon>();
    QString error;
    QVERIFY2(m_cups->start(&error), qPrintable(error));
    QVERIFY2(m_cups->addPdfQueue(defaultQueue, QStringLiteral("Letter"), &error), qPrintable(error));
    QVERIFY2(m_cups->addPdfQueue(chosenQueue, QStringLiteral("A4"), &error), qPrintable(error));
    QVERIFY2(m_cups->setDefault(defaultQueue, &error), qPrintable(error));
    // The program's print path talks to this daemon only, and no personal
    // printer choice (~/.cups/lpoptions) stands in for the system's default.
    qputenv("CUPS_SERVER", m_cups->socket().toLocal8Bit());
    qputenv("HOME", m_cups->outputDir(QStringLiteral("home")).toLocal8Bit());
    setUpRoads();
}

void CupsPrintTest::cleanupTestCase()
{
    if (!m_cups)
        return;
    const QString folder = QFileInfo(m_cups->socket()).path();
    m_cups->stop();
    // Nothing of the daemon is left: no process, not its folder, and no
    // cups-pdf setting of the queues.
    QVERIFY(!m_cups->running());
    m_cups.reset();
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(chosenQueue)));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(defaultQueue)));
}

void CupsPrintTest::init()
{
    freshRecord();
    ScreenSuite::init();
}

void CupsPrintTest::dialogOpensOnDefaultPrinterInA4_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addRow("analysis") << "A_Rep1Form";
    QTest::addRow("design") << "D_Rep1Form";
}

// The dialog opens on the default printer with the report's A4, though that
// printer's own paper is Letter; cancelling it prints nothing.
void CupsPrintTest::dialogOpensOnDefaultPrinterInA4()
{
    QFETCH(QString, dialog);
    const QStringList jobsBefore = m_cups->allJobs();
    ReportDialog* report = openDialog(dialog);
    QVERIFY(report);
    const DialogSeen seen = pressPrint(report, {}, false);
    leaveScreen(report);
    QVERIFY(seen.opened);
    QCOMPARE(seen.printer, defaultQueue);
    QVERIFY2(seen.paper.startsWith(QLatin1String("A4")), qPrintable(seen.paper));
    QCOMPARE(m_cups->allJobs(), jobsBefore);
}

void CupsPrintTest::printsOneA4PageThroughCups_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("queue");
    QTest::addRow("analysis, chosen queue") << "A_Rep1Form" << chosenQueue;
    QTest::addRow("design, chosen queue") << "D_Rep1Form" << chosenQueue;
    // The default printer's own paper is Letter; the sheet still prints A4.
    QTest::addRow("analysis, default Letter printer") << "A_Rep1Form" << defaultQueue;
    QTest::addRow("design, default Letter printer") << "D_Rep1Form" << defaultQueue;
}

void CupsPrintTest::printsOneA4PageThroughCups()
{
    QFETCH(QString, dialog);
    QFETCH(QString, queue);
    const QString out = m_cups->outputDir(queue);
    for (const QString& old : pdfsIn(out))
        QFile::remove(QDir(out).filePath(old));

    const bool analysis = dialog == QLatin1String("A_Rep1Form");
    QVERIFY(analysis ? walkAnalysis() : walkDesign());
    auto* report = qobject_cast<ReportDialog*>(screen(qPrintable(dialog)));
    QVERIFY(report && report->isVisible());
    QVERIFY(faultMessages().isEmpty());
    report->edit("ProjName")->setText(QStringLiteral("Westbrook-works"));
    report->edit("ProjNo")->setText(QStringLiteral("WB-0417"));
    report->edit("Designer")->setText(QStringLiteral("Okafor"));
    const DialogSeen seen = pressPrint(report, queue, true);
    ReportSheet* sheet = report->sheet();
    leaveScreen(report);
    QVERIFY(seen.opened);
    QVERIFY2(seen.paperAfterChoice.startsWith(QLatin1String("A4")), qPrintable(seen.paperAfterChoice));

    // CUPS runs its filters and the backend; the job ends with one file.
    QTRY_VERIFY2_WITH_TIMEOUT(m_cups->pendingJobs().isEmpty() && !pdfsIn(out).isEmpty(),
                              qPrintable(m_cups->errorLog()), 30000);
    const QStringList files = pdfsIn(out);
    QCOMPARE(files.size(), 1);
    const PdfText pdf = readPdf(QDir(out).filePath(files.first()));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY2(std::abs(pdf.pages.first().width() - 210) < 1 && std::abs(pdf.pages.first().height() - 297) < 1,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(pdf.pages.first().width()).arg(pdf.pages.first().height())));

    // Every word inside the band, within the sheet's margins.
    const QMarginsF m = sheet->page().margins;
    QVERIFY(!pdf.words.isEmpty());
    for (const PdfWord& w : pdf.words) {
        QVERIFY2(w.left >= m.left() - across && w.right <= 210 - m.right() + across, qPrintable(w.text));
        QVERIFY2(w.top >= m.top() - down && w.bottom <= 297 - m.bottom() + down, qPrintable(w.text));
    }

    // The labels that pin the page down, each at its place.
    for (const SheetLabel* label : pinningLabels(*sheet)) {
        QVERIFY(label);
        const QString text = sheet->caption(label->name).split(QLatin1Char(' ')).first();
        const double left = m.left() + label->left;
        const double top = m.top() + label->top;
        bool found = false;
        QStringList near;
        for (const PdfWord& w : pdf.words) {
            if (std::abs(w.left - left) < 5 && std::abs(w.top - top) < 5)
                near << QStringLiteral("%1@%2,%3").arg(w.text).arg(w.left, 0, 'f', 2).arg(w.top, 0, 'f', 2);
            found = found || (std::abs(w.left - left) < across && std::abs(w.top - top) < down &&
                              !w.text.isEmpty() && text.startsWith(w.text));
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1 \"%2\" not at %3, %4 mm (there: %5)")
                                       .arg(QString::fromLatin1(label->name), text)
                                       .arg(left)
                                       .arg(top)
                                       .arg(near.join(QLatin1String(", ")))));
    }

    // The run's values, each in its cell: the first word that starts on the
    // cell's line from its left edge on (a value right-aligned by blanks
    // starts a blank or two further right).
    for (const auto& [name, value] : analysis ? analysisValues() : designValues()) {
        const SheetLabel* label = labelNamed(*sheet, qPrintable(name));
        QVERIFY2(label, qPrintable(name));
        const double left = m.left() + label->left;
        const double top = m.top() + label->top;
        const PdfWord* first = nullptr;
        for (const PdfWord& w : pdf.words)
            if (std::abs(w.top - top) < down && w.left > left - across && w.left < left + 3 &&
                (!first || w.left < first->left))
                first = &w;
        QVERIFY2(first, qPrintable(QStringLiteral("nothing printed in %1 at %2, %3 mm").arg(name).arg(left).arg(top)));
        QVERIFY2(first->text == value, qPrintable(QStringLiteral("%1 printed \"%2\", expected \"%3\"")
                                                      .arg(name, first->text, value)));
    }
}

QTEST_MAIN(CupsPrintTest)
#include "tst_cupsprint.moc"
