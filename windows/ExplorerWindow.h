// The explorer: curves of a run's results over one of its inputs, one curve
// per design case, drawn from copies of the run (the wizard's record is
// never written).  It also runs the temperature envelope of a run, and for a
// measured analysis the site calibration of the Onda model by the measured
// efficiency, which design curves can then be drawn with beside the model's.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "Exploration.h"
#include "ExplorationChart.h"

class QCheckBox;
class QComboBox;
class QGraphicsLineItem;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QChart;
class QValueAxis;

namespace korvan {

class ExplorerChartView;

// The file dialog the explorer asks for a file name (save or open); tests put
// their own in its place.  start is where the dialog opens: the folder last
// chosen and, for a save, the name suggested.  An empty name is a cancel.
using ExplorerFileDialog = std::function<QString(QWidget* parent, const QString& title,
                                                 const QString& filter, bool save,
                                                 const QString& start)>;
ExplorerFileDialog& explorerFileDialog();
// Where the folder of the explorer's last file is kept across starts.
inline constexpr const char* explorerFolderKey = "explorer/lastFolder";
// Where the explorer's unit system is kept: "si" or "us".
inline constexpr const char* explorerUnitsKey = "explorer/units";

class ExplorerWindow : public QWidget {
    Q_OBJECT

public:
    // A window on a copy of the run; source names it (a project, a file).
    explicit ExplorerWindow(const Case& run, const QString& source = {}, QWidget* home = nullptr);
    ~ExplorerWindow() override;

    // Starts again from another run.
    void setRun(const Case& run, const QString& source = {});
    const Case& run() const { return m_model.run(); }
    RunType kind() const { return m_model.kind(); }
    // What the window shows.
    const Exploration& exploration() const { return m_model; }

    // The plant inputs the plant window has taken for the run of that road:
    // a window on the run of that road works its plant figures out again
    // with them and draws them; one on the other road's run does nothing.
    void takePlantInputs(Road road, const std::optional<PlantInputs>& inputs);

    // Add case…: lays the case file's curves over the run's; a refused file
    // or a case of the other road changes nothing, and says why (in a
    // message box; also in why, where given).
    bool addCase(const QString& path, QString* why = nullptr);
    void removeCase(std::size_t index);
    // The units the plot, the read-out and the range are shown in; the
    // range's texts are converted.  Kept in the settings where it is chosen
    // in the window.
    void setUnits(UnitSystem units);
    UnitSystem units() const { return m_model.units(); }

    // The inputs that can be varied, by case-file key, and what can be
    // plotted.
    QStringList inputKeys() const { return m_model.inputKeys(); }
    std::vector<PlotDef> plots() const { return m_model.plots(); }

    // Sweeps the chosen input (key) from..to in steps equal steps (steps + 1
    // points) and draws the chosen result.
    void sweep(const QString& key, double from, double to, int steps, PlotId plot);
    // Runs the temperature envelope: the run over from..to °C, the worst
    // point marked.  Returns it (none when no point ran).
    std::optional<WorstPoint> envelope(double fromC, double toC, int steps, PlotId plot);

    const std::vector<ExplorePoint>& points() const { return m_model.points(); }
    const std::vector<ExplorePoint>& calibratedPoints() const { return m_model.calibratedPoints(); }
    const std::vector<ExplorePoint>& calibratedLowPoints() const { return m_model.calibratedLowPoints(); }
    const std::vector<ExplorePoint>& calibratedHighPoints() const { return m_model.calibratedHighPoints(); }
    const std::vector<ExplorePoint>& publishedPoints() const { return m_model.publishedPoints(); }
    // The notes under the plot.
    QString notes() const { return m_plan.notes; }

    // The points as a table: the command line's sweep.
    QByteArray csv() const { return m_model.csv(); }
    bool writeCsv(const QString& path, QString* error) const;
    bool writePng(const QString& path, QString* error);
    bool writeSvg(const QString& path, QString* error);
    // The plot across one A4 page.
    void printTo(QPrinter& printer);
    // The picture the exports keep, at a device pixel ratio: the title over
    // the plot, the key to its shading, the date and the program's version
    // under it.  Ctrl+C copies it.
    QImage picture(qreal pixelRatio) const;
    void copyPicture() const;
    // The run the picture is of: its project, road, and path or method.
    QString pictureTitle() const { return m_model.title(); }
    // A file name for an export, from the run and the plot (suffix ".png").
    QString suggestedFileName(const QString& suffix) const { return m_model.suggestedFileName(suffix); }

    // The site calibration of a measured analysis by the packing of its
    // saturator (case-file keys of a predicted analysis: flow per saturator,
    // diameter, depth, area, size, critical surface tension).
    std::optional<SiteCalibration> calibrate(const std::vector<CaseEntry>& packing, QString* why);
    // Draws the design curves calibrated beside the model's (none to clear).
    void setCalibration(std::optional<SiteCalibration> calibration);
    const std::optional<SiteCalibration>& calibration() const { return m_model.calibration(); }

    // Fills the packing of the calibration from a predicted analysis.
    void fillFromCase(const Case& predicted);
    // The packing as typed into the calibration's edits.
    std::vector<CaseEntry> packingEntries() const;

    ExplorerChartView* chartView() const { return m_view; }
    // What the read-out shows: every curve's value at the point nearest the
    // pointer or the keyboard's cursor, and the checks the point leaves.
    QString readoutText() const;
    // The point the read-out cursor is on, if any; moves it by steps points
    // (the arrow keys on the plot), and reads it out.
    std::optional<std::size_t> cursorPoint() const { return m_cursor; }
    void moveCursor(int steps);
    // The plot zoomed in (a rubber band dragged on it) goes back to the
    // whole sweep.
    bool zoomed() const;
    void resetZoom();
    // What Help and F1 do.
    void setHelp(std::function<void()> help) { m_help = std::move(help); }

private:
    void buildControls();
    void fillChoices();
    // The chart and its axes, made once.
    void makeChart();
    // The chart, the notes, the calibration's label and the read-out made to
    // show the exploration.
    void redraw();
    // The chart's axes and series made to match the plan: series of the same
    // kinds in the same order are told their new points, anything else is
    // made again.
    void syncChart();
    void plotClicked();
    void envelopeClicked();
    // Asks for a file name and writes it; says why where it cannot.
    void exportAs(const QString& title, const QString& filter, const QString& suffix,
                  const std::function<bool(const QString& path, QString* error)>& write);
    void exportCsvClicked();
    void exportPngClicked();
    void exportSvgClicked();
    void printClicked();
    void calibrateClicked();
    void fillFromCaseClicked();
    void saveCalibrationClicked();
    void loadCalibrationClicked();
    void addCaseClicked();
    // The list of other cases made to match the exploration's.
    void fillOverlays();
    // The controls set to a sweep, the read-out's cursor off.
    void showSweep(const QString& key, double from, double to, int steps, PlotId plot);
    // The run's own value of an input, from which a range starts.
    void startRange(const QString& key);
    void readout(double x);
    void showReadout(std::size_t point, bool announce);
    void placeCursorLine();
    // What the plot shows, for a screen reader: its name and description.
    void describeChart();
    // Paints the picture into a rectangle of logical pixels.  A chart of
    // another size than the window's is drawn at that size.
    void paintPicture(QPainter& painter, const QRectF& area) const;
    QSizeF pictureSize() const;
    // Asks for a file to open or save, in the folder last chosen, and keeps
    // the folder of the answer.
    QString askFile(const QString& title, const QString& filter, bool save, const QString& name = {});
    QString askSaveName(const QString& title, const QString& filter, const QString& suffix);
    Exploration m_model;
    // What the chart draws now.
    ChartPlan m_plan;
    std::function<void()> m_help;

    QComboBox* m_varyInput = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QSpinBox* m_steps = nullptr;
    QComboBox* m_plotChoice = nullptr;
    QComboBox* m_modelChoice = nullptr;
    QComboBox* m_unitsChoice = nullptr;
    QListWidget* m_overlayList = nullptr;
    QPushButton* m_removeCase = nullptr;
    QLabel* m_envelopeFromLabel = nullptr;
    QLabel* m_envelopeToLabel = nullptr;
    QLineEdit* m_envelopeFrom = nullptr;
    QLineEdit* m_envelopeTo = nullptr;
    QGroupBox* m_calibrationBox = nullptr;
    std::vector<QLineEdit*> m_packingEdits;
    QLabel* m_calibrationLabel = nullptr;
    QCheckBox* m_drawCalibrated = nullptr;
    QLabel* m_readout = nullptr;
    QLabel* m_notes = nullptr;
    QScrollArea* m_panel = nullptr;
    QPushButton* m_resetZoom = nullptr;
    ExplorerChartView* m_view = nullptr;
    // The read-out's cursor: a point of the sweep, and its line on the plot.
    std::optional<std::size_t> m_cursor;
    QGraphicsLineItem* m_cursorLine = nullptr;
    // The axes' ranges over the whole sweep, which a zoom leaves.
    QPointF m_fullX, m_fullY;
    // One chart and its axes for every redraw: a chart set anew lays the
    // whole view out again.
    QChart* m_chart = nullptr;
    QValueAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
};

} // namespace korvan
