// Saves a picture of every screen of the program, filled as a user would
// have filled it, for looking at the layout: korvan_shots DIR.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include "CheckButton.h"
#include "DesAna.h"
#include "DesignCheckWindow.h"
#include "ExplorerWindow.h"
#include "Help.h"
#include "HelpViewer.h"
#include "Korvan.h"
#include "Screens.h"
#include "ShotScenes.h"
#include "start.h"

using namespace korvan;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(dir);
    setEndProgram([] {});
    TStartForm* start = startProgram();
    auto save = [&](QWidget* w, const QString& name) {
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    };
    for (int i = 0; i < start->tabs()->count(); ++i) {
        start->tabs()->setCurrentIndex(i);
        save(start, QStringLiteral("StartForm-%1").arg(start->tabs()->tabText(i)));
    }
    start->tabs()->setCurrentIndex(0);
    start->hide();
    for (const ShotScene& scene : shotScenes()) {
        if (scene.prepare)
            scene.prepare();
        QWidget* w = transition(nullptr, scene.screen);
        if (scene.fill)
            scene.fill(w);
        QCoreApplication::processEvents();
        save(w, QString::fromLatin1(scene.file ? scene.file : scene.screen));
        leaveScreen(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The design check window over a result screen of each road, on the
    // run the pictures of the road's screens show (making the scenes again
    // sets up the analysis; the design road has a record of its own).
    const struct {
        const char* run;
        const char* screen;
        Road road;
        const char* file;
    } checks[] = {{nullptr, "A_AirSup2Form", Road::Analysis, "DesignCheckWindow-Analysis"},
                  {"D_MaxAirSol1Form", "D_AirSup1Form", Road::Design, "DesignCheckWindow-Design"}};
    for (const auto& check : checks) {
        for (const ShotScene& scene : shotScenes())
            if (check.run && qstrcmp(scene.screen, check.run) == 0 && scene.prepare) {
                scene.prepare();
                break;
            }
        QWidget* w = transition(nullptr, check.screen);
        DesignCheckWindow* window = openDesignCheck(check.road);
        QCoreApplication::processEvents();
        save(window, QString::fromLatin1(check.file));
        window->close();
        leaveScreen(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The explorer: a fixed depth design's efficiencies over the year's
    // temperatures with the envelope's worst case, the read-out's cursor on
    // a point that leaves the model's ground; the same at the least size
    // the window takes; and a measured analysis calibrating the model by
    // its saturator, the design with the curves so calibrated, and the
    // design in both property models.  The
    // window as it opens on a 1280 x 720 screen.
    {
        const QSize opening(1100, 656);
        ExplorerWindow design(templateCase(RunType::design(PathCode::RecZL)), QStringLiteral("Template"));
        design.resize(opening);
        design.show();
        design.envelope(5, 35, 30, PlotId::Efficiency);
        design.moveCursor(28);
        QCoreApplication::processEvents();
        save(&design, QStringLiteral("ExplorerWindow"));
        design.resize(design.minimumSizeHint());
        QCoreApplication::processEvents();
        save(&design, QStringLiteral("ExplorerWindow-smallest"));
        ExplorerWindow analysis(templateCase(RunType::analysis(AnalysisMethod::Measured)), QStringLiteral("Template"));
        analysis.resize(opening);
        analysis.show();
        analysis.fillFromCase(templateCase(RunType::analysis(AnalysisMethod::Predicted)));
        analysis.calibrate(analysis.packingEntries(), nullptr);
        analysis.sweep(QStringLiteral("saturator_pressure_kPa"), 300, 700, 40, PlotId::AirSupplied);
        QCoreApplication::processEvents();
        save(&analysis, QStringLiteral("ExplorerWindow-Calibration"));
        // The design again with the curves of that calibration beside the
        // model's.
        ExplorerWindow calibrated(templateCase(RunType::design(PathCode::RecZL)), QStringLiteral("Template"));
        calibrated.resize(opening);
        calibrated.show();
        calibrated.setCalibration(analysis.calibration());
        calibrated.findChild<QCheckBox*>(QStringLiteral("CalibratedCheck"))->setChecked(true);
        calibrated.sweep(QStringLiteral("temperature_C"), 5, 35, 30, PlotId::Efficiency);
        calibrated.moveCursor(15);
        QCoreApplication::processEvents();
        save(&calibrated, QStringLiteral("ExplorerWindow-Calibrated"));
        // The design in both property models: the published curves beside
        // the classic ones, gaps where the published model does not hold.
        ExplorerWindow both(templateCase(RunType::design(PathCode::RecZL)), QStringLiteral("Template"));
        both.resize(opening);
        both.show();
        auto* model = both.findChild<QComboBox*>(QStringLiteral("ModelChoice"));
        model->setCurrentIndex(model->findData(int(ExplorerModel::Both)));
        both.sweep(QStringLiteral("temperature_C"), 0, 35, 35, PlotId::AirSupplied);
        both.moveCursor(20);
        // The controls scrolled down to the choice.
        both.findChild<QScrollArea*>(QStringLiteral("ControlsArea"))->ensureWidgetVisible(model);
        QCoreApplication::processEvents();
        save(&both, QStringLiteral("ExplorerWindow-Published"));
    }
    // The help on opening a case.
    {
        HelpViewer help;
        // The help file of the source tree, where the pictures are made.
        const QString source = QStringLiteral("help/") + QLatin1String(helpFileName);
        help.showTopic(QFileInfo::exists(source) ? source : helpFilePath(), 450);
        help.show();
        QCoreApplication::processEvents();
        save(&help, QStringLiteral("HelpViewer-Opening-a-case"));
        // The two property models, at their table.
        help.showTopic(QFileInfo::exists(source) ? source : helpFilePath(), 460);
        QCoreApplication::processEvents();
        save(&help, QStringLiteral("HelpViewer-Property-models"));
        // Its table ends the topic: the page above the next one.
        auto* browser = help.findChild<QTextBrowser*>();
        QScrollBar* bar = browser->verticalScrollBar();
        browser->scrollToAnchor(QStringLiteral("470"));
        bar->setValue(bar->value() - bar->pageStep());
        QCoreApplication::processEvents();
        save(&help, QStringLiteral("HelpViewer-Property-models-table"));
        // The plant figures, at their relations and at the US customary units.
        help.showTopic(QFileInfo::exists(source) ? source : helpFilePath(), 470);
        QCoreApplication::processEvents();
        save(&help, QStringLiteral("HelpViewer-Plant-figures"));
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        save(&help, QStringLiteral("HelpViewer-Plant-figures-units"));
    }
    // A case file refused on the road choice: the message box, the file's
    // name whole on its line.
    {
        auto* road = dynamic_cast<TDesAnaForm*>(transition(nullptr, "DesAnaForm"));
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                save(box, QStringLiteral("FaultBox-case-file"));
                box->close();
            }
        });
        road->openCaseFile(QStringLiteral("/home/engineer/plant-north/saturator-b/rev-3 final.korvan.json"));
        leaveScreen(road);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete start;
    return 0;
}
