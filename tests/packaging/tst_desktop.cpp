// The program's command line and version: --version, --help and a wrong
// option answer without a window system, and the start screen shows the version that the
// package and the man page carry.
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "Korvan.h"
#include "TestSupport.h"
#include "start.h"

using namespace korvan;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

// Runs the built program with no window system at hand (or the platform
// given).
Run runProgram(const QStringList& args, const QString& platform = {}, bool quitAfterShow = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (quitAfterShow)
        env.insert(QStringLiteral("KORVAN_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORVAN_PROGRAM), args);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpScreens(); }

    void answersOnTheTerminal_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString version = QStringLiteral("Korvan_10 " KORVAN_PROJECT_VERSION "\n");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QStringLiteral("--version");
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringLiteral("Displays help");
    }

    void answersOnTheTerminal()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const Run run = runProgram(args);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(says), qPrintable(run.out + run.err));
    }

    // The program reads no arguments: an unknown option or a stray word ends
    // it with the parser's message, before any window system is opened, so
    // also where there is none.
    void refusesWhatItDoesNotRead_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("says");
        const QString bogus = QStringLiteral("Korvan_10: Unknown option 'bogus'.");
        QTest::newRow("option, no display") << QStringList{QStringLiteral("--bogus")} << QString() << bogus;
        QTest::newRow("option") << QStringList{QStringLiteral("--design")} << QStringLiteral("offscreen")
                                << QStringLiteral("Korvan_10: Unknown option 'design'.");
        QTest::newRow("single dash, no display")
            << QStringList{QStringLiteral("-bogus")} << QString()
            << QStringLiteral("Korvan_10: Unknown options: b, o, g, u, s.");
        // The window system's own options and their values are not the program's.
        QTest::newRow("after the window system's options, no display")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=fusion"),
                           QStringLiteral("--bogus")}
            << QString() << bogus;
        QTest::newRow("file, no display") << QStringList{QStringLiteral("run.kvn")} << QString()
                                          << QStringLiteral("Korvan_10: unexpected argument: run.kvn");
    }

    void refusesWhatItDoesNotRead()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(QString, says);
        const Run run = runProgram(args, platform);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.split(QLatin1Char('\n')).contains(says), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // The window system still takes its own options, with their values.
    void startsWithTheWindowSystemsOptions()
    {
        const Run run = runProgram({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                    QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--reverse"),
                                    QStringLiteral("-qwindowtitle"), QStringLiteral("Korvan")},
                                   {}, true);
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }

    void startScreenShowsTheVersion()
    {
        TStartForm start;
        auto* label = start.findChild<QLabel*>(QStringLiteral("VersionLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Version: " KORVAN_PROJECT_VERSION));
    }

    // The window icon is built in as pixels; they are those of the icon the
    // package installs.
    void windowIconIsThePackagedIcon()
    {
        const QImage packaged(QStringLiteral(KORVAN_PACKAGED_ICON));
        QVERIFY(!packaged.isNull());
        QCOMPARE(windowIconImage(), packaged.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
