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
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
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

#include "ExplorerChartView.h"
#include "NumText.h"
#include "SaveFile.h"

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

QColor colourOf(const ChartColour& c) { return QColor(c.red, c.green, c.blue, c.alpha); }

// Plain numbers as the engineer types them, read as the screens' edits
// read them: "." always, one number and nothing else (no thousands
// separator: "1,000" would be 1 to one engineer and 1000 to another).
bool readEdit(const QLineEdit* edit, double* v)
{
    const std::string text = edit->text().toStdString();
    if (!isWholeNumber(text))
        return false;
    const NumberReading r = readNumber(text);
    *v = r.value;
    return !r.tooLarge && std::isfinite(*v);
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
    connect(m_varyInput, &QComboBox::currentIndexChanged, this,
            [this] { startRange(m_varyInput->currentData().toString()); });

    auto* envelopeBox = new QGroupBox(tr("Temperature envelope"));
    auto* envelopeForm = new QFormLayout(envelopeBox);
    m_envelopeFrom = new QLineEdit(QStringLiteral("5"));
    m_envelopeFrom->setObjectName(QStringLiteral("EnvelopeFromIn"));
    m_envelopeTo = new QLineEdit(QStringLiteral("30"));
    m_envelopeTo->setObjectName(QStringLiteral("EnvelopeToIn"));
    m_envelopeFromLabel = new QLabel;
    m_envelopeToLabel = new QLabel;
    envelopeForm->addRow(m_envelopeFromLabel, m_envelopeFrom);
    envelopeForm->addRow(m_envelopeToLabel, m_envelopeTo);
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

    // Other cases laid over the curves.
    auto* overlayBox = new QGroupBox(tr("Other cases"));
    overlayBox->setObjectName(QStringLiteral("OverlayBox"));
    auto* overlayLayout = new QGridLayout(overlayBox);
    m_overlayList = new QListWidget;
    m_overlayList->setObjectName(QStringLiteral("OverlayList"));
    m_overlayList->setAccessibleName(tr("Other cases"));
    // Three names in sight; more scroll.
    m_overlayList->setFixedHeight(3 * fontMetrics().lineSpacing() + 8);
    auto* addCase = new QPushButton(tr("A&dd case…"));
    addCase->setObjectName(QStringLiteral("AddCaseButton"));
    connect(addCase, &QPushButton::clicked, this, &ExplorerWindow::addCaseClicked);
    m_removeCase = new QPushButton(tr("Remove case"));
    m_removeCase->setObjectName(QStringLiteral("RemoveCaseButton"));
    m_removeCase->setEnabled(false);
    connect(m_removeCase, &QPushButton::clicked, this, [this] {
        if (m_overlayList->currentRow() >= 0)
            removeCase(std::size_t(m_overlayList->currentRow()));
    });
    connect(m_overlayList, &QListWidget::currentRowChanged, this,
            [this](int row) { m_removeCase->setEnabled(row >= 0); });
    auto* removeKey = new QShortcut(QKeySequence::Delete, m_overlayList, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, m_removeCase, &QPushButton::click);
    overlayLayout->addWidget(m_overlayList, 0, 0, 1, 2);
    overlayLayout->addWidget(addCase, 1, 0);
    overlayLayout->addWidget(m_removeCase, 1, 1);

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
        packingForm->addRow(inputTitle(QString::fromLatin1(key), Road::Analysis) + u':', edit);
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

    // The property model the next plot is drawn in.
    auto* modelForm = new QFormLayout;
    m_modelChoice = new QComboBox;
    m_modelChoice->setObjectName(QStringLiteral("ModelChoice"));
    m_modelChoice->addItem(tr("Classic"), int(ExplorerModel::Classic));
    m_modelChoice->addItem(tr("Published (1–30 °C)"), int(ExplorerModel::Published));
    m_modelChoice->addItem(tr("Both, published beside classic"), int(ExplorerModel::Both));
    auto* modelLabel = new QLabel(tr("&Model:"));
    modelLabel->setBuddy(m_modelChoice);
    modelForm->addRow(modelLabel, m_modelChoice);
    connect(m_modelChoice, &QComboBox::currentIndexChanged, this, [this] {
        m_model.setModel(static_cast<ExplorerModel>(m_modelChoice->currentData().toInt()));
    });
    // The units the plot, the read-out and the range are shown in, kept
    // across starts.
    m_unitsChoice = new QComboBox;
    m_unitsChoice->setObjectName(QStringLiteral("UnitsChoice"));
    for (UnitSystem u : {UnitSystem::SI, UnitSystem::USCustomary})
        m_unitsChoice->addItem(tr(unitSystemTitle(u)), QString::fromLatin1(unitSystemKey(u)));
    {
        const QString kept = QSettings().value(QLatin1String(explorerUnitsKey)).toString();
        const int at = m_unitsChoice->findData(kept);
        m_unitsChoice->setCurrentIndex(at < 0 ? 0 : at);
        m_model.setUnits(unitSystemByKey(m_unitsChoice->currentData().toString().toStdString())
                             .value_or(UnitSystem::SI));
    }
    auto* unitsLabel = new QLabel(tr("Uni&ts:"));
    unitsLabel->setBuddy(m_unitsChoice);
    modelForm->addRow(unitsLabel, m_unitsChoice);
    connect(m_unitsChoice, &QComboBox::currentIndexChanged, this, [this] {
        const QString key = m_unitsChoice->currentData().toString();
        QSettings().setValue(QLatin1String(explorerUnitsKey), key);
        setUnits(unitSystemByKey(key.toStdString()).value_or(UnitSystem::SI));
    });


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
    left->addWidget(overlayBox);
    left->addWidget(m_calibrationBox);
    left->addLayout(modelForm);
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
    QWidget::setTabOrder(m_unitsChoice, m_view);
    QWidget::setTabOrder(m_view, help);
    QWidget::setTabOrder(help, m_resetZoom);
    QWidget::setTabOrder(m_resetZoom, close);
}

void ExplorerWindow::setRun(const Case& run, const QString& source)
{
    m_model.setRun(run, source);
    fillChoices();
    if (m_varyInput->count() > 0) {
        const QSignalBlocker block(m_varyInput);
        m_varyInput->setCurrentIndex(0);
        startRange(m_varyInput->currentData().toString());
    }
    {
        const QString temperature = QStringLiteral("temperature_C");
        m_envelopeFrom->setText(QString::number(m_model.shownInput(temperature, 5), 'g', 10));
        m_envelopeTo->setText(QString::number(m_model.shownInput(temperature, 30), 'g', 10));
    }
    fillOverlays();
    {
        const QSignalBlocker block(m_modelChoice);
        m_modelChoice->setCurrentIndex(m_modelChoice->findData(int(m_model.model())));
    }
    const bool measured = m_model.measured();
    for (QWidget* w : m_calibrationBox->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.startsWith(QLatin1String("Calibration_")) || n == QLatin1String("FillFromCaseButton")
            || n == QLatin1String("CalibrateButton") || n == QLatin1String("SaveCalibrationButton"))
            w->setEnabled(measured);
    }
    m_drawCalibrated->setEnabled(!measured && m_model.depthOrEfficiencyModel());
    redraw();
}

void ExplorerWindow::takePlantInputs(Road road, const std::optional<PlantInputs>& inputs)
{
    if (road != kind().road || m_model.run().plant == inputs)
        return;
    m_model.setPlantInputs(inputs);
    redraw();
}

void ExplorerWindow::fillChoices()
{
    const QSignalBlocker b1(m_varyInput), b2(m_plotChoice);
    const UnitSystem units = m_model.units();
    const QString key = m_varyInput->currentData().toString();
    const QVariant plot = m_plotChoice->currentData();
    m_varyInput->clear();
    for (const QString& k : inputKeys())
        m_varyInput->addItem(inputTitle(k, kind().road, units), k);
    m_plotChoice->clear();
    for (const PlotDef& p : plots()) {
        m_plotChoice->addItem(plotShortTitle(p, units), int(p.id));
        m_plotChoice->setItemData(m_plotChoice->count() - 1, plotTitle(p, units), Qt::ToolTipRole);
    }
    const QString temperature = inputUnit(QStringLiteral("temperature_C"), kind().road, units);
    m_envelopeFromLabel->setText(tr("From [%1]:").arg(temperature));
    m_envelopeToLabel->setText(tr("To [%1]:").arg(temperature));
}

void ExplorerWindow::startRange(const QString& key)
{
    const double v = m_model.baseValue(key);
    // A range around the run's own value to start from.
    m_from->setText(QString::number(m_model.shownInput(key, v > 0 ? v * 0.5 : 0), 'g', 6));
    m_to->setText(QString::number(m_model.shownInput(key, v > 0 ? v * 1.5 : 1), 'g', 6));
}

void ExplorerWindow::setUnits(UnitSystem units)
{
    if (units == m_model.units())
        return;
    {
        const QSignalBlocker block(m_unitsChoice);
        m_unitsChoice->setCurrentIndex(m_unitsChoice->findData(QString::fromLatin1(unitSystemKey(units))));
    }
    // The range's texts, as the same values in the new units.
    const QString key = m_varyInput->currentData().toString();
    const QString temperature = QStringLiteral("temperature_C");
    std::vector<std::pair<QLineEdit*, QString>> ranges{
        {m_from, key}, {m_to, key}, {m_envelopeFrom, temperature}, {m_envelopeTo, temperature}};
    std::vector<std::optional<double>> values;
    for (const auto& [edit, of] : ranges) {
        double v = 0;
        values.push_back(readEdit(edit, &v) ? std::optional<double>(m_model.inputValue(of, v)) : std::nullopt);
    }
    m_model.setUnits(units);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (values[i])
            ranges[i].first->setText(QString::number(m_model.shownInput(ranges[i].second, *values[i]), 'g', 10));
    const int vary = m_varyInput->currentIndex(), plot = m_plotChoice->currentIndex();
    fillChoices();
    {
        const QSignalBlocker b1(m_varyInput), b2(m_plotChoice);
        m_varyInput->setCurrentIndex(vary);
        m_plotChoice->setCurrentIndex(plot);
    }
    redraw();
}

void ExplorerWindow::showSweep(const QString& key, double from, double to, int steps, PlotId plot)
{
    // The controls show what is drawn.
    const QSignalBlocker block(m_varyInput);
    m_varyInput->setCurrentIndex(m_varyInput->findData(key));
    m_plotChoice->setCurrentIndex(m_plotChoice->findData(int(plot)));
    m_from->setText(QString::number(m_model.shownInput(key, from), 'g', 10));
    m_to->setText(QString::number(m_model.shownInput(key, to), 'g', 10));
    m_steps->setValue(steps);
    m_cursor.reset();
}

void ExplorerWindow::sweep(const QString& key, double from, double to, int steps, PlotId plot)
{
    showSweep(key, from, to, steps, plot);
    m_model.sweep(key, from, to, steps, plot);
    redraw();
}

std::optional<WorstPoint> ExplorerWindow::envelope(double fromC, double toC, int steps, PlotId plot)
{
    const QString temperature = QStringLiteral("temperature_C");
    m_envelopeFrom->setText(QString::number(m_model.shownInput(temperature, fromC), 'g', 10));
    m_envelopeTo->setText(QString::number(m_model.shownInput(temperature, toC), 'g', 10));
    showSweep(QStringLiteral("temperature_C"), fromC, toC, steps, plot);
    const std::optional<WorstPoint> worst = m_model.envelope(fromC, toC, steps, plot);
    redraw();
    return worst;
}

namespace {

QAbstractSeries* newSeries(ChartSeries::Kind kind)
{
    switch (kind) {
    case ChartSeries::Band: {
        // The area series does not own its edges: they go with it as its
        // children.
        auto* band = new QAreaSeries;
        band->setUpperSeries(new QLineSeries(band));
        band->setLowerSeries(new QLineSeries(band));
        return band;
    }
    case ChartSeries::Scatter: return new QScatterSeries;
    case ChartSeries::Line: break;
    }
    return new QLineSeries;
}

ChartSeries::Kind kindOf(const QAbstractSeries* s)
{
    switch (s->type()) {
    case QAbstractSeries::SeriesTypeArea: return ChartSeries::Band;
    case QAbstractSeries::SeriesTypeScatter: return ChartSeries::Scatter;
    default: return ChartSeries::Line;
    }
}

// The points of a series, where they differ: a series told of new points
// lays itself out again.
void setPoints(QXYSeries* s, const QList<QPointF>& points)
{
    if (s->points() != points)
        s->replace(points);
}

QScatterSeries::MarkerShape markerShape(ChartSeries::Marker marker)
{
    switch (marker) {
    case ChartSeries::Square: return QScatterSeries::MarkerShapeRectangle;
    case ChartSeries::Triangle: return QScatterSeries::MarkerShapeTriangle;
    case ChartSeries::Diamond: return QScatterSeries::MarkerShapeRotatedRectangle;
    case ChartSeries::Star: return QScatterSeries::MarkerShapeStar;
    case ChartSeries::Pentagon: return QScatterSeries::MarkerShapePentagon;
    case ChartSeries::Circle: break;
    }
    return QScatterSeries::MarkerShapeCircle;
}

// Sets a series, new or reused, to its plan.
void apply(QAbstractSeries* s, const ChartSeries& plan)
{
    s->setName(plan.name);
    switch (plan.kind) {
    case ChartSeries::Band: {
        auto* band = static_cast<QAreaSeries*>(s);
        setPoints(band->upperSeries(), plan.points);
        setPoints(band->lowerSeries(), plan.lower);
        band->setColor(colourOf(plan.colour));
        band->setBorderColor(Qt::transparent);
        break;
    }
    case ChartSeries::Line: {
        auto* line = static_cast<QLineSeries*>(s);
        QPen pen(colourOf(plan.colour));
        pen.setWidthF(plan.width);
        if (plan.dashed)
            pen.setStyle(Qt::DashLine);
        else if (plan.dotted)
            pen.setStyle(Qt::DotLine);
        line->setPen(pen);
        setPoints(line, plan.points);
        break;
    }
    case ChartSeries::Scatter: {
        auto* scatter = static_cast<QScatterSeries*>(s);
        scatter->setMarkerShape(markerShape(plan.marker));
        scatter->setMarkerSize(plan.markerSize);
        scatter->setColor(colourOf(plan.colour));
        setPoints(scatter, plan.points);
        break;
    }
    }
}

// Round ticks, as the chart's axes take them: worked out on an axis of no
// chart (every range a chart's axis is told lays out each curve again).
void niceRange(double& min, double& max, int& ticks)
{
    QValueAxis nice;
    nice.setRange(min, max);
    nice.applyNiceNumbers();
    min = nice.min();
    max = nice.max();
    ticks = nice.tickCount();
}

} // namespace

void ExplorerWindow::makeChart()
{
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

void ExplorerWindow::redraw()
{
    if (!m_chart)
        makeChart();
    m_plan = chartPlan(m_model, m_drawCalibrated->isChecked(), niceRange);
    syncChart();
    m_notes->setText(m_plan.notes);
    m_calibrationLabel->setText(m_model.calibrationText());
    // The read-out follows what is drawn now.
    if (m_cursor && *m_cursor < points().size())
        showReadout(*m_cursor, false);
    else {
        m_cursor.reset();
        m_readout->clear();
        placeCursorLine();
    }
    describeChart();
}

void ExplorerWindow::syncChart()
{
    const std::vector<ChartSeries>& plans = m_plan.series;
    m_axisX->setTitleText(m_plan.x.title);
    m_axisY->setTitleText(m_plan.y.title);
    m_axisX->setTickCount(m_plan.x.ticks);
    m_axisY->setTickCount(m_plan.y.ticks);
    m_fullX = QPointF(m_plan.x.min, m_plan.x.max);
    m_fullY = QPointF(m_plan.y.min, m_plan.y.max);
    const bool rangesMove = m_axisX->min() != m_plan.x.min || m_axisX->max() != m_plan.x.max
                            || m_axisY->min() != m_plan.y.min || m_axisY->max() != m_plan.y.max;

    // The chart's series as planned: the same kinds in the same order are
    // told their new points, anything else is made again.
    QList<QAbstractSeries*> series = m_chart->series();
    bool same = series.size() == qsizetype(plans.size());
    for (qsizetype i = 0; same && i < series.size(); ++i)
        same = kindOf(series[i]) == plans[std::size_t(i)].kind;
    // A curve is laid out again for each new range and for its new points:
    // one whose points change is emptied before the ranges move, so that it
    // is laid out once, with its new points.
    if (same && rangesMove)
        for (qsizetype i = 0; i < series.size(); ++i)
            if (plans[std::size_t(i)].kind == ChartSeries::Line) {
                auto* line = static_cast<QLineSeries*>(series[i]);
                if (line->points() != plans[std::size_t(i)].points)
                    line->clear();
            }
    resetZoom();
    m_axisX->setLabelFormat(QStringLiteral("%.4g"));
    m_axisY->setLabelFormat(QStringLiteral("%.4g"));
    if (!same) {
        m_chart->removeAllSeries();
        series.clear();
        for (const ChartSeries& plan : plans) {
            QAbstractSeries* s = newSeries(plan.kind);
            apply(s, plan);
            m_chart->addSeries(s);
            s->attachAxis(m_axisX);
            s->attachAxis(m_axisY);
            series.append(s);
        }
    } else {
        for (qsizetype i = 0; i < series.size(); ++i)
            apply(series[i], plans[std::size_t(i)]);
    }
    // The legend shows each curve as a piece of its line (the calibrated
    // ones dashed), each marked point as its marker.
    for (qsizetype i = 0; i < series.size(); ++i)
        for (QLegendMarker* marker : m_chart->legend()->markers(series[i])) {
            marker->setVisible(plans[std::size_t(i)].inLegend);
            marker->setShape(QLegend::MarkerShapeFromSeries);
        }
    // Attaching new series ranges the axes to them: set both again.
    resetZoom();
}

void ExplorerWindow::readout(double x)
{
    const std::vector<ExplorePoint>& points = this->points();
    if (!m_model.plot() || points.empty()) {
        m_readout->clear();
        return;
    }
    // x is as the axis shows it.
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (std::fabs(m_model.shownX(points[i].x) - x) < std::fabs(m_model.shownX(points[best].x) - x))
            best = i;
    showReadout(best, false);
}

void ExplorerWindow::moveCursor(int steps)
{
    if (!m_model.plot() || points().empty())
        return;
    const long long last = static_cast<long long>(points().size()) - 1;
    const long long from = m_cursor ? static_cast<long long>(*m_cursor) : (steps >= 0 ? -1 : last + 1);
    showReadout(std::size_t(std::clamp(from + steps, 0LL, last)), true);
}

QString ExplorerWindow::readoutText() const { return m_readout->text(); }

void ExplorerWindow::showReadout(std::size_t point, bool announce)
{
    if (!m_model.plot() || point >= points().size())
        return;
    m_cursor = point;
    const QString text = m_model.readoutText(point, m_drawCalibrated->isChecked());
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
    if (!m_cursor || *m_cursor >= points().size() || series.isEmpty()) {
        m_cursorLine->hide();
        return;
    }
    const QRectF area = m_chart->plotArea();
    const double x = m_chart->mapToPosition(QPointF(m_model.shownX(points()[*m_cursor].x), 0), series.front()).x();
    if (x < area.left() - 0.5 || x > area.right() + 0.5) {
        m_cursorLine->hide();
        return;
    }
    m_cursorLine->setLine(x, area.top(), x, area.bottom());
    m_cursorLine->show();
}

void ExplorerWindow::describeChart()
{
    const bool cursor = m_cursor && *m_cursor < points().size();
    m_view->setAccessibleName(m_model.plotName());
    m_view->setAccessibleDescription(
        m_model.plotDescription(cursor ? m_readout->text().replace(u'\n', QStringLiteral(". ")) : QString()));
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
    const auto& key = m_plan.key;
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
        painter.fillRect(swatch, colourOf(colour));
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
        m_plan.notes.isEmpty()
            ? 0
            : QFontMetricsF(small).boundingRect(notes.adjusted(0, 0, 0, 1e6), Qt::TextWordWrap, m_plan.notes).height() + pad;
    painter.translate(page.x(), page.y());
    painter.scale(scale, scale);
    paintPicture(painter, QRectF(0, 0, width, height - notesHeight));
    painter.setFont(small);
    painter.drawText(notes.translated(0, height - notesHeight).adjusted(0, 0, 0, notesHeight), Qt::TextWordWrap, m_plan.notes);
}

std::optional<SiteCalibration> ExplorerWindow::calibrate(const std::vector<CaseEntry>& packing,
                                                         QString* why)
{
    std::optional<SiteCalibration> c = m_model.calibrate(packing, why);
    if (c)
        redraw();
    return c;
}

void ExplorerWindow::setCalibration(std::optional<SiteCalibration> calibration)
{
    m_model.setCalibration(std::move(calibration));
    redraw();
}

void ExplorerWindow::plotClicked()
{
    double from = 0, to = 0;
    if (!readEdit(m_from, &from) || !readEdit(m_to, &to)) {
        warn(this, tr("From and To must be numbers, written with \".\" as the decimal "
                                "point and no thousands separator."));
        return;
    }
    const QString key = m_varyInput->currentData().toString();
    sweep(key, m_model.inputValue(key, from), m_model.inputValue(key, to), m_steps->value(),
          static_cast<PlotId>(m_plotChoice->currentData().toInt()));
}

void ExplorerWindow::envelopeClicked()
{
    double from = 0, to = 0;
    if (!readEdit(m_envelopeFrom, &from) || !readEdit(m_envelopeTo, &to)) {
        warn(this, tr("The temperatures must be numbers, written with \".\" as the "
                                "decimal point and no thousands separator."));
        return;
    }
    const QString temperature = QStringLiteral("temperature_C");
    envelope(m_model.inputValue(temperature, from), m_model.inputValue(temperature, to), m_steps->value(),
             static_cast<PlotId>(m_plotChoice->currentData().toInt()));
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
    if (!calibration()) {
        warn(this, tr("There is no calibration to save yet: press Calibrate first."));
        return;
    }
    const QString path = askSaveName(tr("Save the measured case with its calibration"),
                                     tr("Korvan cases (*.korvan.json)"), QStringLiteral(".korvan.json"));
    if (path.isEmpty())
        return;
    Case c = run();
    c.calibration = calibration()->toJson();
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
    const CaseResult& base = m_model.base();
    if (base.ok() && !c->packingMismatch(base.record).isEmpty())
        QMessageBox::information(this, QGuiApplication::applicationDisplayName(), c->packingMismatch(base.record));
}

bool ExplorerWindow::addCase(const QString& path, QString* why)
{
    const CaseReading reading = readCaseFile(path);
    QString reason;
    const bool added = reading.ok() ? m_model.addOverlay(*reading.value, path, &reason)
                                    : (reason = reading.message, false);
    if (!added) {
        if (why)
            *why = reason;
        warn(this, reason);
        return false;
    }
    fillOverlays();
    redraw();
    return true;
}

void ExplorerWindow::removeCase(std::size_t index)
{
    m_model.removeOverlay(index);
    fillOverlays();
    redraw();
}

void ExplorerWindow::fillOverlays()
{
    const int row = m_overlayList->currentRow();
    m_overlayList->clear();
    for (const ExploreOverlay& o : m_model.overlays())
        m_overlayList->addItem(o.name);
    if (m_overlayList->count() > 0)
        m_overlayList->setCurrentRow(std::clamp(row, 0, m_overlayList->count() - 1));
    m_removeCase->setEnabled(m_overlayList->currentRow() >= 0);
}

void ExplorerWindow::addCaseClicked()
{
    const QString path = askFile(tr("Lay another case over the curves"), tr("Korvan cases (*.korvan.json *.json)"),
                                 false);
    if (!path.isEmpty())
        addCase(path);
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
