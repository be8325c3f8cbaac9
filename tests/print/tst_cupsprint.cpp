// Printing the report sheets through the real print system: a private CUPS
// daemon with PDF queues, the report dialog's Print button, the print dialog
// answered as a user would (the queue chosen in its printer list), and the PDF
// that CUPS wrote read back: one A4 portrait page, the sheet's margins, and
// label texts at their places.  The print dialog opens on the system's
// default printer and shows A4 even where that printer's own paper is Letter.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "../reports/Harness.h"
#include "../reports/PdfText.h"
#include "CupsDaemon.h"
#include "ReportDialog.h"
#include "ReportSheet.h"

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

} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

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
    setUpReportTests();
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

void CupsPrintTest::cleanup()
{
    const QStringList leaked = leakedWindows();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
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

    ReportDialog* report = openDialog(dialog);
    QVERIFY(report);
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
}

QTEST_MAIN(CupsPrintTest)
#include "tst_cupsprint.moc"
