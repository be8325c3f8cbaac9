#include "Korvan.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "Analysis.h"
#include "DesAna.h"
#include "Design.h"
#include "Help.h"
#include "HelpViewer.h"
#include "Reports.h"
#include "Screens.h"
#include "UiFont.h"
#include "Version.h"
#include "TitlePictures.h"
#include "WindowIcon.h"
#include "start.h"

namespace korvan {

namespace {

void setNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvan"));
    // The title names the program; it is also the caption of the fault box.
    QCoreApplication::setApplicationName(QStringLiteral("Korvan_10"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVAN_VERSION));
}

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Designs new, and analyses existing, packed air saturators for dissolved air flotation.\n"
        "The program is a wizard of screens; it reads no file and takes no arguments."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version answer on the terminal, also where no display is at
// hand, so they are read before any window system is opened.
bool asksForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-help", "--help-all", "-?", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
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

} // namespace

QImage windowIconImage()
{
    return QImage(reinterpret_cast<const uchar*>(windowicon::pixels), windowicon::width,
                  windowicon::height, windowicon::width * 4, QImage::Format_ARGB32);
}

TStartForm* startProgram()
{
    setNames();
    loadScreenFonts();
    registerShellScreens();
    registerAnalysisScreens();
    registerDesignScreens();
    registerReportScreens();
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
    if (asksForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        setNames();
        QCommandLineParser parser;
        describe(parser);
        // Prints the help or the version and ends the program.
        parser.process(app);
        return 0;
    }

    QApplication app(argc, argv);
    setNames();
    {
        // The window system has taken its own options (-platform, -style...);
        // an unknown option ends the program with a message, as does an
        // argument, since the program reads none.
        QCommandLineParser parser;
        describe(parser);
        parser.process(app);
        if (!parser.positionalArguments().isEmpty()) {
            std::fprintf(stderr, "Korvan_10: unexpected argument: %s\nTry 'Korvan_10 --help'.\n",
                         qPrintable(parser.positionalArguments().front()));
            return 1;
        }
    }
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
    // For timing the cold start: end right after the start screen's first
    // frame has been painted.  For checking an installed program, "help"
    // also opens the help viewer at the information topic and prints which
    // file it read and what it shows.
    if (qEnvironmentVariableIsSet("KORVAN_QUIT_AFTER_SHOW")) {
        if (qEnvironmentVariable("KORVAN_QUIT_AFTER_SHOW") == QLatin1String("help")) {
            reportHelp(start);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        } else {
            quitAfterFirstPaint(start);
        }
    }
    const int code = app.exec();
    delete start;
    return code;
}

} // namespace korvan
