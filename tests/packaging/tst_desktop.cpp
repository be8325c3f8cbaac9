// The program's command line and version: --version, --help and a wrong
// option answer without a window system, and the start screen shows the version that the
// package and the man page carry; a case file named on the command line opens,
// and the case files opened are remembered from one start to the next.
#include <QDomDocument>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "CaseFile.h"
#include "GlobalVar.h"
#include "Korvan.h"
#include "RadioGroup.h"
#include "RoadKit.h"
#include "Screens.h"
#include "TestSupport.h"
#include "WizardScreen.h"
#include "start.h"

using namespace korvan;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

// Runs the built program with no window system at hand (or the platform
// given).
Run runProgram(const QStringList& args, const QString& platform = {}, bool quitAfterShow = false,
               const QString& configHome = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!configHome.isEmpty()) {
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("KORVAN_QUIT_AFTER_SHOW"), QStringLiteral("case"));
    }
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
    void initTestCase() { test::setUpRoads(); }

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
        QTest::newRow("two files, no display")
            << QStringList{QStringLiteral("a.korvan.json"), QStringLiteral("b.korvan.json")} << QString()
            << QStringLiteral("Korvan_10: unexpected argument: b.korvan.json");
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

    // Korvan_10 FILE (a double-click in the file manager) leaves the start
    // screen for the road choice and opens the case there, as Open case…
    // does; a file that is refused says why and leaves the road choice as it
    // was.
    void opensTheCaseNamedOnTheCommandLine()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("north.korvan.json"));
        QCOMPARE(saveCaseFile(templateCase(RunType::analysis(AnalysisMethod::Predicted)), good), QString());
        const QString bad = dir.filePath(QStringLiteral("bad.korvan.json"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"format\": \"korvan-case\"}");
        f.close();

        test::faultMessages().clear();
        auto* start = new TStartForm;
        setStartForm(start);
        start->show();
        openCaseArgument(start, good);
        QVERIFY(!start->isVisible());
        auto* road = qobject_cast<WizardScreen*>(screen("DesAnaForm"));
        QVERIFY(road && road->isVisible());
        QCOMPARE(road->radio("RadioGroup1")->itemIndex(), 1);
        // The record holds the file's values.
        QCOMPARE(globalVar().Psg * 1.0,
                 templateCase(RunType::analysis(AnalysisMethod::Predicted)).find(u"saturator_pressure_kPa")->values[0].number);
        QVERIFY(test::faultMessages().isEmpty());

        test::closeAllScreens();
        start->show();
        openCaseArgument(start, bad);
        road = qobject_cast<WizardScreen*>(screen("DesAnaForm"));
        QVERIFY(road && road->isVisible());
        QCOMPARE(test::faultMessages().size(), 1);
        QVERIFY(test::faultMessages().front().startsWith(bad + QStringLiteral(": ")));
        test::closeAllScreens();
        setStartForm(nullptr);
        delete start;
    }

    // The case files opened are kept in the settings from one start of the
    // program to the next, the latest first; a file that is gone drops out.
    void remembersTheCasesAcrossStarts()
    {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        const QString a = dir.filePath(QStringLiteral("a.korvan.json"));
        const QString b = dir.filePath(QStringLiteral("cases/b.korvan.json"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cases")));
        QCOMPARE(saveCaseFile(templateCase(RunType::design(PathCode::RecZD)), a), QString());
        QCOMPARE(saveCaseFile(templateCase(RunType::analysis(AnalysisMethod::Assumed)), b), QString());
        const auto start = [&](const QStringList& args) {
            const Run run = runProgram(args, QStringLiteral("offscreen"), false, config);
            [&] { QVERIFY2(run.code == 0, qPrintable(run.err)); }();
            return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        QCOMPARE(start({a}), (QStringList{QStringLiteral("road choice: Design of a new saturation system"),
                                          QStringLiteral("recent case: ") + a}));
        QCOMPARE(start({b}), (QStringList{QStringLiteral("road choice: Analysis of an existing saturation system"),
                                          QStringLiteral("recent case: ") + b, QStringLiteral("recent case: ") + a}));
        QCOMPARE(start({}), (QStringList{QStringLiteral("road choice: none"), QStringLiteral("recent case: ") + b,
                                         QStringLiteral("recent case: ") + a}));
        const QSettings kept(config + QStringLiteral("/Korvan/Korvan_10.conf"), QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("cases/lastFolder")).toString(), dir.filePath(QStringLiteral("cases")));
        QVERIFY(QFile::remove(a));
        QCOMPARE(start({}), (QStringList{QStringLiteral("road choice: none"), QStringLiteral("recent case: ") + b}));
    }

    // A double-click on a case file opens it in Korvan: the desktop entry
    // takes the file (%f) and names the case files' MIME type, which the
    // shared-mime-info entry defines for *.korvan.json as a kind of JSON
    // with its own icon; the AppStream data lists the type and both
    // programs.
    void caseFilesOpenFromTheDesktop()
    {
        const QString type = QStringLiteral("application/vnd.korvan.case+json");
        const QString packaging = QStringLiteral(KORVAN_SOURCE_DIR "/packaging/");
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const QStringList entry = read(packaging + QStringLiteral("org.korvan.Korvan.desktop")).split(u'\n');
        QVERIFY(entry.contains(QStringLiteral("Exec=Korvan_10 %f")));
        QVERIFY(entry.contains(QStringLiteral("MimeType=") + type + QLatin1Char(';')));

        const QString mime = packaging + QStringLiteral("org.korvan.Korvan.mime.xml");
        QDomDocument doc;
        QVERIFY(doc.setContent(read(mime)));
        const QDomElement t = doc.documentElement().firstChildElement(QStringLiteral("mime-type"));
        QCOMPARE(t.attribute(QStringLiteral("type")), type);
        QCOMPARE(t.firstChildElement(QStringLiteral("sub-class-of")).attribute(QStringLiteral("type")),
                 QStringLiteral("application/json"));
        QCOMPARE(t.firstChildElement(QStringLiteral("glob")).attribute(QStringLiteral("pattern")),
                 QStringLiteral("*.korvan.json"));
        QCOMPARE(t.firstChildElement(QStringLiteral("comment")).text(), QStringLiteral("Korvan case"));
        const QString icon = t.firstChildElement(QStringLiteral("icon")).attribute(QStringLiteral("name"));
        QVERIFY(QFile::exists(packaging + QStringLiteral("icons/") + icon + QStringLiteral(".svg")));

        QDomDocument info;
        QVERIFY(info.setContent(read(packaging + QStringLiteral("org.korvan.Korvan.metainfo.xml.in"))));
        QStringList provided;
        for (QDomElement e = info.documentElement().firstChildElement(QStringLiteral("provides")).firstChildElement();
             !e.isNull(); e = e.nextSiblingElement())
            provided << e.tagName() + QLatin1Char(' ') + e.text();
        QCOMPARE(provided, (QStringList{QStringLiteral("binary Korvan_10"), QStringLiteral("binary korvan"),
                                        QStringLiteral("mediatype ") + type}));

        // The system's own tool reads the entry as meant.
        if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QSKIP("update-mime-database (shared-mime-info) is not installed");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("packages")));
        QVERIFY(QFile::copy(mime, dir.filePath(QStringLiteral("packages/korvan.xml"))));
        QCOMPARE(QProcess::execute(QStringLiteral("update-mime-database"), {dir.path()}), 0);
        QVERIFY(read(dir.filePath(QStringLiteral("globs2"))).contains(type + QStringLiteral(":*.korvan.json")));
        QVERIFY(read(dir.filePath(QStringLiteral("subclasses"))).contains(type + QStringLiteral(" application/json")));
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
