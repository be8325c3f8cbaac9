#include "Korvan.h"

#include <QApplication>

#include "Analysis.h"
#include "DesAna.h"
#include "Design.h"
#include "Reports.h"
#include "Screens.h"
#include "UiFont.h"
#include "start.h"

namespace korvan {

TStartForm* startProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvan"));
    // The title names the program; it is also the caption of the fault box.
    QCoreApplication::setApplicationName(QStringLiteral("Korvan_10"));
    loadScreenFonts();
    registerShellScreens();
    registerAnalysisScreens();
    registerDesignScreens();
    registerReportScreens();

    auto* start = new TStartForm;
    setStartForm(start);
    start->show();
    start->activateWindow();
    createReportSheets();
    return start;
}

int runKorvan(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TStartForm* start = startProgram();
    // For timing the cold start: end right after the start screen's first
    // frame has been painted.
    if (qEnvironmentVariableIsSet("KORVAN_QUIT_AFTER_SHOW"))
        quitAfterFirstPaint(start);
    const int code = app.exec();
    delete start;
    return code;
}

} // namespace korvan
