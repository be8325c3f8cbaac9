#include "Korvan.h"

#include <QApplication>
#include <QRadioButton>
#include <QCommandLineParser>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "Analysis.h"
#include "CaseFiles.h"
#include "CompareWindow.h"
#include "DesAna.h"
#include "Design.h"
#include "Help.h"
#include "RadioGroup.h"
#include "HelpViewer.h"
#include "Reports.h"
#include "Screens.h"
#include "UiFont.h"
#include "WizardScreen.h"
#include "Version.h"
#include "TitlePictures.h"
#include "WindowIcon.h"
#include "start.h"

namespace korvan {

namespace {

void setNames()
{
    // The settings are kept as Korvan/Korvan_10 (~/.config/Korvan/Korvan_10.conf):
    // the case files' "cases/…" keys, the explorer's "explorer/…" keys.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvan"));
    // The program's file name, as the terminal messages and --version give it.
    QCoreApplication::setApplicationName(QStringLiteral("Korvan_10"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVAN_VERSION));
    // The name the windows' titles and the message boxes give.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvan"));
}

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QString::fromUtf8(
        "Designs new, and analyses existing, packed air saturators for dissolved air flotation.\n"
        "The program is a wizard of screens.  A case file named on the command line (one\n"
        "that Save case\u2026 wrote) is opened as Open case\u2026 opens it: its road is chosen\n"
        "and its screens show its values as they open."));
    parser.addPositionalArgument(QStringLiteral("case"),
                                 QStringLiteral("A case file (CASE.korvan.json) to open."),
                                 QStringLiteral("[CASE.korvan.json]"));
    parser.addHelpOption();
    parser.addVersionOption();
}

// The options the window system takes for itself as the application starts
// (the GUI application, the widgets and the X11 platform), each with whether
// a value follows it; a few also take it after "=".  Each is written with
// one dash or two.
struct WindowSystemOption {
    const char* name;
    bool takesValue;
    bool takesAssigned;
};

constexpr WindowSystemOption windowSystemOptions[] = {
    {"platform", true, false},    {"platformpluginpath", true, false},
    {"platformtheme", true, false}, {"plugin", true, false},
    {"qwindowgeometry", true, false}, {"qwindowicon", true, false},
    {"qwindowtitle", true, false}, {"reverse", false, false},
    {"session", true, false},     {"testability", false, false},
    {"qmljsdebugger", true, true}, {"style", true, true},
    {"stylesheet", true, true},   {"widgetcount", false, false},
    {"qdevel", false, false},     {"qdebug", false, false},
    {"display", true, false},     {"geometry", true, false},
    {"title", true, false},       {"icon", true, false},
    {"name", true, false},        {"visual", true, false},
    {"sync", false, false},       {"nograb", false, false},
    {"dograb", false, false},
};

// The command line as the program sees it once the window system has taken
// its own options.  It is read before any window system is opened, so that
// --help, --version and a wrong option are answered on the terminal also
// where no display is at hand.
QStringList programArguments(int argc, char** argv)
{
    QStringList kept;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const QByteArray option = argument.startsWith("--") ? argument.mid(2)
                                  : argument.startsWith('-') ? argument.mid(1)
                                                             : QByteArray();
        bool taken = false;
        if (i > 0 && !option.isEmpty())
            for (const WindowSystemOption& o : windowSystemOptions) {
                if (option == o.name) {
                    taken = true;
                    if (o.takesValue && i + 1 < argc)
                        ++i;
                    break;
                }
                if (o.takesAssigned && option.startsWith(QByteArray(o.name) + '=')) {
                    taken = true;
                    break;
                }
            }
        if (!taken)
            kept << QString::fromLocal8Bit(argument);
    }
    return kept;
}

void reportHelp(const QWidget* start)
{
    std::printf("first window: %s%s\n", qPrintable(start->objectName()),
                start->isVisible() ? " shown" : " not shown");
    constexpr int informationTopic = 150;
    openHelp(informationTopic);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* viewer = dynamic_cast<HelpViewer*>(w); viewer && viewer->isVisible()) {
            std::printf("help file: %s\nhelp topic: %d\nhelp shows: %s\n", qPrintable(helpFilePath()),
                        viewer->topic(),
                        qPrintable(viewer->shownText().section(QLatin1Char('\n'), 0, 0)));
            return;
        }
    std::printf("help file: %s\nno help viewer\n", qPrintable(helpFilePath()));
}

// What the road choice shows once a case named on the command line was
// opened, and the recent cases kept.
void reportCase()
{
    auto* road = qobject_cast<WizardScreen*>(screen("DesAnaForm"));
    const int item = road ? road->radio("RadioGroup1")->itemIndex() : -1;
    std::printf("road choice: %s\n",
                item < 0 ? "none" : qPrintable(road->radio("RadioGroup1")->item(item)->text()));
    for (const QString& file : recentCases())
        std::printf("recent case: %s\n", qPrintable(file));
    std::fflush(stdout);
}

} // namespace

QImage windowIconImage()
{
    return QImage(reinterpret_cast<const uchar*>(windowicon::pixels), windowicon::width,
                  windowicon::height, windowicon::width * 4, QImage::Format_ARGB32);
}

void openCaseArgument(TStartForm* start, const QString& path)
{
    start->start();
    if (auto* road = dynamic_cast<TDesAnaForm*>(screen("DesAnaForm")))
        road->openCaseFile(path);
}

TStartForm* startProgram()
{
    setNames();
    loadScreenFonts();
    registerShellScreens();
    registerAnalysisScreens();
    registerDesignScreens();
    registerReportScreens();
    registerCompareWindow();
    setTitlePictures(titlepictures::pictures);

    auto* start = new TStartForm;
    setStartForm(start);
    start->show();
    start->activateWindow();
    createReportSheets();
    return start;
}

int runKorvan(int argc, char** argv)
{
    setNames();
    QString caseArgument;
    {
        QCommandLineParser parser;
        describe(parser);
        // An unknown option ends the program with the parser's own message,
        // as does a second argument: the program opens one case file.
        if (!parser.parse(programArguments(argc, argv))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(parser.errorText()));
            return 1;
        }
        if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
            parser.isSet(QStringLiteral("version"))) {
            QCoreApplication app(argc, argv);
            // Prints the help or the version and ends the program.
            parser.process(app);
            return 0;
        }
        if (parser.positionalArguments().size() > 1) {
            const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
            std::fprintf(stderr, "%s: unexpected argument: %s\nTry '%s --help'.\n", name.constData(),
                         qPrintable(parser.positionalArguments()[1]), name.constData());
            return 1;
        }
        caseArgument = parser.positionalArguments().value(0);
    }

    QApplication app(argc, argv);
    setNames();
    app.setQuitOnLastWindowClosed(false);
    // The menu's desktop entry and the task bar's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvan.Korvan"));
    // The task bar's icon, built in as pixels (looking it up in the icon
    // themes would cost more than the start screen's whole first paint, and
    // decoding a PNG half as much again); a window system without task bar
    // or window frames shows none.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(windowIconImage())));
    TStartForm* start = startProgram();
    // A case file to open (a double-click on it in the file manager): the
    // road choice takes it as soon as the program runs.
    const bool reportingCase = qEnvironmentVariable("KORVAN_QUIT_AFTER_SHOW") == QLatin1String("case");
    if (!caseArgument.isEmpty() || reportingCase)
        QTimer::singleShot(0, start, [start, caseArgument, reportingCase] {
            if (!caseArgument.isEmpty())
                openCaseArgument(start, caseArgument);
            if (reportingCase) {
                reportCase();
                QCoreApplication::quit();
            }
        });
    // For timing the cold start: end right after the start screen's first
    // frame has been painted.  For checking an installed program, "help"
    // also opens the help viewer at the information topic and prints which
    // file it read and what it shows; "case" opens the case file named, then
    // prints what the road choice shows and the recent cases.
    if (qEnvironmentVariableIsSet("KORVAN_QUIT_AFTER_SHOW") && !reportingCase) {
        if (qEnvironmentVariable("KORVAN_QUIT_AFTER_SHOW") == QLatin1String("help")) {
            reportHelp(start);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        } else {
            quitAfterFirstPaint(start);
        }
    }
    const int code = app.exec();
    delete start;
    freeScreens();
    return code;
}

} // namespace korvan
