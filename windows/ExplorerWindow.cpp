#include "ExplorerWindow.h"

#include <QAccessible>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLineItem>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "ExplorerChartView.h"
#include "SaveFile.h"
#include "Sweep.h"

namespace korvan {

namespace {

// A warning whose text is shown as it is: it may quote a file's name, key
// or value, which is no markup.
void warn(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The case colours: navy, maroon, dark green, as the screens' own.
const QColor curveColours[3] = {QColor(0, 0, 128), QColor(128, 0, 0), QColor(0, 100, 0)};
// The shading's colours, as drawn and as keyed under the picture.
const QColor practiceShade(255, 200, 0, 60);
const QColor modelShade(230, 60, 40, 55);

QString number(double v, int decimals = 3) { return QString::number(v, 'f', decimals); }

// Plain numbers as the engineer types them: "." always, nothing else.
bool readNumber(const QLineEdit* edit, double* v)
{
    bool ok = false;
    *v = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    return ok && std::isfinite(*v);
}

QString curveName(const PlotDef& plot, int curve, Road road)
{
    if (plot.curves() == 1)
        return road == Road::Analysis ? QObject::tr("The saturator") : QObject::tr("All cases");
    return QObject::tr("Case %1").arg(curve + 1);
}

// The inputs whose keys a calibration needs: the packing of the measured
// saturator, as a predicted analysis takes it.
const char* const packingKeys[] = {"flow_per_saturator_m3_h", "saturator_diameter_m",
                                   "packing_depth_mm",        "specific_area_m2_m3",
                                   "nominal_packing_size_mm", "critical_surface_tension_kg_s2"};

const QuantityDef* quantityOfKey(const QString& key, Road road)
{
    return quantityByKey(key.toStdString(), road);
}

QString keyTitle(const QString& key, Road road)
{
    const QuantityDef* q = quantityOfKey(key, road);
    const QString title = QString::fromLatin1(q ? q->title : "");
    const QString unit = QString::fromLatin1(q ? q->unit : "");
    if (title.isEmpty())
        return key;
    return unit.isEmpty() ? title : QStringLiteral("%1 [%2]").arg(title, unit);
}

} // namespace

ExplorerWindow::ExplorerWindow(const Case& run, const QString& source, QWidget* home)
    : QWidget(home, Qt::Window)
{
    setObjectName(QStringLiteral("ExplorerWindow"));
    setWindowTitle(tr("Explore"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    setRun(run, source);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto* closeW = new QShortcut(QKeySequence::Close, this);
    connect(closeW, &QShortcut::activated, this, &QWidget::close);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (m_help)
            m_help();
    });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &ExplorerWindow::copyPicture);
    // Room for the plot, within the screen it opens on (a panel, the title
    // bar and the frame take some of it).
    const QScreen* screen = home ? home->screen() : QGuiApplication::primaryScreen();
    QSize size(1100, 700);
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 64));
    resize(size.expandedTo(minimumSizeHint()));
}

ExplorerWindow::~ExplorerWindow() = default;

void ExplorerWindow::buildControls()
{
    auto* controls = new QFormLayout;
    m_varyInput = new QComboBox;
    m_varyInput->setObjectName(QStringLiteral("VaryInput"));
    m_from = new QLineEdit;
    m_from->setObjectName(QStringLiteral("FromIn"));
    m_to = new QLineEdit;
    m_to->setObjectName(QStringLiteral("ToIn"));
    m_steps = new QSpinBox;
    m_steps->setObjectName(QStringLiteral("StepsIn"));
    m_steps->setRange(1, 10000);
    m_steps->setValue(50);
    m_plotChoice = new QComboBox;
    m_plotChoice->setObjectName(QStringLiteral("PlotChoice"));
    // The choices' widths stay as they are whatever run's names they list.
    for (QComboBox* box : {m_varyInput, m_plotChoice}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(28);
    }
    auto* vary = new QLabel(tr("&Vary:"));
    vary->setBuddy(m_varyInput);
    controls->addRow(vary, m_varyInput);
    controls->addRow(tr("From:"), m_from);
    controls->addRow(tr("To:"), m_to);
    controls->addRow(tr("Steps:"), m_steps);
    auto* show = new QLabel(tr("Sho&w:"));
    show->setBuddy(m_plotChoice);
    controls->addRow(show, m_plotChoice);
    auto* plot = new QPushButton(tr("&Plot"));
    plot->setObjectName(QStringLiteral("PlotButton"));
    connect(plot, &QPushButton::clicked, this, &ExplorerWindow::plotClicked);
    controls->addRow(plot);
    connect(m_varyInput, &QComboBox::currentIndexChanged, this, [this] {
        const QString key = m_varyInput->currentData().toString();
        const double v = baseValue(key);
        // A range around the run's own value to start from.
        const double lo = v > 0 ? v * 0.5 : 0, hi = v > 0 ? v * 1.5 : 1;
        m_from->setText(QString::number(lo, 'g', 6));
        m_to->setText(QString::number(hi, 'g', 6));
    });

    auto* envelopeBox = new QGroupBox(tr("Temperature envelope"));
    auto* envelopeForm = new QFormLayout(envelopeBox);
    m_envelopeFrom = new QLineEdit(QStringLiteral("5"));
    m_envelopeFrom->setObjectName(QStringLiteral("EnvelopeFromIn"));
    m_envelopeTo = new QLineEdit(QStringLiteral("30"));
    m_envelopeTo->setObjectName(QStringLiteral("EnvelopeToIn"));
    envelopeForm->addRow(tr("From [oC]:"), m_envelopeFrom);
    envelopeForm->addRow(tr("To [oC]:"), m_envelopeTo);
    auto* envelope = new QPushButton(tr("Run the &envelope"));
    envelope->setObjectName(QStringLiteral("EnvelopeButton"));
    connect(envelope, &QPushButton::clicked, this, &ExplorerWindow::envelopeClicked);
    envelopeForm->addRow(envelope);

    auto* exportBox = new QGroupBox(tr("Keep the plot"));
    auto* exportGrid = new QGridLayout(exportBox);
    auto addButton = [this, exportGrid](const char* name, const QString& text, int row, int col,
                                        void (ExplorerWindow::*slot)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        exportGrid->addWidget(b, row, col);
    };
    addButton("ExportCsvButton", tr("&CSV…"), 0, 0, &ExplorerWindow::exportCsvClicked);
    addButton("ExportPngButton", tr("P&NG…"), 0, 1, &ExplorerWindow::exportPngClicked);
    addButton("ExportSvgButton", tr("&SVG…"), 1, 0, &ExplorerWindow::exportSvgClicked);
    addButton("PrintButton", tr("P&rint…"), 1, 1, &ExplorerWindow::printClicked);

    m_calibrationBox = new QGroupBox(tr("Site calibration"));
    m_calibrationBox->setObjectName(QStringLiteral("CalibrationBox"));
    auto* calibrationLayout = new QVBoxLayout(m_calibrationBox);
    m_calibrationLabel = new QLabel;
    m_calibrationLabel->setObjectName(QStringLiteral("CalibrationLabel"));
    m_calibrationLabel->setWordWrap(true);
    m_calibrationLabel->setTextFormat(Qt::PlainText);
    m_drawCalibrated = new QCheckBox(tr("Draw calibrated c&urves"));
    m_drawCalibrated->setObjectName(QStringLiteral("CalibratedCheck"));
    connect(m_drawCalibrated, &QCheckBox::toggled, this, [this] { redraw(); });
    auto* packingForm = new QFormLayout;
    for (const char* key : packingKeys) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("Calibration_%1").arg(QString::fromLatin1(key)));
        packingForm->addRow(keyTitle(QString::fromLatin1(key), Road::Analysis) + u':', edit);
        m_packingEdits.push_back(edit);
    }
    calibrationLayout->addLayout(packingForm);
    auto* calibrationButtons = new QGridLayout;
    auto addCal = [this, calibrationButtons](const char* name, const QString& text, int row,
                                             int col, void (ExplorerWindow::*slot)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        calibrationButtons->addWidget(b, row, col);
        return b;
    };
    addCal("FillFromCaseButton", tr("&Fill from case…"), 0, 0, &ExplorerWindow::fillFromCaseClicked);
    addCal("CalibrateButton", tr("Ca&librate"), 0, 1, &ExplorerWindow::calibrateClicked);
    addCal("SaveCalibrationButton", tr("S&ave calibration…"), 1, 0,
           &ExplorerWindow::saveCalibrationClicked);
    addCal("LoadCalibrationButton", tr("L&oad calibration…"), 1, 1,
           &ExplorerWindow::loadCalibrationClicked);
    calibrationLayout->addLayout(calibrationButtons);
    calibrationLayout->addWidget(m_calibrationLabel);
    calibrationLayout->addWidget(m_drawCalibrated);

    auto* help = new QPushButton(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpButton"));
    connect(help, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
    m_resetZoom = new QPushButton(tr("Reset &zoom"));
    m_resetZoom->setObjectName(QStringLiteral("ResetZoomButton"));
    m_resetZoom->setEnabled(false);
    connect(m_resetZoom, &QPushButton::clicked, this, &ExplorerWindow::resetZoom);
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_resetZoom);
    buttons->addWidget(close);

    // The controls scroll where the screen is too low for them all; Help
    // and Close stay in sight under them.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ControlsPanel"));
    auto* left = new QVBoxLayout(panel);
    left->setContentsMargins(0, 0, 0, 0);
    left->addLayout(controls);
    left->addWidget(envelopeBox);
    left->addWidget(exportBox);
    left->addWidget(m_calibrationBox);
    left->addStretch();
    m_panel = new QScrollArea;
    m_panel->setObjectName(QStringLiteral("ControlsArea"));
    m_panel->setFrameShape(QFrame::NoFrame);
    m_panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panel->setWidgetResizable(true);
    m_panel->setWidget(panel);
    m_panel->setMinimumWidth(panel->sizeHint().width()
                             + m_panel->verticalScrollBar()->sizeHint().width());
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The focus goes to the controls, which the area scrolls into sight.
    m_panel->setFocusPolicy(Qt::NoFocus);

    m_view = new ExplorerChartView;
    m_view->setObjectName(QStringLiteral("ExplorerChart"));
    // The plot gives way to the controls on a small screen.
    m_view->setMinimumSize(520, 340);
    m_view->onPointer = [this](double x) { readout(x); };
    m_view->onCursorKey = [this](int steps) { moveCursor(steps); };
    // The read-out and the notes wrap, each in room of its own that scrolls
    // where a small window has too little: the window's width never follows
    // their text, nor does the plot jump as they change.
    const int line = fontMetrics().lineSpacing();
    auto wrapped = [line](const char* name, const QString& title, const char* area, int lines) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        label->setAccessibleName(title);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* room = new QScrollArea;
        room->setObjectName(QString::fromLatin1(area));
        room->setFrameShape(QFrame::NoFrame);
        room->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        room->setWidgetResizable(true);
        room->setWidget(label);
        room->setFocusPolicy(Qt::NoFocus);
        room->setFixedHeight(lines * line + 4);
        room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return std::pair{label, room};
    };
    auto [readout, readoutArea] = wrapped("ReadoutLabel", tr("Read-out"), "ReadoutArea", 4);
    auto [notes, notesArea] = wrapped("NotesLabel", tr("Notes"), "NotesArea", 5);
    m_readout = readout;
    m_notes = notes;
    m_notes->setTextFormat(Qt::PlainText);
    auto* right = new QVBoxLayout;
    right->addWidget(m_view, 1);
    right->addWidget(readoutArea);
    right->addWidget(notesArea);

    auto* body = new QHBoxLayout;
    body->addWidget(m_panel);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addLayout(buttons);

    // The Tab key goes through the controls, then the plot, then the row of
    // buttons under both.
    QWidget::setTabOrder(m_drawCalibrated, m_view);
    QWidget::setTabOrder(m_view, help);
    QWidget::setTabOrder(help, m_resetZoom);
    QWidget::setTabOrder(m_resetZoom, close);
}

void ExplorerWindow::setRun(const Case& run, const QString& source)
{
    m_run = run;
    m_source = source;
    m_kind = run;
    m_base = runCase(run);
    m_points.clear();
    m_calibrated.clear();
    m_calibratedLow.clear();
    m_calibratedHigh.clear();
    m_results.clear();
    m_worst.reset();
    m_note.clear();
    // A calibration read with the case is drawn with its design curves.
    m_calibration.reset();
    if (run.calibration)
        m_calibration = SiteCalibration::fromJson(*run.calibration, nullptr);
    fillChoices();
    const bool measured =
        m_kind.road == Road::Analysis && m_kind.method == AnalysisMethod::Measured;
    for (QWidget* w : m_calibrationBox->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.startsWith(QLatin1String("Calibration_")) || n == QLatin1String("FillFromCaseButton")
            || n == QLatin1String("CalibrateButton") || n == QLatin1String("SaveCalibrationButton"))
            w->setEnabled(measured);
    }
    m_drawCalibrated->setEnabled(!measured && depthOrEfficiencyModel());
    redraw();
}

bool ExplorerWindow::depthOrEfficiencyModel() const
{
    return m_kind.road == Road::Design || m_kind.method == AnalysisMethod::Predicted;
}

QStringList ExplorerWindow::inputKeys() const { return caseInputKeys(m_run); }

void ExplorerWindow::fillChoices()
{
    const QSignalBlocker b1(m_varyInput), b2(m_plotChoice);
    m_varyInput->clear();
    for (const QString& key : inputKeys())
        m_varyInput->addItem(keyTitle(key, m_kind.road), key);
    m_plotChoice->clear();
    for (const PlotDef& p : plots())
        m_plotChoice->addItem(QStringLiteral("%1 [%2]").arg(QString::fromLatin1(p.title),
                                                            QString::fromLatin1(p.unit)),
                              int(p.id));
    if (m_varyInput->count() > 0) {
        m_varyInput->setCurrentIndex(0);
        const double v = baseValue(m_varyInput->currentData().toString());
        m_from->setText(QString::number(v > 0 ? v * 0.5 : 0, 'g', 6));
        m_to->setText(QString::number(v > 0 ? v * 1.5 : 1, 'g', 6));
    }
}

double ExplorerWindow::baseValue(const QString& key) const
{
    const CaseEntry* e = m_run.find(key);
    if (!e || e->values.empty())
        return 0;
    bool ok = false;
    const double v = QLocale::c().toDouble(e->values.front().typedText().trimmed(), &ok);
    return ok ? v : 0;
}

const PlotDef* ExplorerWindow::currentPlot() const { return plotById(m_kind, m_plot); }

ExplorePoint ExplorerWindow::runPoint(double x, bool calibrated, CaseResult* result, Case* work,
                                      double factor) const
{
    Case copy;
    if (work)
        work->set(m_key, CaseValue::fromNumber(x));
    else
        copy = sweptCase(m_run, m_key, x);
    Case& c = work ? *work : copy;
    if (!(factor > 0))
        factor = m_calibration ? m_calibration->factor : 1;
    if (calibrated && depthGiven(m_kind)) {
        const QString depthKey = QStringLiteral("packing_depth_mm");
        double z = m_key == depthKey ? x : baseValue(depthKey);
        c.set(depthKey, CaseValue::fromNumber(calibratedDepthInput(z, factor)));
    }
    // No report texts, and the check's ranges alone, named by their ids: a
    // curve runs by the thousand, and needs no more.
    // Into the point's result where it is kept: its lists keep their room
    // from sweep to sweep.
    CaseResult here;
    CaseResult& r = result ? *result : here;
    runCase(c,
            CaseRunParts{.report = false,
                         .findings = true,
                         .check = CheckScope::RangesOnly,
                         .findingTexts = FindingTexts::IdsOnly,
                         .storedFields = false},
            r);
    ExplorePoint p;
    p.x = x;
    p.status = r.status;
    p.message = r.message;
    const PlotDef* plot = currentPlot();
    if (plot && r.ok()) {
        if (calibrated)
            finishCalibratedRun(r.record, m_kind, factor);
        for (int curve = 0; curve < plot->curves(); ++curve)
            p.values.push_back(plot->value(r.record, curve));
        // Each check once, with the cases that leave it.
        QList<QStringList> cases;
        for (const Finding& f : r.findings) {
            if (f.severity == Severity::Note)
                continue;
            (f.severity == Severity::OutsideModel ? p.outsideModel : p.outsidePractice) = true;
            const QString id = QString::fromStdString(f.id);
            qsizetype k = p.findings.indexOf(id);
            if (k < 0) {
                p.findings << id;
                cases << QStringList();
                k = p.findings.size() - 1;
            }
            if (f.caseNumber > 0 && !cases[k].contains(QString::number(f.caseNumber)))
                cases[k] << QString::number(f.caseNumber);
        }
        for (qsizetype k = 0; k < p.findings.size(); ++k)
            if (!cases[k].isEmpty())
                p.findings[k] += (cases[k].size() == 1 ? QStringLiteral(" (case %1)") : QStringLiteral(" (cases %1)"))
                                     .arg(cases[k].join(QStringLiteral(", ")));
    }
    return p;
}

std::vector<ExplorePoint> ExplorerWindow::runPoints(const std::vector<double>& xs,
                                                    bool calibrated, double factor) const
{
    std::vector<ExplorePoint> points;
    points.reserve(xs.size());
    Case work = m_run;
    for (double x : xs)
        points.push_back(
            runPoint(x, calibrated, nullptr, calibrated && depthGiven(m_kind) ? nullptr : &work, factor));
    return points;
}

void ExplorerWindow::sweep(const QString& key, double from, double to, int steps, PlotId plot)
{
    m_key = key;
    m_plot = plot;
    m_worst.reset();
    m_envelopeWorst.clear();
    {
        // The controls show what is drawn.
        const QSignalBlocker block(m_varyInput);
        m_varyInput->setCurrentIndex(m_varyInput->findData(key));
        m_plotChoice->setCurrentIndex(m_plotChoice->findData(int(plot)));
        m_from->setText(QString::number(from, 'g', 10));
        m_to->setText(QString::number(to, 'g', 10));
        m_steps->setValue(steps);
    }
    const std::vector<double> xs = sweepValues(from, to, steps);
    m_cursor.reset();
    m_points.clear();
    m_points.reserve(xs.size());
    // Each point's result is written over the last sweep's.
    m_results.resize(xs.size());
    Case work = m_run;
    for (std::size_t i = 0; i < xs.size(); ++i)
        m_points.push_back(runPoint(xs[i], false, &m_results[i], &work));
    runCalibrated(xs);
    redraw();
}

std::optional<WorstPoint> ExplorerWindow::worstOf(const PlotDef& plot) const
{
    std::vector<std::vector<double>> values(m_results.size());
    std::unique_ptr<bool[]> ran(new bool[m_results.size()]);
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        ran[i] = m_results[i].ok();
        if (ran[i])
            for (int c = 0; c < plot.curves(); ++c)
                values[i].push_back(plot.value(m_results[i].record, c));
    }
    return worstPoint(plot, values, std::span<const bool>(ran.get(), m_results.size()));
}

std::optional<WorstPoint> ExplorerWindow::envelope(double fromC, double toC, int steps, PlotId plot)
{
    m_envelopeFrom->setText(QString::number(fromC, 'g', 10));
    m_envelopeTo->setText(QString::number(toC, 'g', 10));
    sweep(QStringLiteral("temperature_C"), fromC, toC, steps, plot);
    // The worst of the bed (the least efficiency, or the deepest bed) and of
    // the air (the least supplied, or the largest recycle ratio it needs).
    m_envelopeWorst.clear();
    const std::vector<PlotDef> all = plots();
    for (std::size_t k = 0; k < all.size() && k < 2; ++k)
        if (const std::optional<WorstPoint> w = worstOf(all[k]))
            m_envelopeWorst.push_back({all[k], *w});
    const PlotDef* def = currentPlot();
    m_worst = def ? worstOf(*def) : std::nullopt;
    redraw();
    return m_worst;
}

QString ExplorerWindow::notes() const { return m_note; }

namespace {

// What one series of the chart shows; the chart's series are made to match
// a list of these, in order.
struct SeriesPlan {
    enum Kind { Band, Line, Scatter } kind = Line;
    QString name;
    QList<QPointF> points; // a band: its upper edge
    QList<QPointF> lower;  // a band: its lower edge
    QPen pen;              // a line
    QColor colour;         // a band or a scatter
    qreal markerSize = 0;
    QScatterSeries::MarkerShape shape = QScatterSeries::MarkerShapeCircle;
    bool inLegend = true;
};

// The band of the calibrated curves between the ends of the factor's band:
// one light band per curve over each run of points where both ends ran.
void planCalibratedBand(std::vector<SeriesPlan>& plans, const PlotDef& plot,
                        const std::vector<ExplorePoint>& low, const std::vector<ExplorePoint>& high,
                        const QString& name)
{
    for (int curve = 0; curve < plot.curves(); ++curve) {
        const auto k = std::size_t(curve);
        SeriesPlan band;
        band.kind = SeriesPlan::Band;
        band.name = name;
        band.colour = curveColours[curve];
        band.colour.setAlpha(28);
        band.inLegend = false;
        auto flush = [&] {
            if (band.points.size() > 1)
                plans.push_back(band);
            band.points.clear();
            band.lower.clear();
        };
        for (std::size_t i = 0; i < low.size() && i < high.size(); ++i) {
            const bool ran = low[i].ran() && high[i].ran() && k < low[i].values.size()
                             && k < high[i].values.size() && std::isfinite(low[i].values[k])
                             && std::isfinite(high[i].values[k]);
            if (!ran) {
                flush();
                continue;
            }
            band.points.append(QPointF(low[i].x, low[i].values[k]));
            band.lower.append(QPointF(high[i].x, high[i].values[k]));
        }
        flush();
    }
}

SeriesPlan::Kind kindOf(const QAbstractSeries* s)
{
    switch (s->type()) {
    case QAbstractSeries::SeriesTypeArea: return SeriesPlan::Band;
    case QAbstractSeries::SeriesTypeScatter: return SeriesPlan::Scatter;
    default: return SeriesPlan::Line;
    }
}

// The points of a series, where they differ: a series told of new points
// lays itself out again.
void setPoints(QXYSeries* s, const QList<QPointF>& points)
{
    if (s->points() != points)
        s->replace(points);
}

// Sets a series, new or reused, to its plan.
void apply(QAbstractSeries* s, const SeriesPlan& plan)
{
    s->setName(plan.name);
    switch (plan.kind) {
    case SeriesPlan::Band: {
        auto* band = static_cast<QAreaSeries*>(s);
        setPoints(band->upperSeries(), plan.points);
        setPoints(band->lowerSeries(), plan.lower);
        band->setColor(plan.colour);
        band->setBorderColor(Qt::transparent);
        break;
    }
    case SeriesPlan::Line: {
        auto* line = static_cast<QLineSeries*>(s);
        line->setPen(plan.pen);
        setPoints(line, plan.points);
        break;
    }
    case SeriesPlan::Scatter: {
        auto* scatter = static_cast<QScatterSeries*>(s);
        scatter->setMarkerShape(plan.shape);
        scatter->setMarkerSize(plan.markerSize);
        scatter->setColor(plan.colour);
        setPoints(scatter, plan.points);
        break;
    }
    }
}

QAbstractSeries* newSeries(const SeriesPlan& plan)
{
    switch (plan.kind) {
    case SeriesPlan::Band: {
        // The area series does not own its edges: they go with it as its
        // children.
        auto* band = new QAreaSeries;
        band->setUpperSeries(new QLineSeries(band));
        band->setLowerSeries(new QLineSeries(band));
        return band;
    }
    case SeriesPlan::Scatter: return new QScatterSeries;
    case SeriesPlan::Line: break;
    }
    return new QLineSeries;
}

} // namespace

void ExplorerWindow::redraw()
{
    if (!m_chart) {
        m_chart = new QChart;
        m_chart->setObjectName(QStringLiteral("ExplorerPlot"));
        m_chart->legend()->setAlignment(Qt::AlignBottom);
        m_axisX = new QValueAxis;
        m_axisY = new QValueAxis;
        m_chart->addAxis(m_axisX, Qt::AlignBottom);
        m_chart->addAxis(m_axisY, Qt::AlignLeft);
        QChart* old = m_view->chart();
        m_view->setChart(m_chart);
        delete old;
        m_cursorLine = new QGraphicsLineItem(m_chart);
        m_cursorLine->setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        m_cursorLine->setZValue(100);
        m_cursorLine->hide();
        // A zoom moves the axes: Reset zoom goes back to the whole sweep.
        for (QValueAxis* axis : {m_axisX, m_axisY})
            connect(axis, &QValueAxis::rangeChanged, this, [this] {
                m_resetZoom->setEnabled(zoomed());
                placeCursorLine();
            });
        connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeCursorLine(); });
    }
    QChart* chart = m_chart;
    const PlotDef* plot = currentPlot();
    QValueAxis* axisX = m_axisX;
    QValueAxis* axisY = m_axisY;
    axisX->setTitleText(m_key.isEmpty() ? tr("Choose an input to vary")
                                        : keyTitle(m_key, m_kind.road));
    axisY->setTitleText(plot ? QStringLiteral("%1 [%2]").arg(QString::fromLatin1(plot->title),
                                                             QString::fromLatin1(plot->unit))
                             : QString());

    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    bool any = false;
    auto widen = [&](double x, double y) {
        if (!any) {
            xmin = xmax = x;
            ymin = ymax = y;
            any = true;
            return;
        }
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    };
    const bool showCalibrated = m_drawCalibrated->isChecked();
    for (const auto* set : {&m_points, &m_calibrated, &m_calibratedLow, &m_calibratedHigh})
        if (set == &m_points || showCalibrated)
            for (const ExplorePoint& p : *set)
                for (double v : p.values)
                    if (std::isfinite(v))
                        widen(p.x, v);
    if (!m_points.empty()) {
        xmin = std::min(xmin, m_points.front().x);
        xmax = std::max(xmax, m_points.back().x);
    }
    if (ymax - ymin < 1e-12) {
        ymin -= 1;
        ymax += 1;
    } else {
        const double pad = (ymax - ymin) * 0.05;
        ymin -= pad;
        ymax += pad;
    }
    if (xmax - xmin < 1e-12)
        xmax = xmin + 1;
    // The sweep's own ends, which the bands below keep within.
    const double sweepMin = xmin, sweepMax = xmax;
    // Round ticks on both axes; the bands below fill the value axis.  They
    // are worked out on an axis of no chart, from its first count of ticks,
    // and the chart's axes told once: every range a chart's axis is told
    // lays out each curve again.
    for (auto [axis, lo, hi] : {std::tuple{axisX, &xmin, &xmax}, std::tuple{axisY, &ymin, &ymax}}) {
        QValueAxis nice;
        nice.setRange(*lo, *hi);
        nice.applyNiceNumbers();
        *lo = nice.min();
        *hi = nice.max();
        axis->setTickCount(nice.tickCount());
    }
    m_fullX = QPointF(xmin, xmax);
    m_fullY = QPointF(ymin, ymax);
    const bool rangesMove = axisX->min() != xmin || axisX->max() != xmax || axisY->min() != ymin
                            || axisY->max() != ymax;

    std::vector<SeriesPlan> plans;

    // Where a point leaves a range of the design check: bands over the
    // points' spans, stronger where it leaves the model's ground.
    auto shade = [&](bool (*outside)(const ExplorePoint&), const QString& name, const QColor& colour) {
        if (m_points.size() < 2)
            return;
        const double half = std::fabs(m_points[1].x - m_points[0].x) / 2;
        for (std::size_t i = 0; i < m_points.size();) {
            if (!outside(m_points[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < m_points.size() && outside(m_points[j + 1]))
                ++j;
            const double x0 = std::max(sweepMin, m_points[i].x - half);
            const double x1 = std::min(sweepMax, m_points[j].x + half);
            SeriesPlan band;
            band.kind = SeriesPlan::Band;
            band.name = name;
            band.colour = colour;
            band.points = {QPointF(x0, ymax), QPointF(x1, ymax)};
            band.lower = {QPointF(x0, ymin), QPointF(x1, ymin)};
            // Said in words under the plot rather than in the legend.
            band.inLegend = false;
            plans.push_back(std::move(band));
            i = j + 1;
        }
    };
    shade([](const ExplorePoint& p) { return p.ran() && p.outsidePractice && !p.outsideModel; },
          tr("Outside practice"), practiceShade);
    shade([](const ExplorePoint& p) { return p.ran() && p.outsideModel; }, tr("Outside the model"),
          modelShade);

    // The curves: a point that did not run breaks its curve.
    auto drawCurves = [&](const std::vector<ExplorePoint>& points, bool calibrated) {
        if (!plot)
            return;
        for (int curve = 0; curve < plot->curves(); ++curve) {
            QPen pen(curveColours[curve]);
            pen.setWidthF(2);
            if (calibrated)
                pen.setStyle(Qt::DashLine);
            // Each run of points that ran is one series, filled at once: a
            // series told of every point on its own redraws for each.
            bool named = false;
            QList<QPointF> run;
            auto flush = [&] {
                if (run.isEmpty())
                    return;
                SeriesPlan segment;
                segment.pen = pen;
                segment.name = calibrated
                                   ? tr("%1, calibrated").arg(curveName(*plot, curve, m_kind.road))
                                   : curveName(*plot, curve, m_kind.road);
                segment.points = std::move(run);
                // The calibrated curves share one entry of the legend.
                segment.inLegend = !named && !calibrated;
                plans.push_back(std::move(segment));
                named = true;
                run = QList<QPointF>();
            };
            for (const ExplorePoint& p : points) {
                if (!p.ran() || std::size_t(curve) >= p.values.size()
                    || !std::isfinite(p.values[std::size_t(curve)])) {
                    flush();
                    continue;
                }
                run.append(QPointF(p.x, p.values[std::size_t(curve)]));
            }
            flush();
        }
    };
    drawCurves(m_points, false);
    if (m_drawCalibrated->isChecked() && !m_calibrated.empty()) {
        if (plot)
            planCalibratedBand(plans, *plot, m_calibratedLow, m_calibratedHigh,
                               tr("Calibrated, band of the factor"));
        drawCurves(m_calibrated, true);
        // Their entry of the legend: a dashed line, in no case's colour.
        SeriesPlan key;
        key.name = tr("Calibrated");
        key.pen = QPen(QColor(70, 70, 70), 2, Qt::DashLine);
        plans.push_back(std::move(key));
    }

    // The run itself.
    if (plot && m_base.ok() && !m_key.isEmpty()) {
        SeriesPlan here;
        here.kind = SeriesPlan::Scatter;
        here.name = tr("This run");
        here.markerSize = 9;
        here.colour = Qt::black;
        const double x = baseValue(m_key);
        for (int curve = 0; curve < plot->curves(); ++curve)
            here.points.append(QPointF(x, plot->value(m_base.record, curve)));
        plans.push_back(std::move(here));
    }
    if (plot && m_worst && m_worst->point < m_points.size()) {
        SeriesPlan worst;
        worst.kind = SeriesPlan::Scatter;
        worst.name = tr("Worst case");
        worst.shape = QScatterSeries::MarkerShapeRectangle;
        worst.markerSize = 11;
        worst.colour = QColor(200, 0, 0);
        worst.points = {QPointF(m_points[m_worst->point].x, m_worst->value)};
        plans.push_back(std::move(worst));
    }

    // The chart's series as planned: the same kinds in the same order are
    // told their new points, anything else is made again.
    QList<QAbstractSeries*> series = chart->series();
    bool same = series.size() == qsizetype(plans.size());
    for (qsizetype i = 0; same && i < series.size(); ++i)
        same = kindOf(series[i]) == plans[std::size_t(i)].kind;
    // A curve is laid out again for each new range and for its new points:
    // one whose points change is emptied before the ranges move, so that it
    // is laid out once, with its new points.
    if (same && rangesMove)
        for (qsizetype i = 0; i < series.size(); ++i)
            if (plans[std::size_t(i)].kind == SeriesPlan::Line) {
                auto* line = static_cast<QLineSeries*>(series[i]);
                if (line->points() != plans[std::size_t(i)].points)
                    line->clear();
            }
    axisX->setRange(xmin, xmax);
    axisY->setRange(ymin, ymax);
    axisX->setLabelFormat(QStringLiteral("%.4g"));
    axisY->setLabelFormat(QStringLiteral("%.4g"));
    if (!same) {
        chart->removeAllSeries();
        series.clear();
        for (const SeriesPlan& plan : plans) {
            QAbstractSeries* s = newSeries(plan);
            apply(s, plan);
            chart->addSeries(s);
            s->attachAxis(axisX);
            s->attachAxis(axisY);
            series.append(s);
        }
    } else {
        for (qsizetype i = 0; i < series.size(); ++i)
            apply(series[i], plans[std::size_t(i)]);
    }
    // The legend shows each curve as a piece of its line (the calibrated
    // ones dashed), each marked point as its marker.
    for (qsizetype i = 0; i < series.size(); ++i)
        for (QLegendMarker* marker : chart->legend()->markers(series[i])) {
            marker->setVisible(plans[std::size_t(i)].inLegend);
            marker->setShape(QLegend::MarkerShapeFromSeries);
        }
    // Attaching new series ranges the axes to them: set both again.
    axisX->setRange(xmin, xmax);
    axisY->setRange(ymin, ymax);

    // What did not run, and the worst case.
    QStringList lines;
    // The points that did not run, by what stopped them.
    int gaps = 0;
    QStringList reasons;
    QList<QStringList> where;
    for (const ExplorePoint& p : m_points) {
        if (p.ran())
            continue;
        ++gaps;
        const QString reason =
            QStringLiteral("%1: %2").arg(statusName(p.status), p.message.simplified());
        qsizetype k = reasons.indexOf(reason);
        if (k < 0) {
            reasons << reason;
            where << QStringList();
            k = reasons.size() - 1;
        }
        if (where[k].size() < 4)
            where[k] << QString::number(p.x, 'g', 6);
        else if (where[k].size() == 4)
            where[k] << QStringLiteral("…");
    }
    if (gaps > 0) {
        lines << (gaps == 1 ? tr("1 point did not run and is a gap in the curve.")
                            : tr("%1 points did not run and are gaps in the curve.").arg(gaps));
        for (qsizetype k = 0; k < reasons.size(); ++k)
            lines << tr("At %1: %2").arg(where[k].join(QStringLiteral(", ")), reasons[k]);
    }
    QStringList worst;
    for (const auto& [def, w] : m_envelopeWorst)
        if (w.point < m_points.size())
            worst << tr("%1 %2 %3 (%4 at %5 %6)")
                         .arg(QString::fromLatin1(def.title).toLower(), number(w.value, 2),
                              QString::fromLatin1(def.unit), curveName(def, w.curve, m_kind.road),
                              QString::number(m_points[w.point].x, 'g', 6),
                              QString::fromLatin1(quantity(QuantityId::TC).unit));
    if (!worst.isEmpty())
        lines << tr("Worst case over the temperatures: %1. It rests on the model's temperature law "
                    "(the Henry fits, the water properties, Onda's correlations).")
                     .arg(worst.join(QStringLiteral("; ")));
    bool practice = false, model = false;
    for (const ExplorePoint& p : m_points) {
        practice = practice || (p.ran() && p.outsidePractice && !p.outsideModel);
        model = model || (p.ran() && p.outsideModel);
    }
    if (practice || model)
        lines << tr("Shaded: %1. The read-out names the checks a point leaves.")
                     .arg(QStringList{model ? tr("red where the run leaves the ground the model's "
                                                 "correlations were fitted on")
                                            : QString(),
                                      practice ? tr("yellow where it leaves common practice")
                                               : QString()}
                              .filter(QRegularExpression(QStringLiteral(".")))
                              .join(QStringLiteral("; ")));
    if (!m_base.ok())
        lines << tr("The run itself did not run to the end: %1").arg(m_base.message.simplified());
    m_note = lines.join(u'\n');
    m_notes->setText(m_note);

    if (m_calibration)
        m_calibrationLabel->setText(calibrationText());
    else
        m_calibrationLabel->setText(tr("No calibration."));

    // The read-out follows what is drawn now.
    if (m_cursor && *m_cursor < m_points.size())
        showReadout(*m_cursor, false);
    else {
        m_cursor.reset();
        m_readout->clear();
        placeCursorLine();
    }
    describeChart();
}

void ExplorerWindow::readout(double x)
{
    if (!currentPlot() || m_points.empty()) {
        m_readout->clear();
        return;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        if (std::fabs(m_points[i].x - x) < std::fabs(m_points[best].x - x))
            best = i;
    showReadout(best, false);
}

void ExplorerWindow::moveCursor(int steps)
{
    if (!currentPlot() || m_points.empty())
        return;
    const long long last = static_cast<long long>(m_points.size()) - 1;
    const long long from = m_cursor ? static_cast<long long>(*m_cursor) : (steps >= 0 ? -1 : last + 1);
    showReadout(std::size_t(std::clamp(from + steps, 0LL, last)), true);
}

QString ExplorerWindow::readoutText() const { return m_readout->text(); }

void ExplorerWindow::showReadout(std::size_t point, bool announce)
{
    const PlotDef* plot = currentPlot();
    if (!plot || point >= m_points.size())
        return;
    m_cursor = point;
    const ExplorePoint& p = m_points[point];
    const QString unit = QString::fromLatin1(plot->unit);
    auto values = [&](const ExplorePoint& at) {
        QStringList parts;
        for (int c = 0; c < int(at.values.size()); ++c)
            parts << QStringLiteral("%1 %2 %3").arg(curveName(*plot, c, m_kind.road),
                                                    number(at.values[std::size_t(c)], 3), unit);
        return parts.join(QStringLiteral("; "));
    };
    // Every curve's value, then the calibrated curves', then the checks the
    // point leaves: one line each.
    QStringList lines;
    lines << QStringLiteral("%1 = %2: %3")
                 .arg(keyTitle(m_key, m_kind.road), QString::number(p.x, 'g', 6),
                      p.ran() ? values(p) : tr("no result (%1)").arg(statusName(p.status)));
    if (m_drawCalibrated->isChecked() && point < m_calibrated.size() && m_calibrated[point].ran())
        lines << tr("Calibrated: %1").arg(values(m_calibrated[point]));
    if (!p.findings.isEmpty())
        lines << tr("Outside: %1").arg(p.findings.join(QStringLiteral(", ")));
    const QString text = lines.join(u'\n');
    m_readout->setText(text);
    m_readout->setToolTip(text);
    placeCursorLine();
    if (announce) {
        // Read out as a message is: the reader stays on the plot.
        describeChart();
        QAccessibleEvent alert(m_readout, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void ExplorerWindow::placeCursorLine()
{
    if (!m_cursorLine)
        return;
    const QList<QAbstractSeries*> series = m_chart->series();
    if (!m_cursor || *m_cursor >= m_points.size() || series.isEmpty()) {
        m_cursorLine->hide();
        return;
    }
    const QRectF area = m_chart->plotArea();
    const double x = m_chart->mapToPosition(QPointF(m_points[*m_cursor].x, 0), series.front()).x();
    if (x < area.left() - 0.5 || x > area.right() + 0.5) {
        m_cursorLine->hide();
        return;
    }
    m_cursorLine->setLine(x, area.top(), x, area.bottom());
    m_cursorLine->show();
}

void ExplorerWindow::describeChart()
{
    const PlotDef* plot = currentPlot();
    if (!plot || m_points.empty()) {
        m_view->setAccessibleName(tr("Plot"));
        m_view->setAccessibleDescription(tr("Nothing is plotted yet: choose an input to vary and press Plot."));
        return;
    }
    const QString what = QStringLiteral("%1 [%2]").arg(QString::fromLatin1(plot->title),
                                                        QString::fromLatin1(plot->unit));
    const QString over = keyTitle(m_key, m_kind.road);
    m_view->setAccessibleName(tr("Plot of %1 over %2").arg(what, over));
    QStringList curves;
    for (int c = 0; c < plot->curves(); ++c)
        curves << curveName(*plot, c, m_kind.road);
    int ran = 0;
    double lo = 0, hi = 0;
    for (const ExplorePoint& p : m_points)
        for (double v : p.values)
            if (p.ran() && std::isfinite(v)) {
                lo = ran == 0 ? v : std::min(lo, v);
                hi = ran == 0 ? v : std::max(hi, v);
                ++ran;
            }
    QStringList parts;
    parts << tr("%1 from %2 to %3, %4 points; curves: %5.")
                 .arg(over, QString::number(m_points.front().x, 'g', 6),
                      QString::number(m_points.back().x, 'g', 6))
                 .arg(m_points.size())
                 .arg(curves.join(QStringLiteral(", ")));
    if (ran > 0)
        parts << tr("Values from %1 to %2 %3.").arg(number(lo, 3), number(hi, 3), QString::fromLatin1(plot->unit));
    if (const std::optional<WorstPoint> w = m_worst ? m_worst : worstOf(*plot); w && w->point < m_points.size())
        parts << tr("Worst point: %1 %2, %3 at %4.")
                     .arg(number(w->value, 3), QString::fromLatin1(plot->unit),
                          curveName(*plot, w->curve, m_kind.road),
                          QString::number(m_points[w->point].x, 'g', 6));
    if (m_cursor && *m_cursor < m_points.size())
        parts << tr("Cursor: %1").arg(m_readout->text().replace(u'\n', QStringLiteral(". ")));
    m_view->setAccessibleDescription(parts.join(u' '));
}

bool ExplorerWindow::zoomed() const
{
    return m_axisX && (m_axisX->min() != m_fullX.x() || m_axisX->max() != m_fullX.y()
                       || m_axisY->min() != m_fullY.x() || m_axisY->max() != m_fullY.y());
}

void ExplorerWindow::resetZoom()
{
    if (!m_axisX)
        return;
    m_axisX->setRange(m_fullX.x(), m_fullX.y());
    m_axisY->setRange(m_fullY.x(), m_fullY.y());
}

QByteArray ExplorerWindow::csv() const
{
    // The table is the command line's sweep: each point run again in full,
    // the design check's notes among its findings.
    SweepTable table;
    std::string out = table.header(m_run);
    for (const ExplorePoint& p : m_points) {
        const Case c = sweptCase(m_run, m_key, p.x);
        table.appendRow(out, c, runCase(c));
    }
    return QByteArray::fromStdString(out);
}

namespace {

// Saves a file (SaveFile.h); false, with the reason naming the file, where it
// could not be written.
bool saveTo(const QString& path, QString* error,
                    const std::function<bool(QIODevice&)>& write)
{
    const QString why = saveFile(path, write);
    if (error)
        *error = why;
    return why.isEmpty();
}

} // namespace

bool ExplorerWindow::writeCsv(const QString& path, QString* error) const
{
    const QByteArray text = csv();
    return saveTo(path, error, [&](QIODevice& file) { return writeAll(file, text); });
}

QString ExplorerWindow::pictureTitle() const
{
    QString run;
    if (m_kind.road == Road::Design)
        run = tr("design, path %1").arg(pathName(m_kind.path));
    else
        run = tr("%1 analysis").arg(methodName(m_kind.method));
    const QString project = m_run.projectName.trimmed().isEmpty() ? m_source : m_run.projectName.simplified();
    const PlotDef* plot = currentPlot();
    QString title = project.isEmpty() ? run : QStringLiteral("%1 \u2013 %2").arg(project, run);
    if (plot && !m_key.isEmpty())
        title += QStringLiteral(": %1 over %2")
                     .arg(QString::fromLatin1(plot->title).toLower(), keyTitle(m_key, m_kind.road));
    return title;
}

QString ExplorerWindow::suggestedFileName(const QString& suffix) const
{
    QStringList parts;
    const QString project = m_run.projectName.trimmed().isEmpty() ? m_source : m_run.projectName;
    if (!project.trimmed().isEmpty())
        parts << project;
    parts << (m_kind.road == Road::Design ? pathName(m_kind.path)
                                          : methodName(m_kind.method));
    if (const PlotDef* plot = currentPlot(); plot && !m_key.isEmpty())
        parts << QString::fromLatin1(plot->key) << m_key;
    // Letters, digits, "-", "_" and "." only: a name every file system takes.
    QString name = parts.join(u'-');
    name.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
    return name + suffix;
}

namespace {

// A font of a size in logical pixels, which keeps its size in a picture
// of any device (a printer's points are not a screen's).
QFont pixelFont(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QSizeF ExplorerWindow::pictureSize() const
{
    // The plot at the window's size, with room for a title of two lines and
    // a key of two.
    const QFontMetrics fm(pixelFont(font(), 13));
    return QSizeF(m_view->width(), m_view->height() + 7 * fm.lineSpacing());
}

void ExplorerWindow::paintPicture(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const QFont small = pixelFont(font(), 13);
    const QFont bold = pixelFont(font(), 15, true);
    const double line = QFontMetricsF(small).lineSpacing();
    const double pad = line / 2;
    // The title, over the plot (on as many lines as it takes).
    painter.setFont(bold);
    const QString title = pictureTitle();
    QRectF head(area.left() + pad, area.top() + pad, area.width() - 2 * pad, 0);
    head.setHeight(QFontMetricsF(bold).boundingRect(head.adjusted(0, 0, 0, 1e6), Qt::TextWordWrap, title).height());
    painter.drawText(head, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);

    // The key to the shading and the stamp, under it.
    bool practice = false, model = false;
    for (const ExplorePoint& p : m_points) {
        practice = practice || (p.ran() && p.outsidePractice && !p.outsideModel);
        model = model || (p.ran() && p.outsideModel);
    }
    QList<std::pair<QColor, QString>> key;
    if (model)
        key.append({modelShade, tr("Outside the ground the model's correlations were fitted on")});
    if (practice)
        key.append({practiceShade, tr("Outside common practice")});
    const double footHeight = (key.size() + 1) * line + pad;
    const QRectF chart(area.left(), head.bottom() + pad / 2, area.width(),
                       area.bottom() - footHeight - head.bottom() - pad / 2);
    // The plot at the size asked for: its text keeps the window's size, and
    // the chart is laid out again for the room it has, then given back.
    const bool cursorShown = m_cursorLine && m_cursorLine->isVisible();
    if (cursorShown)
        m_cursorLine->hide();
    const QSizeF shown = m_chart->size();
    if (chart.size() != shown)
        m_chart->resize(chart.size());
    m_chart->scene()->render(&painter, chart, QRectF(m_chart->pos(), chart.size()), Qt::IgnoreAspectRatio);
    if (chart.size() != shown)
        m_chart->resize(shown);
    if (cursorShown)
        m_cursorLine->show();

    painter.setFont(small);
    double y = chart.bottom();
    for (const auto& [colour, text] : key) {
        const QRectF swatch(area.left() + pad, y + line * 0.2, line * 1.6, line * 0.6);
        painter.fillRect(swatch, Qt::white);
        painter.fillRect(swatch, colour);
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(swatch.right() + pad, y, area.width() - swatch.right() - 2 * pad, line),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tr("Shaded: %1").arg(text));
        y += line;
    }
    painter.drawText(QRectF(area.left() + pad, y, area.width() - 2 * pad, line),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     tr("%1 \u00b7 Korvan %2")
                         .arg(QDate::currentDate().toString(Qt::ISODate), QStringLiteral(KORVAN_VERSION)));
    painter.restore();
}

QImage ExplorerWindow::picture(qreal pixelRatio) const
{
    const QSizeF size = pictureSize();
    QImage image((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPicture(painter, QRectF(QPointF(0, 0), size));
    return image;
}

void ExplorerWindow::copyPicture() const
{
    QGuiApplication::clipboard()->setImage(picture(devicePixelRatioF()));
}

bool ExplorerWindow::writePng(const QString& path, QString* error)
{
    const QImage image = picture(devicePixelRatioF());
    return saveTo(path, error, [&](QIODevice& file) { return image.save(&file, "PNG"); });
}

bool ExplorerWindow::writeSvg(const QString& path, QString* error)
{
    return saveTo(path, error, [&](QIODevice& file) {
        const QSizeF size = pictureSize();
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        // The drawing's pixels are the window's.
        svg.setResolution(logicalDpiX());
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setTitle(pictureTitle());
        svg.setDescription(tr("Drawn by Korvan %1").arg(QStringLiteral(KORVAN_VERSION)));
        QPainter painter(&svg);
        paintPicture(painter, QRectF(QPointF(0, 0), size));
        return true;
    });
}

void ExplorerWindow::printTo(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(tr("Korvan – Explore"));
    QPainter painter(&printer);
    // The picture across the page's width, 1000 logical pixels wide and as
    // high as the page's shape gives; the notes under it.
    const QRect page = painter.viewport();
    constexpr double width = 1000;
    const double scale = page.width() / width;
    const double height = page.height() / scale;
    const QFont small = pixelFont(font(), 13);
    const double pad = QFontMetricsF(small).lineSpacing() / 2;
    const QRectF notes(pad, 0, width - 2 * pad, 0);
    const double notesHeight =
        m_note.isEmpty() ? 0
                         : QFontMetricsF(small).boundingRect(notes.adjusted(0, 0, 0, 1e6), Qt::TextWordWrap, m_note).height() + pad;
    painter.translate(page.x(), page.y());
    painter.scale(scale, scale);
    paintPicture(painter, QRectF(0, 0, width, height - notesHeight));
    painter.setFont(small);
    painter.drawText(notes.translated(0, height - notesHeight).adjusted(0, 0, 0, notesHeight), Qt::TextWordWrap, m_note);
}

std::optional<SiteCalibration> ExplorerWindow::calibrate(const std::vector<CaseEntry>& packing,
                                                         QString* why)
{
    if (m_kind.road != Road::Analysis || m_kind.method != AnalysisMethod::Measured) {
        if (why)
            *why = tr("Only a measured analysis can calibrate the model.");
        return std::nullopt;
    }
    if (!m_base.ok()) {
        if (why)
            *why = tr("The measured analysis did not run to the end: %1").arg(m_base.message);
        return std::nullopt;
    }
    // The same conditions, predicted from the packing.
    Case predicted;
    static_cast<RunType&>(predicted) = RunType::analysis(AnalysisMethod::Predicted);
    predicted.projectName = m_run.projectName;
    for (const QString& key : caseInputKeys(predicted)) {
        if (const CaseEntry* e = m_run.find(key)) {
            predicted.inputs.push_back(*e);
            continue;
        }
        for (const CaseEntry& e : packing)
            if (e.key == key)
                predicted.inputs.push_back(e);
    }
    const CaseResult r = runCase(predicted);
    if (!r.ok()) {
        if (why)
            *why = tr("The prediction of the measured saturator did not run to the end: %1")
                       .arg(r.message.simplified());
        return std::nullopt;
    }
    // The band from the readings' own uncertainty, else ±2 points.
    const std::optional<EfficiencyBand> readings = readingBand(m_base.record);
    const CalibrationFactor f = calibrationFactor(m_base.record.ns, r.record.ns,
                                                  readings ? *readings : efficiencyPointsBand(m_base.record.ns));
    if (!f.ok) {
        if (why)
            *why = QString::fromStdString(f.message) + u'.';
        return std::nullopt;
    }
    SiteCalibration c;
    c.factor = f.factor;
    c.factorLow = f.low;
    c.factorHigh = f.high;
    c.band = QString::fromStdString(f.basis);
    c.conditions = calibrationConditions(r.record);
    c.measuredEfficiencyPct = m_base.record.ns * 100;
    c.predictedEfficiencyPct = r.record.ns * 100;
    c.date = QDate::currentDate().toString(Qt::ISODate);
    c.source = m_source.isEmpty() ? m_run.projectName : m_source;
    m_calibration = c;
    redraw();
    return c;
}

void ExplorerWindow::setCalibration(std::optional<SiteCalibration> calibration)
{
    m_calibration = std::move(calibration);
    if (!m_key.isEmpty() && !m_points.empty()) {
        std::vector<double> xs;
        for (const ExplorePoint& p : m_points)
            xs.push_back(p.x);
        runCalibrated(xs);
    }
    redraw();
}

void ExplorerWindow::runCalibrated(const std::vector<double>& xs)
{
    m_calibrated.clear();
    m_calibratedLow.clear();
    m_calibratedHigh.clear();
    if (!m_calibration || !depthOrEfficiencyModel())
        return;
    m_calibrated = runPoints(xs, true);
    if (m_calibration->hasBand() && std::isfinite(m_calibration->factorHigh)) {
        m_calibratedLow = runPoints(xs, true, m_calibration->factorLow);
        m_calibratedHigh = runPoints(xs, true, m_calibration->factorHigh);
    }
}

// The factor with its band and where it came from; why the band is wide;
// and whether the run has the packing it was measured on.
QString ExplorerWindow::calibrationText() const
{
    const SiteCalibration& c = *m_calibration;
    QStringList lines;
    lines << tr("Calibration factor %1, measured %2 %, predicted %3 %, made %4 from %5.")
                 .arg(c.factorText(), number(c.measuredEfficiencyPct, 1), number(c.predictedEfficiencyPct, 1),
                      c.date, c.source.isEmpty() ? tr("an unnamed run") : c.source);
    if (!c.warning().isEmpty())
        lines << c.warning() + u'.';
    const bool measuredRun = m_kind.road == Road::Analysis && m_kind.method == AnalysisMethod::Measured;
    if (!measuredRun && m_base.ok() && !c.packingMismatch(m_base.record).isEmpty())
        lines << c.packingMismatch(m_base.record);
    return lines.join(u'\n');
}

void ExplorerWindow::plotClicked()
{
    double from = 0, to = 0;
    if (!readNumber(m_from, &from) || !readNumber(m_to, &to)) {
        warn(this, tr("From and To must be numbers, written with \".\" as the decimal "
                                "point."));
        return;
    }
    sweep(m_varyInput->currentData().toString(), from, to, m_steps->value(),
          static_cast<PlotId>(m_plotChoice->currentData().toInt()));
}

void ExplorerWindow::envelopeClicked()
{
    double from = 0, to = 0;
    if (!readNumber(m_envelopeFrom, &from) || !readNumber(m_envelopeTo, &to)) {
        warn(this, tr("The temperatures must be numbers, written with \".\" as the "
                                "decimal point."));
        return;
    }
    envelope(from, to, m_steps->value(), static_cast<PlotId>(m_plotChoice->currentData().toInt()));
}

QString ExplorerWindow::askFile(const QString& title, const QString& filter, bool save, const QString& name)
{
    QSettings settings;
    const QString folder = settings.value(QLatin1String(explorerFolderKey)).toString();
    QString start = folder;
    if (save)
        start = folder.isEmpty() ? name : QDir(folder).filePath(name);
    const QString path = explorerFileDialog()(this, title, filter, save, start);
    if (!path.isEmpty())
        settings.setValue(QLatin1String(explorerFolderKey), QFileInfo(path).absolutePath());
    return path;
}

QString ExplorerWindow::askSaveName(const QString& title, const QString& filter, const QString& suffix)
{
    QString path = askFile(title, filter, true, suggestedFileName(suffix));
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

void ExplorerWindow::exportAs(const QString& title, const QString& filter, const QString& suffix,
                              const std::function<bool(const QString& path, QString* error)>& write)
{
    const QString path = askSaveName(title, filter, suffix);
    QString error;
    if (!path.isEmpty() && !write(path, &error))
        warn(this, error);
}

void ExplorerWindow::exportCsvClicked()
{
    exportAs(tr("Export the points"), tr("Tables (*.csv)"), QStringLiteral(".csv"),
             [this](const QString& p, QString* e) { return writeCsv(p, e); });
}

void ExplorerWindow::exportPngClicked()
{
    exportAs(tr("Save the plot as a picture"), tr("PNG pictures (*.png)"), QStringLiteral(".png"),
             [this](const QString& p, QString* e) { return writePng(p, e); });
}

void ExplorerWindow::exportSvgClicked()
{
    exportAs(tr("Save the plot as a drawing"), tr("SVG drawings (*.svg)"), QStringLiteral(".svg"),
             [this](const QString& p, QString* e) { return writeSvg(p, e); });
}

void ExplorerWindow::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

std::vector<CaseEntry> ExplorerWindow::packingEntries() const
{
    std::vector<CaseEntry> entries;
    for (std::size_t i = 0; i < m_packingEdits.size(); ++i) {
        const QString text = m_packingEdits[i]->text();
        if (text.trimmed().isEmpty())
            continue;
        entries.push_back({QString::fromLatin1(packingKeys[i]), {CaseValue::fromText(text)}});
    }
    return entries;
}

void ExplorerWindow::calibrateClicked()
{
    QString why;
    if (!calibrate(packingEntries(), &why))
        warn(this, why);
}

void ExplorerWindow::fillFromCase(const Case& predicted)
{
    for (std::size_t i = 0; i < m_packingEdits.size(); ++i)
        if (const CaseEntry* e = predicted.find(QString::fromLatin1(packingKeys[i])))
            if (!e->values.empty())
                m_packingEdits[i]->setText(e->values.front().typedText());
}

void ExplorerWindow::fillFromCaseClicked()
{
    const QString path = askFile(tr("Fill from a predicted analysis"),
                                 tr("Korvan cases (*.korvan.json *.json)"), false);
    if (path.isEmpty())
        return;
    const CaseReading reading = readCaseFile(path);
    if (!reading.ok()) {
        warn(this, reading.message);
        return;
    }
    if (reading.value->road != Road::Analysis || reading.value->method != AnalysisMethod::Predicted) {
        warn(this, tr("%1 is no predicted analysis: its packing cannot be taken.").arg(path));
        return;
    }
    fillFromCase(*reading.value);
}

void ExplorerWindow::saveCalibrationClicked()
{
    if (!m_calibration) {
        warn(this, tr("There is no calibration to save yet: press Calibrate first."));
        return;
    }
    const QString path = askSaveName(tr("Save the measured case with its calibration"),
                                     tr("Korvan cases (*.korvan.json)"), QStringLiteral(".korvan.json"));
    if (path.isEmpty())
        return;
    Case c = m_run;
    c.calibration = m_calibration->toJson();
    const QString error = saveCaseFile(c, path);
    if (!error.isEmpty())
        warn(this, error);
}

void ExplorerWindow::loadCalibrationClicked()
{
    const QString path = askFile(tr("Load a calibration from a case file"),
                                 tr("Korvan cases (*.korvan.json *.json)"), false);
    if (path.isEmpty())
        return;
    const CaseReading reading = readCaseFile(path);
    QString why;
    std::optional<SiteCalibration> c;
    if (!reading.ok())
        why = reading.message;
    else if (!reading.value->calibration)
        why = tr("%1 holds no calibration.").arg(path);
    else if (!(c = SiteCalibration::fromJson(*reading.value->calibration, &why)))
        why = tr("%1: %2.").arg(path, why);
    if (!c) {
        warn(this, why);
        return;
    }
    setCalibration(c);
    m_drawCalibrated->setChecked(true);
    if (m_base.ok() && !c->packingMismatch(m_base.record).isEmpty())
        QMessageBox::information(this, QGuiApplication::applicationDisplayName(), c->packingMismatch(m_base.record));
}

ExplorerFileDialog& explorerFileDialog()
{
    static ExplorerFileDialog dialog = [](QWidget* parent, const QString& title,
                                          const QString& filter, bool save, const QString& start) {
        return save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                    : QFileDialog::getOpenFileName(parent, title, start, filter);
    };
    return dialog;
}

} // namespace korvan

#include "Explorer.h"

namespace korvan {

namespace {
QPointer<ExplorerWindow>& theExplorer()
{
    static QPointer<ExplorerWindow> window;
    return window;
}
} // namespace

ExplorerWindow* openExplorerWindow() { return theExplorer(); }

ExplorerWindow* showExplorer(const Case& run, const QString& source, QWidget* home,
                             const QPalette* palette)
{
    QPointer<ExplorerWindow>& window = theExplorer();
    if (!window)
        window = new ExplorerWindow(run, source, home);
    else
        window->setRun(run, source);
    if (palette)
        window->setPalette(*palette);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace korvan
