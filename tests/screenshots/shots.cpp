// Saves a picture of every screen of the program, filled as a user would
// have filled it, for looking at the layout: korvan_shots DIR.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "CheckButton.h"
#include "CompareWindow.h"
#include "DesAna.h"
#include "DesignCheckWindow.h"
#include "ExplorerWindow.h"
#include "Help.h"
#include "HelpViewer.h"
#include "Korvan.h"
#include "PagePicture.h"
#include "PlantButton.h"
#include "PlantPage.h"
#include "PlantWindow.h"
#include "D_Rep2.h"
#include "Reports.h"
#include "RunPlant.h"
#include "PlantFigures.h"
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
    // The plant window over a result screen of each road, in SI and in US
    // customary units, with the raw water's solids and an electricity price
    // given; a bad input's message; and the page of the design report with
    // the figures.  The unit system chosen before is kept.
    {
        const QVariant keptUnits = QSettings().value(QLatin1String(PlantWindow::unitsKey));
        const struct {
            const char* run;
            const char* screen;
            Road road;
            const char* file;
        } plants[] = {{nullptr, "A_AirSup2Form", Road::Analysis, "PlantWindow-Analysis"},
                      {"D_RecZL1Form", "D_AirSup2Form", Road::Design, "PlantWindow-Design"}};
        for (const auto& plant : plants) {
            for (const ShotScene& scene : shotScenes())
                if (plant.run && qstrcmp(scene.screen, plant.run) == 0 && scene.prepare) {
                    scene.prepare();
                    break;
                }
            PlantInputs inputs;
            inputs.suspendedSolids_mg_L = 250;
            inputs.electricityPricePerKWh = 0.12;
            runPlantInputs(plant.road) = inputs;
            QWidget* w = transition(nullptr, plant.screen);
            PlantWindow* window = openPlantWindow(plant.road);
            for (UnitSystem units : {UnitSystem::SI, UnitSystem::USCustomary}) {
                window->setUnits(units);
                QCoreApplication::processEvents();
                save(window, QString::fromLatin1(plant.file) +
                                 (units == UnitSystem::SI ? QString() : QStringLiteral("-US")));
            }
            window->setUnits(UnitSystem::SI);
            if (plant.road == Road::Analysis) {
                QLineEdit* pump = window->inputEdit(PlantInputId::PumpEfficiency);
                pump->setText(QStringLiteral("0"));
                emit pump->textEdited(pump->text());
                QCoreApplication::processEvents();
                save(window, QStringLiteral("PlantWindow-refused"));
            } else {
                // The page at 100 dots per inch, as the report's pictures are.
                ReportSheet* report = D_Rep2Form();
                report->setCaption("Projname", QStringLiteral("Waterworks North"));
                report->setCaption("ProjNo", QStringLiteral("2026-114"));
                report->setCaption("Designer", QStringLiteral("J. Doe"));
                const PlantPage page(*report, plantTable(globalVar(), plant.road, inputs, UnitSystem::SI), inputs);
                test::pagePicture(page).save(QDir(dir).filePath(QStringLiteral("PlantPage-Design.png")));
                report->resetToStart();
            }
            runPlantInputs(plant.road).reset();
            window->close();
            leaveScreen(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (keptUnits.isValid())
            QSettings().setValue(QLatin1String(PlantWindow::unitsKey), keptUnits);
        else
            QSettings().remove(QLatin1String(PlantWindow::unitsKey));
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
        // The design over its saturator pressure: with another case laid
        // over it (the same design on a bed of 1500 mm, from its case file);
        // showing a plant figure, the bubble volume concentration, with the
        // case's plant inputs (the defaults), and the pump energy, the
        // longest of their names, in US customary units; and in US customary
        // units, the controls scrolled down to their choice.
        QTemporaryDir files;
        Case other = templateCase(RunType::design(PathCode::RecZL));
        other.set(QStringLiteral("packing_depth_mm"), CaseValue::fromNumber(1500));
        const QString otherFile = files.filePath(QStringLiteral("Template-1500mm.korvan.json"));
        saveCaseFile(other, otherFile);
        const struct {
            const char* file;
            PlotId plot;
            std::function<void(ExplorerWindow&)> before;
        } pressures[] = {
            {"ExplorerWindow-Overlay", PlotId::AirSupplied, [&](ExplorerWindow& w) { w.addCase(otherFile); }},
            {"ExplorerWindow-Plant", plantPlotId(PlantFigureId::BubbleVolumePpm), nullptr},
            {"ExplorerWindow-Plant-US", plantPlotId(PlantFigureId::PumpEnergy),
             [](ExplorerWindow& w) { w.setUnits(UnitSystem::USCustomary); }},
            {"ExplorerWindow-US", PlotId::AirSupplied,
             [](ExplorerWindow& w) {
                 w.setUnits(UnitSystem::USCustomary);
                 w.findChild<QScrollArea*>(QStringLiteral("ControlsArea"))
                     ->ensureWidgetVisible(w.findChild<QComboBox*>(QStringLiteral("UnitsChoice")));
             }},
        };
        for (const auto& shot : pressures) {
            ExplorerWindow w(templateCase(RunType::design(PathCode::RecZL)), QStringLiteral("Template"));
            w.resize(opening);
            w.show();
            if (shot.before)
                shot.before(w);
            w.sweep(QStringLiteral("saturator_pressure_kPa"), 300, 700, 40, shot.plot);
            w.moveCursor(20);
            QCoreApplication::processEvents();
            save(&w, QString::fromLatin1(shot.file));
        }
    }
    // The compare window: two designs of one path at two pressures; an
    // analysis beside another at a warmer temperature and a file that was
    // refused; the two designs in US customary units.
    {
        Case low = templateCase(RunType::design(PathCode::RecZL));
        Case high = low;
        high.set(QStringLiteral("saturator_pressure_kPa"), CaseValue::fromNumber(600));
        Case analysis = templateCase(RunType::analysis(AnalysisMethod::Predicted));
        Case warmer = analysis;
        warmer.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(28));
        const struct {
            const char* file;
            std::vector<ComparedCase> runs;
            UnitSystem units;
        } compares[] = {
            {"CompareWindow-Designs",
             {{QStringLiteral("north-500kPa.korvan.json"), low, {}}, {QStringLiteral("north-600kPa.korvan.json"), high, {}}},
             UnitSystem::SI},
            {"CompareWindow-Refused",
             {{QStringLiteral("plant-b.korvan.json"), analysis, {}},
              {QStringLiteral("plant-b-summer.korvan.json"), warmer, {}},
              {QStringLiteral("old.korvan.json"), std::nullopt,
               QStringLiteral("old.korvan.json: format: not a Korvan case file")}},
             UnitSystem::SI},
            {"CompareWindow-US",
             {{QStringLiteral("north-500kPa.korvan.json"), low, {}}, {QStringLiteral("north-600kPa.korvan.json"), high, {}}},
             UnitSystem::USCustomary},
        };
        for (const auto& scene : compares) {
            CompareWindow window;
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            for (const ComparedCase& run : scene.runs)
                window.addRun(run);
            window.setUnits(scene.units);
            window.show();
            QCoreApplication::processEvents();
            // The results, with the best of each row, in the US picture.
            if (scene.units == UnitSystem::USCustomary)
                for (std::size_t r = 0; r < window.comparison().rows.size(); ++r)
                    if (window.comparison().rows[r].key == QLatin1String("results.efficiency_pct"))
                        window.table()->verticalScrollBar()->setValue(int(r));
            QCoreApplication::processEvents();
            save(&window, QString::fromLatin1(scene.file));
        }
        CompareWindow().setUnits(UnitSystem::SI);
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
