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

#include "CaseFile.h"
#include "CaseRun.h"
#include "Explore.h"

class QCheckBox;
class QComboBox;
class QGraphicsLineItem;
class QGroupBox;
class QLabel;
class QLineEdit;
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

// One point of a sweep: the value of the varied input, how its run ended and,
// where it ran, each curve's value and whether the design check finds it
// outside a range.
struct ExplorePoint {
    double x = 0;
    CaseStatus status = CaseStatus::Ok;
    QString message;
    std::vector<double> values; // one per curve
    // Where the design check finds the run outside the ground of the model,
    // or outside common practice (the ids of its findings, notes aside,
    // each once with the cases that leave it: "onda_weber (cases 1, 3)").
    bool outsideModel = false, outsidePractice = false;
    QStringList findings;
    bool ran() const { return status == CaseStatus::Ok; }
};

class ExplorerWindow : public QWidget {
    Q_OBJECT

public:
    // A window on a copy of the run; source names it (a project, a file).
    explicit ExplorerWindow(const Case& run, const QString& source = {}, QWidget* home = nullptr);
    ~ExplorerWindow() override;

    // Starts again from another run.
    void setRun(const Case& run, const QString& source = {});
    const Case& run() const { return m_run; }
    RunType kind() const { return m_kind; }

    // The inputs that can be varied, by case-file key, and what can be
    // plotted.
    QStringList inputKeys() const;
    std::vector<PlotDef> plots() const { return plotsFor(m_kind); }

    // Sweeps the chosen input (key) from..to in steps equal steps (steps + 1
    // points) and draws the chosen result.
    void sweep(const QString& key, double from, double to, int steps, PlotId plot);
    // Runs the temperature envelope: the run over from..to °C, the worst
    // point marked.  Returns it (none when no point ran).
    std::optional<WorstPoint> envelope(double fromC, double toC, int steps, PlotId plot);

    const std::vector<ExplorePoint>& points() const { return m_points; }
    const std::vector<ExplorePoint>& calibratedPoints() const { return m_calibrated; }
    // The calibrated curves at the ends of the factor's band (empty where it
    // has none, or none with an upper bound).
    const std::vector<ExplorePoint>& calibratedLowPoints() const { return m_calibratedLow; }
    const std::vector<ExplorePoint>& calibratedHighPoints() const { return m_calibratedHigh; }
    QString notes() const;

    // The points as a table: the columns of the command line's sweep.
    QByteArray csv() const;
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
    QString pictureTitle() const;
    // A file name for an export, from the run and the plot (suffix ".png").
    QString suggestedFileName(const QString& suffix) const;

    // The site calibration of a measured analysis by the packing of its
    // saturator (case-file keys of a predicted analysis: flow per saturator,
    // diameter, depth, area, size, critical surface tension).
    std::optional<SiteCalibration> calibrate(const std::vector<CaseEntry>& packing, QString* why);
    // Draws the design curves calibrated beside the model's (none to clear).
    void setCalibration(std::optional<SiteCalibration> calibration);
    const std::optional<SiteCalibration>& calibration() const { return m_calibration; }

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
    void redraw();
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
    // factor, where given, in place of the calibration's (its band's ends).
    std::vector<ExplorePoint> runPoints(const std::vector<double>& xs, bool calibrated,
                                        double factor = 0) const;
    // The calibrated curves and their band over the points' inputs (none
    // without a calibration that draws).
    void runCalibrated(const std::vector<double>& xs);
    QString calibrationText() const;
    // One point; its whole result where asked for.
    // `work`, where given, is the run's case to sweep, kept from point to
    // point (only the swept input changes); else the point copies the run.
    // factor, where given, in place of the calibration's.
    ExplorePoint runPoint(double x, bool calibrated, CaseResult* result = nullptr,
                          Case* work = nullptr, double factor = 0) const;
    const PlotDef* currentPlot() const;
    double baseValue(const QString& key) const;
    // The worst point of a result over the last sweep's runs.
    std::optional<WorstPoint> worstOf(const PlotDef& plot) const;
    // Whether the run's efficiency or depth comes from the Onda model (and
    // so can be drawn calibrated).
    bool depthOrEfficiencyModel() const;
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
    Case m_run;
    QString m_source;
    RunType m_kind;
    CaseResult m_base;
    QString m_key;
    PlotId m_plot = PlotId::Efficiency;
    std::vector<ExplorePoint> m_points, m_calibrated;
    std::vector<ExplorePoint> m_calibratedLow, m_calibratedHigh;
    std::vector<CaseResult> m_results; // of m_points, for the table
    std::optional<WorstPoint> m_worst;
    // The envelope's worst of the bed and of the air.
    std::vector<std::pair<PlotDef, WorstPoint>> m_envelopeWorst;
    std::optional<SiteCalibration> m_calibration;
    QString m_note;
    std::function<void()> m_help;

    QComboBox* m_varyInput = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QSpinBox* m_steps = nullptr;
    QComboBox* m_plotChoice = nullptr;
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
