// The printing code is a module of its own: the program starts and shows its
// start screen without Qt's print support, the sheets load it the first time
// a page is produced, and without the module nothing prints and the user is
// told why.  (This program does not link the print support itself.)
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Harness.h"

using namespace korvan;
using namespace korvan::test;

namespace {

bool printSupportMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6PrintSupport");
}

} // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void programStartsWithoutPrintSupport();
    void printSupportComesWithTheFirstPage();
    void withoutTheModuleNothingPrints();

private:
    QTemporaryDir m_dir;
};

void PrintModuleTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpReportTests();
}

void PrintModuleTest::cleanup()
{
    ReportSheet::setPrintModuleName({});
    clearRecords();
}

void PrintModuleTest::programStartsWithoutPrintSupport()
{
    // The program, to the first paint of its start screen, with the dynamic
    // loader telling each library it loads.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVAN_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KORVAN_PROGRAM), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QByteArray loader = program.readAllStandardError();
    QVERIFY2(loader.contains("libQt6Widgets"), "the loader told no libraries");
    QVERIFY2(!loader.contains("libQt6PrintSupport"), "the start loaded the print support");
    QVERIFY(!loader.contains("korvan_print.so"));
}

void PrintModuleTest::printSupportComesWithTheFirstPage()
{
    if (printSupportMapped())
        QSKIP("the print support was loaded before this test");
    // Made and written into, laid out: no printing yet.
    TA_Rep2Form sheet;
    sheet.setCaption("Projname", QStringLiteral("Works"));
    QVERIFY(sheet.box("Projname").width() > 0);
    QVERIFY(!printSupportMapped());

    const QString path = m_dir.filePath(QStringLiteral("first.pdf"));
    QVERIFY(sheet.writePdf(path));
    QVERIFY(printSupportMapped());
    QVERIFY(QFile(path).size() > 0);
}

void PrintModuleTest::withoutTheModuleNothingPrints()
{
    ReportSheet::setPrintModuleName("korvan_print_not_here.so");
    TD_Rep2Form sheet;
    const QString path = m_dir.filePath(QStringLiteral("none.pdf"));
    QVERIFY(!sheet.writePdf(path));
    QVERIFY(!QFile::exists(path));

    // Preview and print say so, and print nothing.
    QWidget screen;
    sheet.preview(&screen);
    QVERIFY(!sheet.printWithDialog(&screen));
    QCOMPARE(faultMessages().size(), 2);
    for (const QString& message : faultMessages()) {
        QVERIFY2(message.startsWith(QLatin1String("The report cannot be printed: the printing module "
                                                  "could not be loaded (")),
                 qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("korvan_print_not_here.so")), qPrintable(message));
    }

    // With the module again, the same sheet prints.
    ReportSheet::setPrintModuleName({});
    QVERIFY(sheet.writePdf(path));
    QVERIFY(QFile(path).size() > 0);
}

QTEST_MAIN(PrintModuleTest)
#include "tst_printmodule.moc"
