#include "DesignCheckWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "RunPlant.h"

namespace korvan {

namespace {

enum Column { SeverityColumn, QuantityColumn, CaseColumn, ValueColumn, RangeColumn, MeaningColumn,
              SourceColumn, ColumnCount };

// A 16-pixel sign per severity, told apart by its shape and its mark as well
// as by its colour: a triangle with "!" outside the model, a square with "!"
// outside practice, a circle with "i" for a note.
QIcon severityIcon(Severity s)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        const int side = 16 * scale;
        QPixmap pixmap(side, side);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        QPainterPath shape;
        QString mark = QStringLiteral("!");
        QColor fill;
        switch (s) {
        case Severity::OutsideModel:
            shape.moveTo(8, 1);
            shape.lineTo(15, 14.5);
            shape.lineTo(1, 14.5);
            shape.closeSubpath();
            fill = QColor(0xF0, 0xA0, 0x00);
            break;
        case Severity::OutsidePractice:
            shape.addRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
            fill = QColor(0xFF, 0xE0, 0x60);
            break;
        case Severity::Note:
            shape.addEllipse(QRectF(1.5, 1.5, 13, 13));
            fill = QColor(0x40, 0x80, 0xD0);
            mark = QStringLiteral("i");
            break;
        }
        p.fillPath(shape, fill);
        p.drawPath(shape);
        QFont f = QApplication::font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(s == Severity::Note ? Qt::white : Qt::black);
        p.drawText(QRectF(0, s == Severity::OutsideModel ? 3 : 1, 16, 14), Qt::AlignCenter, mark);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

QString utf8(const std::string& s) { return QString::fromStdString(s); }


} // namespace

void setUpSideWindow(QWidget* window, const char* objectName, const QString& title)
{
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setAutoFillBackground(true);
}

QHBoxLayout* windowButtonRow(QWidget* window, QWidget* leading, const std::function<void()>& help)
{
    auto* buttons = new QHBoxLayout;
    if (leading)
        buttons->addWidget(leading, 1);
    else
        buttons->addStretch(1);
    if (help) {
        auto* helpButton = new QPushButton(QObject::tr("&Help"), window);
        helpButton->setObjectName(QStringLiteral("HelpButton"));
        helpButton->setAutoDefault(false);
        QObject::connect(helpButton, &QPushButton::clicked, window, [help] { help(); });
        buttons->addWidget(helpButton);
    }
    auto* closeButton = new QPushButton(QObject::tr("&Close"), window);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    closeButton->setAutoDefault(false);
    QObject::connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
    for (QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, &QWidget::close);
    buttons->addWidget(closeButton);
    return buttons;
}

QString DesignCheckWindow::severityWord(Severity s)
{
    switch (s) {
    case Severity::OutsideModel: return tr("Outside the model");
    case Severity::OutsidePractice: return tr("Outside practice");
    case Severity::Note: break;
    }
    return tr("Note");
}

DesignCheckWindow::DesignCheckWindow(Road road, std::function<void()> help)
    : DesignCheckWindow(road, std::nullopt, {}, std::move(help))
{
}

DesignCheckWindow::DesignCheckWindow(Road road, std::vector<Finding> findings, const QString& of,
                                     std::function<void()> help)
    : DesignCheckWindow(road, std::optional(std::move(findings)), of, std::move(help))
{
    setWindowTitle(tr("Design check of %1").arg(of));
}

DesignCheckWindow::DesignCheckWindow(Road road, std::optional<std::vector<Finding>> findings, const QString& of,
                                     std::function<void()> help)
    : QWidget(nullptr, Qt::Window), m_road(road), m_findings(std::move(findings)), m_of(of)
{
    setUpSideWindow(this, "DesignCheckWindow", tr("Design check"));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("HeadingLabel"));
    m_heading->setWordWrap(true);
    auto* intro = new QLabel(
        tr("Where this run leaves the data the program's correlations were fitted on, or the "
           "range of common DAF practice, and how far the Onda model's result may lie from "
           "the one shown. Each finding names what its range rests on; a range with no "
           "published source is called a rule of thumb. Nothing here changes a "
           "result or stops a run; Help says what to do about each finding."),
        this);
    intro->setObjectName(QStringLiteral("IntroLabel"));
    intro->setWordWrap(true);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("FindingsTable"));
    m_table->setAccessibleName(tr("Findings"));
    m_table->setHorizontalHeaderLabels({tr("Severity"), tr("Quantity"), tr("Case"), tr("Value"),
                                        tr("Range"), tr("What it means"), tr("Source")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(true);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths that hold the longest texts in a few lines; the rows take the
    // height of their texts, also when a column is made wider or narrower.
    const int widths[ColumnCount] = {136, 150, 52, 140, 140, 290, 190};
    for (int c = 0; c < ColumnCount; ++c)
        m_table->setColumnWidth(c, widths[c]);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    connect(header, &QHeaderView::sectionResized, m_table, [this] { m_table->resizeRowsToContents(); });

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("SummaryLabel"));
    m_summary->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(intro);
    layout->addWidget(m_table, 1);
    layout->addLayout(windowButtonRow(this, m_summary, help));
    // F1 does what Help does.
    if (help)
        connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [help] { help(); });

    resize(1150, 560);
    refresh();
}

void DesignCheckWindow::refresh()
{
    const std::vector<Finding> findings =
        m_findings ? *m_findings
                   : checkRun(globalVar(), m_road, CheckScope::WithPublished, FindingTexts::All,
                              runPlantInputs(m_road).value_or(PlantInputs{}));
    if (m_findings)
        m_heading->setText(tr("<b>Design check of %1</b>").arg(m_of.toHtmlEscaped()));
    else
        m_heading->setText(m_road == Road::Analysis ? tr("<b>Design check of the analysis</b>")
                                                       : tr("<b>Design check of the design</b>"));
    m_table->setRowCount(0);
    m_table->setRowCount(int(findings.size()));
    int counts[3] = {0, 0, 0};
    for (int row = 0; row < int(findings.size()); ++row) {
        const Finding& f = findings[std::size_t(row)];
        ++counts[int(f.severity)];
        QTableWidgetItem* severity = cell(severityWord(f.severity));
        severity->setIcon(severityIcon(f.severity));
        severity->setData(Qt::UserRole, QString::fromLatin1(severityId(f.severity).data(),
                                                            qsizetype(severityId(f.severity).size())));
        severity->setToolTip(utf8(f.id));
        m_table->setItem(row, SeverityColumn, severity);
        m_table->setItem(row, QuantityColumn, cell(utf8(f.quantity)));
        m_table->setItem(row, CaseColumn,
                         cell(f.caseNumber ? tr("Case %1").arg(f.caseNumber) : QString()));
        m_table->setItem(row, ValueColumn, cell(utf8(f.valueText)));
        m_table->setItem(row, RangeColumn, cell(utf8(keptTogether(f.range))));
        m_table->setItem(row, MeaningColumn, cell(utf8(keptTogether(f.explanation))));
        m_table->setItem(row, SourceColumn, cell(utf8(f.source)));
    }
    m_table->resizeRowsToContents();
    m_table->setCurrentItem(nullptr);

    const int outside = counts[int(Severity::OutsideModel)] + counts[int(Severity::OutsidePractice)];
    m_summary->setText(outside == 0
                           ? tr("No value leaves a range.")
                           : tr("%1 outside the model's data, %2 outside common practice.")
                                 .arg(counts[int(Severity::OutsideModel)])
                                 .arg(counts[int(Severity::OutsidePractice)]));
}

} // namespace korvan
