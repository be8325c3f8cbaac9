// The module loader: the explorer and the printing load when first used, from
// the program's own folder alone; a module that is missing or of another
// build is refused with a message, and the program goes on without it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTextStream>
#include <QWidget>
#include <cstring>
#include <link.h>

#include "CheckButton.h"
#include "D_Rep2.h"
#include "ExploreButton.h"
#include "Modules.h"
#include "Reports.h"

using namespace korvan;

namespace {

// Whether a library whose file name holds `part` is loaded in this process.
bool libraryLoaded(const char* part)
{
    struct Search {
        const char* part;
        bool found = false;
    } search{part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->part))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// The installed modules' folder of a program in app/bin/.
QString installed()
{
    return QDir::cleanPath(QStringLiteral("app/bin/" KORVAN_MODULES_FROM_PROGRAM));
}

bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// What a copy of this program says when it opens the explorer, prints a
// report and opens the design check, one line each (run with
// KORVAN_MODULE_CHILD set: childMain).
int childMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    moduleMessage() = [&out](const QString& text) { out << "message: " << text << '\n'; };
    const bool explored = openExplorer(Road::Design);
    out << "explorer: " << (explored ? "open" : "none") << '\n';
    createReportSheets();
    const bool printed = D_Rep2Form()->writePdf(QDir::current().filePath(QStringLiteral("report.pdf")));
    out << "print: " << (printed ? "written" : "none") << '\n';
    // The wizard's own window still opens.
    const bool checked = openDesignCheck(Road::Design);
    out << "check: " << (checked ? "open" : "none") << '\n';
    return 0;
}

} // namespace

class ModuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_box = moduleMessage();
        moduleMessage() = [this](const QString& text) { m_messages << text; };
    }

    // The box that says a module cannot be opened shows the file's name and
    // the loader's reason as they are, not as markup, under the program's
    // name.
    void messageBoxShowsTextAsText()
    {
        const QString text = QStringLiteral("/opt/<b>big</b><img src=\"x.png\">/korvan_print.so cannot be opened");
        QString shown, title;
        Qt::TextFormat format = Qt::RichText;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                title = box->windowTitle();
                format = box->textFormat();
                box->close();
            }
        });
        m_box(text);
        QCOMPARE(shown, text);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(title, QGuiApplication::applicationDisplayName());
    }

    void modulesAreLookedForInTheProgramsFolderAlone()
    {
        const QString program = QCoreApplication::applicationDirPath();
        const QStringList expected{
            QDir::cleanPath(program + QStringLiteral("/" KORVAN_MODULES_FROM_PROGRAM "/korvan_print.so")),
            program + QStringLiteral("/lib/korvan/korvan_print.so")};
        QCOMPARE(moduleFiles("korvan_print"), expected);
        // Whatever the working folder.
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QStringList there = moduleFiles("korvan_print");
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(there, expected);
    }

    // The libraries come with the first use, not at start; the modules found
    // beside the program are taken.
    void modulesLoadWhenFirstUsed()
    {
        QVERIFY(!libraryLoaded("libQt6Charts"));
        QVERIFY(!libraryLoaded("libQt6Svg"));
        QVERIFY(!libraryLoaded("libQt6PrintSupport"));
        QVERIFY(!libraryLoaded("libcsv"));
        auto explorerShown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("ExplorerWindow"))
                    return w;
            return static_cast<QWidget*>(nullptr);
        };
        QVERIFY(!explorerShown());
        QVERIFY(!loadedModule("korvan_explorer"));

        QElapsedTimer timer;
        timer.start();
        ExplorerWindow* explorer = openExplorer(Road::Design);
        qInfo("The explorer opened the first time in %.1f ms, its module loaded", timer.nsecsElapsed() / 1e6);
        QVERIFY(explorer);
        QVERIFY(explorerShown());
        QVERIFY(libraryLoaded("libQt6Charts"));
        QVERIFY(libraryLoaded("libQt6Svg"));
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown = shown || (w->objectName() == QLatin1String("ExplorerWindow") && w->isVisible());
        QVERIFY(shown);

        createReportSheets();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(D_Rep2Form()->writePdf(pdf));
        QVERIFY(isPdf(pdf));
        QVERIFY(libraryLoaded("libQt6PrintSupport"));
        QCOMPARE(m_messages, QStringList());
        // Guarded: a window's own top-level children (its menus) go with it.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }

    // A copy of this program in a folder of its own, with the explorer's
    // module missing, of another build, or planted in the working folder and
    // on the library path: the explorer does not open, the report does not
    // print, each says why, and the design check still opens.
    void refusedModules_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QString() << QString() << QStringLiteral("is in neither");
        QTest::newRow("another build")
            << QStringLiteral(KORVAN_PROBE_OTHER) << installed()
            << QStringLiteral("is of another build of Korvan (Korvan 0.9 modules 0123456789abcdef)");
        QTest::newRow("planted in the working folder")
            << QStringLiteral(KORVAN_PROBE_PLANTED) << QStringLiteral("work") << QStringLiteral("is in neither");
        QTest::newRow("planted on the library path")
            << QStringLiteral(KORVAN_PROBE_PLANTED) << QStringLiteral("path") << QStringLiteral("is in neither");
        QTest::newRow("planted under the working folder")
            << QStringLiteral(KORVAN_PROBE_PLANTED) << QStringLiteral("work/lib/korvan")
            << QStringLiteral("is in neither");
    }

    void refusedModules()
    {
        QFETCH(QString, module);
        QFETCH(QString, place);
        QFETCH(QString, message);
        QTemporaryDir root;
        QDir top(root.path());
        for (const char* folder : {"app/bin", "work/lib/korvan", "path"})
            QVERIFY(top.mkpath(QLatin1String(folder)));
        const QString program = top.filePath(QStringLiteral("app/bin/korvan_module_tests"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        if (!module.isEmpty()) {
            QVERIFY(top.mkpath(place));
            QVERIFY(QFile::copy(module, top.filePath(place + QStringLiteral("/korvan_explorer.so"))));
        }
        const QString mark = top.filePath(QStringLiteral("loaded"));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVAN_MODULE_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("KORVAN_PROBE_MARK"), mark);
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), top.filePath(QStringLiteral("path")) + QLatin1Char(':') +
                                                          top.filePath(QStringLiteral("work")));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(top.filePath(QStringLiteral("work")));
        child.start(program, {});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        QVERIFY2(lines.contains(QStringLiteral("explorer: none")), qPrintable(out));
        QVERIFY2(lines.contains(QStringLiteral("print: none")), qPrintable(out));
        QVERIFY2(lines.contains(QStringLiteral("check: open")), qPrintable(out));
        const QString explorerMessage = QStringLiteral("message: The explorer cannot be opened: ");
        QStringList said;
        for (const QString& line : lines)
            if (line.startsWith(explorerMessage))
                said << line;
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(message), qPrintable(said[0]));
        QVERIFY2(said[0].contains(top.filePath(installed())), qPrintable(said[0]));
        QVERIFY2(lines.filter(QStringLiteral("message: Printing cannot be opened: its module korvan_print.so is "
                                             "in neither")).size() == 1,
                 qPrintable(out));
        if (place != installed())
            QVERIFY2(!QFile::exists(mark), "a module outside the program's folder was loaded");
    }

private:
    QStringList m_messages;
    ModuleMessage m_box;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("KORVAN_MODULE_CHILD"))
        return childMain(argc, argv);
    QApplication app(argc, argv);
    ModuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modules.moc"
