// The report dialogs: their two kinds, Preview and Print putting the head
// texts on the sheet, the print dialog's answer, Back, Quit and Help.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ScreenSuite.h"
#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Harness.h"
#include "PdfText.h"
#include "ReportDialog.h"

using namespace korvan;
using namespace korvan::test;

namespace {

const char* const heads[][2] = {{"ProjName", "Projname"}, {"ProjNo", "ProjNo"}, {"Designer", "Designer"}};

ReportDialog* openDialog(const char* name)
{
    auto* dialog = qobject_cast<ReportDialog*>(transition(nullptr, name));
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

} // namespace

class DialogTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoKinds_data();
    void twoKinds();
    void previewShowsTheTypedHead_data();
    void previewShowsTheTypedHead();
    void printCarriesTheLatestTexts_data();
    void printCarriesTheLatestTexts();
    void cancelledPrintPrintsNothing();
    void reportIsNamedAfterItsProject_data();
    void reportIsNamedAfterItsProject();
    void pdfFileNameFitsAnyFileSystem_data();
    void pdfFileNameFitsAnyFileSystem();
    void backAndANewDialog_data();
    void backAndANewDialog();
    void quitAndHelp();

private:
    // Presses Preview and closes the preview once it is up; returns the pages
    // it showed (-1 when no preview opened).
    int previewPages(ReportDialog* dialog);
    void answerPrintDialog(bool confirm, const QString& pdf);

    QTemporaryDir m_dir;
    int m_printDialogs = 0;
};

void DialogTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpReportTests();
}

void DialogTest::init()
{
    ScreenSuite::init();
    m_printDialogs = 0;
    // A print dialog that a test has not answered is cancelled.
    answerPrintDialog(false, {});
}

void DialogTest::cleanup()
{
    ReportSheet::setPrintDialogRunner(nullptr);
    checkNoWindowLeft();
}

void DialogTest::answerPrintDialog(bool confirm, const QString& pdf)
{
    ReportSheet::setPrintDialogRunner([this, confirm, pdf](QPrinter& printer, QWidget* parent) {
        ++m_printDialogs;
        Q_ASSERT(parent);
        // The user picks a PDF file, landscape and three copies; the sheet
        // prints with its own settings all the same.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf.isEmpty() ? m_dir.filePath(QStringLiteral("unused.pdf")) : pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setCopyCount(3);
        return confirm;
    });
}

int DialogTest::previewPages(ReportDialog* dialog)
{
    int pages = -1;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            pages = widget->pageCount();
        preview->reject();
    });
    poll.start();
    dialog->button("PreviewButton")->click();
    return pages;
}

void DialogTest::twoKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("print");
    QTest::addRow("analysis") << "A_Rep1Form" << true << QSize(610, 420) << "Preview" << "Print";
    QTest::addRow("design") << "D_Rep1Form" << false << QSize(602, 393) << "Pre&view" << "&Print";
}

void DialogTest::twoKinds()
{
    QFETCH(QString, name);
    QFETCH(bool, resizable);
    QFETCH(QSize, size);
    QFETCH(QString, preview);
    QFETCH(QString, print);
    ReportDialog* d = openDialog(name.toLatin1().constData());
    QVERIFY(d);
    QCOMPARE(screen(name.toLatin1().constData()), d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Print a report"));
    QCOMPARE(d->size(), size);
    QCOMPARE(d->minimumSize() == d->maximumSize(), !resizable);
    QCOMPARE(d->sheet(), name.startsWith(QLatin1Char('A')) ? static_cast<ReportSheet*>(A_Rep2Form())
                                                            : static_cast<ReportSheet*>(D_Rep2Form()));

    struct Button {
        const char* name;
        QString caption;
        int x;
    };
    for (const Button& b : {Button{"QuitButton", QStringLiteral("&Quit"), 80},
                            Button{"BackButton", QStringLiteral("&Back"), 176},
                            Button{"PreviewButton", preview, 272}, Button{"PrintButton", print, 368},
                            Button{"HelpButton", QStringLiteral("&Help"), 464}}) {
        QCOMPARE(d->button(b.name)->text(), b.caption);
        QCOMPARE(d->button(b.name)->geometry(), QRect(b.x, 336, 75, 25));
        QVERIFY(!d->button(b.name)->isDefault() && !d->button(b.name)->autoDefault());
    }
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Project No.: "));
    QCOMPARE(d->edit("ProjNo")->geometry(), QRect(208, 176, 150, 21));

    // The focus starts in the project name and goes round in the dialog's
    // tab order.
    QCOMPARE(QApplication::focusWidget(), d->edit("ProjName"));
    const QStringList order = {"ProjNo",     "Designer",    "DesignCheckBox", "PlantFiguresBox", "HelpButton",
                               "BackButton", "QuitButton",  "PrintButton",    "PreviewButton",   "ProjName"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Alt+D ticks the design check in (a button's accelerator clicks it
    // a moment later).
    auto* check = d->findChild<QCheckBox*>(QStringLiteral("DesignCheckBox"));
    QVERIFY(check && !check->isChecked());
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(check->isChecked());
    leaveScreen(d);
}

void DialogTest::previewShowsTheTypedHead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("analysis") << "A_Rep1Form";
    QTest::addRow("design") << "D_Rep1Form";
}

// Preview with empty edits empties the head fields (in a fresh run they
// still show their captions at start), opens the preview on the one page,
// and leaves the dialog open.
void DialogTest::previewShowsTheTypedHead()
{
    QFETCH(QString, name);
    ReportDialog* d = openDialog(name.toLatin1().constData());
    QVERIFY(d);
    for (const auto& head : heads)
        QCOMPARE_NE(d->sheet()->caption(head[1]), QString());
    QCOMPARE(previewPages(d), 1);
    for (const auto& head : heads)
        QCOMPARE(d->sheet()->caption(head[1]), QString());
    QVERIFY(d->isVisible());

    d->edit("ProjNo")->setText(QStringLiteral("K-17 / 2"));
    QCOMPARE(previewPages(d), 1);
    QCOMPARE(d->sheet()->caption("ProjNo"), QStringLiteral("K-17 / 2"));
    QCOMPARE(m_printDialogs, 0);
    leaveScreen(d);
}

void DialogTest::printCarriesTheLatestTexts_data() { previewShowsTheTypedHead_data(); }

// A name previewed and then changed prints as changed: once, on one A4
// portrait page in the sheet's own settings, on the printer the dialog chose.
void DialogTest::printCarriesTheLatestTexts()
{
    QFETCH(QString, name);
    ReportDialog* d = openDialog(name.toLatin1().constData());
    QVERIFY(d);
    QTest::keyClicks(d->edit("ProjName"), QStringLiteral("Northbank"));
    QTest::keyClicks(d->edit("Designer"), QStringLiteral("R. Okafor"));
    QCOMPARE(previewPages(d), 1);
    d->edit("ProjName")->setText(QStringLiteral("Southbank"));

    const QString pdfPath = m_dir.filePath(name + QStringLiteral("-printed.pdf"));
    answerPrintDialog(true, pdfPath);
    d->button("PrintButton")->click();
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(d->isVisible());

    const PdfText pdf = readPdf(pdfPath);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(pdf.pages.first().height() > pdf.pages.first().width());
    const ReportSheet& sheet = *d->sheet();
    auto at = [&](const char* label) {
        const QRectF box = sheet.box(label);
        return QPointF(sheet.page().margins.left() + box.left(), sheet.page().margins.top() + box.top());
    };
    QStringList projname;
    for (const PdfWord& w : wordsAt(pdf, at("Projname").x(), at("Projname").y()))
        projname << w.text;
    QCOMPARE(projname, QStringList{QStringLiteral("Southbank")});
    QStringList designer;
    for (const PdfWord& w : wordsAt(pdf, at("Designer").x(), at("Designer").y()))
        designer << w.text;
    QCOMPARE(designer, QStringList{QStringLiteral("R.")});
    for (const PdfWord& w : pdf.words)
        QVERIFY(w.text != QLatin1String("Northbank"));
    QCOMPARE(sheet.caption("ProjNo"), QString());
    leaveScreen(d);
}

// Cancelling the print dialog prints nothing and leaves the dialog open; the
// head fields were copied all the same.
void DialogTest::cancelledPrintPrintsNothing()
{
    ReportDialog* d = openDialog("D_Rep1Form");
    QVERIFY(d);
    const QString pdfPath = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    answerPrintDialog(false, pdfPath);
    QTest::keyClicks(d->edit("ProjName"), QStringLiteral("Weir Road"));
    d->button("PrintButton")->click();
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(!QFile::exists(pdfPath));
    QVERIFY(d->isVisible());
    QCOMPARE(D_Rep2Form()->caption("Projname"), QStringLiteral("Weir Road"));
    leaveScreen(d);
}

void DialogTest::backAndANewDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("endScreen");
    QTest::addRow("analysis") << "A_Rep1Form" << "A_EndForm";
    QTest::addRow("design") << "D_Rep1Form" << "D_EndForm";
}

// Back leaves the dialog for the start screen while the program has no end
// screens, and for a new end screen of its kind once it has; a dialog opened
// again starts with empty edits, while the sheet keeps the texts last copied.
void DialogTest::backAndANewDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, endScreen);
    const QByteArray dialogName = name.toLatin1();
    const QByteArray endName = endScreen.toLatin1();
    QVERIFY(!hasScreen(endName.constData()));

    QWidget start;
    start.setObjectName(QStringLiteral("StartForm"));
    setStartForm(&start);
    ReportDialog* d = openDialog(dialogName.constData());
    QVERIFY(d);
    QTest::keyClicks(d->edit("ProjName"), QStringLiteral("Riverside"));
    QTest::keyClicks(d->edit("ProjNo"), QStringLiteral("88"));
    d->button("PrintButton")->click();
    QPointer<ReportDialog> left = d;
    d->button("BackButton")->click();
    QVERIFY(start.isVisible());
    QVERIFY(!d->isVisible());
    QCOMPARE(screen(dialogName.constData()), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(left.isNull());
    start.hide();
    setStartForm(nullptr);

    // The end screens of the wizard stand in as plain named windows.
    if (name.startsWith(QLatin1Char('A')))
        registerScreen("A_EndForm", []() -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("A_EndForm"));
            return w;
        });
    else
        registerScreen("D_EndForm", []() -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("D_EndForm"));
            return w;
        });
    d = openDialog(dialogName.constData());
    QVERIFY(d);
    d->button("BackButton")->click();
    QWidget* end = screen(endName.constData());
    QVERIFY(end && end->isVisible());
    QCOMPARE(screen(dialogName.constData()), nullptr);

    d = qobject_cast<ReportDialog*>(transition(end, dialogName.constData()));
    QVERIFY(d);
    for (const auto& head : heads)
        QCOMPARE(d->edit(head[0])->text(), QString());
    QCOMPARE(d->sheet()->caption("Projname"), QStringLiteral("Riverside"));
    QCOMPARE(d->sheet()->caption("ProjNo"), QStringLiteral("88"));
    QCOMPARE(d->sheet()->caption("Designer"), QString());
    leaveScreen(d);
}

void DialogTest::reportIsNamedAfterItsProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    const QString analysis = QStringLiteral("Korvan \u2013 Analysis report");
    const QString design = QStringLiteral("Korvan \u2013 Design report");
    const QString dash = QStringLiteral(" \u2013 ");
    QTest::addRow("analysis") << "A_Rep1Form" << "Northbank" << analysis + dash + "Northbank"
                              << analysis + dash + "Northbank.pdf";
    QTest::addRow("design") << "D_Rep1Form" << "  Weir  Road " << design + dash + "Weir Road"
                            << design + dash + "Weir Road.pdf";
    QTest::addRow("no project name") << "A_Rep1Form" << "" << analysis << analysis + ".pdf";
    QTest::addRow("blank project name") << "D_Rep1Form" << "   " << design << design + ".pdf";
    QTest::addRow("unsafe in file names")
        << "D_Rep1Form" << "Plant 2/B: \"new\" <v1.2>?*|\\" << design + dash + "Plant 2/B: \"new\" <v1.2>?*|\\"
        << design + dash + "Plant 2_B_ _new_ _v1.2_____.pdf";
}

// The print preview, the print job, the PDF's document title and the file
// name the print dialog offers are the report's title, with the project name
// typed in the dialog.
void DialogTest::reportIsNamedAfterItsProject()
{
    QFETCH(QString, name);
    QFETCH(QString, project);
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    ReportDialog* d = openDialog(name.toLatin1().constData());
    QVERIFY(d);
    d->edit("ProjName")->setText(project);

    QString previewTitle;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        previewTitle = preview->windowTitle();
        preview->reject();
    });
    poll.start();
    d->button("PreviewButton")->click();
    QCOMPARE(previewTitle, title);

    // The print dialog offers a PDF file of the title's name in the working
    // folder where that lies within the home folder, else in the home
    // folder; the printer prints under the title.
    ReportSheet::setPrintDialogRunner(nullptr);
    QString offered;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            offered = file->text();
        dialog->reject();
    });
    const QString home = QDir::homePath();
    const QString folder = m_dir.path();
    const QString wasCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    poll.start();
    d->button("PrintButton")->click();
    QDir::setCurrent(wasCurrent);
    const QString inFolder = folder.startsWith(home + QLatin1Char('/')) ? folder : home;
    QCOMPARE(offered, QDir(inFolder).filePath(fileName));

    const QString pdfPath = m_dir.filePath(QStringLiteral("named.pdf"));
    QString docName;
    ReportSheet::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    });
    d->button("PrintButton")->click();
    QCOMPARE(docName, title);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    QString pdfTitle;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            pdfTitle = line.mid(6).trimmed();
    QCOMPARE(pdfTitle, title);
    leaveScreen(d);
}

void DialogTest::pdfFileNameFitsAnyFileSystem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("control characters") << "a\tb\u0007c\u007f" << "a b_c_.pdf";
    QTest::addRow("dots alone") << ".." << "report.pdf";
    QTest::addRow("empty") << "" << "report.pdf";
    // 255 bytes at most, cut between characters: "é" is two bytes, "𝄞" four.
    QTest::addRow("long, two-byte") << QString(200, QChar(0xe9)) << QString(125, QChar(0xe9)) + ".pdf";
    const QString clef = QString::fromUtf8("\xf0\x9d\x84\x9e");
    QTest::addRow("long, four-byte") << "x" + clef.repeated(100) << "x" + clef.repeated(62) + ".pdf";
}

void DialogTest::pdfFileNameFitsAnyFileSystem()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    const QString made = ReportSheet::pdfFileName(title);
    QCOMPARE(made, fileName);
    QVERIFY(made.toUtf8().size() <= 255);
}

// Quit ends the program; Help and F1 on the Help button open topic 370, F1
// in an edit opens nothing.
void DialogTest::quitAndHelp()
{
    ReportDialog* d = openDialog("A_Rep1Form");
    QVERIFY(d);
    QTest::keyClick(d->edit("ProjName"), Qt::Key_F1);
    QCOMPARE(helpTopics(), QList<int>{});
    d->button("HelpButton")->click();
    d->button("HelpButton")->setFocus();
    QTest::keyClick(d->button("HelpButton"), Qt::Key_F1);
    QCOMPARE(helpTopics(), (QList<int>{370, 370}));
    QVERIFY(d->isVisible());

    d->button("QuitButton")->click();
    QCOMPARE(programEnds(), 1);
    QVERIFY(!d->isVisible());
    QCOMPARE(faultMessages(), QStringList{});
}

QTEST_MAIN(DialogTest)
#include "tst_dialogs.moc"
