#include "ReportSheet.h"

#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "Screens.h"

namespace korvan {

namespace {

constexpr double mmPerInch = 25.4;

// A line exactly as wide as its box, or lines exactly as high, must not be
// cut by rounding; this much slack (in mm) keeps them whole.
constexpr double slackMm = 0.05;

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    // Modal dialogs of a screen live on the heap and run under the guard
    // that keeps their screen alive until they have returned.
    return runModal(new QPrintDialog(&printer, parent)) == QDialog::Accepted;
}

ReportSheet::PrintDialogRunner& dialogRunner()
{
    static ReportSheet::PrintDialogRunner runner = runPrintDialog;
    return runner;
}

// Laying out for box(): a device of one pixel at a printer's resolution, so
// that the measures are those of the printed page, not of a screen.
const QPaintDevice& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(1200 / mmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

const QString& sheetFamily()
{
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
                                      ? QStringLiteral("Arial")
                                      : QStringLiteral("Liberation Sans");
    return family;
}

bool overlapsVertically(const SheetLabel& a, const SheetLabel& b)
{
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

} // namespace

// One label as it is produced on a device: its box in device pixels from the
// paper's corner, its text laid out in lines, and how many of them print.
struct ReportSheet::Placed {
    QRectF box;
    std::unique_ptr<QTextLayout> text;
    int lines = 0;
};

ReportSheet::ReportSheet(const SheetPage& page, QObject* parent) : QObject(parent), m_page(page)
{
    setObjectName(QString::fromLatin1(page.objectName));
    m_captions.reserve(page.labels.size());
    m_room.reserve(page.labels.size());
    for (const SheetLabel& label : page.labels) {
        m_captions.push_back(QString::fromUtf8(label.caption));
        double room = page.band.width();
        for (const SheetLabel& other : page.labels)
            if (other.left > label.left && overlapsVertically(label, other))
                room = std::min(room, other.left);
        m_room.push_back(room);
    }
}

int ReportSheet::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_page.labels.size(); ++i)
        if (name == m_page.labels[i].name)
            return int(i);
    return -1;
}

int ReportSheet::labelIndex(std::string_view name, const char* operation) const
{
    const int i = indexOf(name);
    if (i < 0 || m_page.labels[std::size_t(i)].box == LabelBox::Date)
        qFatal("%s: %s has no label named %.*s", operation, m_page.objectName, int(name.size()),
               name.data());
    return i;
}

void ReportSheet::setCaption(std::string_view name, const QString& text)
{
    m_captions[std::size_t(labelIndex(name, "setCaption"))] = text;
}

QString ReportSheet::caption(std::string_view name) const
{
    return m_captions[std::size_t(labelIndex(name, "caption"))];
}

QString ReportSheet::dateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QFont ReportSheet::labelFont(LabelFont look)
{
    QFont font(sheetFamily());
    font.setPointSizeF(10);
    font.setBold(look == LabelFont::Bold);
    font.setUnderline(look == LabelFont::Underlined);
    // The same advances on every device, so that a text breaks into the same
    // lines on the preview, the printer and the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

std::vector<ReportSheet::Placed> ReportSheet::layOut(const QPaintDevice& device) const
{
    const double sx = device.logicalDpiX() / mmPerInch;
    const double sy = device.logicalDpiY() / mmPerInch;
    const double bandLeft = m_page.margins.left();
    const double bandTop = m_page.margins.top();
    const double bandBottom = bandTop + m_page.band.height();
    const QString date = dateText();

    std::vector<Placed> placed;
    placed.reserve(m_page.labels.size());
    for (std::size_t i = 0; i < m_page.labels.size(); ++i) {
        const SheetLabel& label = m_page.labels[i];
        const QString& text = label.box == LabelBox::Date ? date : m_captions[i];
        const QFont font = labelFont(label.font);

        // The width: the others take their text's, up to the room they have
        // on their line.  A fixed box keeps its own, except that a text a
        // little wider than the box (an absolute pressure such as "601.3" in
        // its 7.9 mm cell) uses the free room up to its neighbour rather than
        // breaking in the middle of the number; a text wider than that room
        // wraps inside the box.
        const double room = (m_room[i] - label.left) * sx;
        const double textWidth = QFontMetricsF(font, &device).horizontalAdvance(text);
        double width = label.width * sx;
        if (label.box != LabelBox::Fixed)
            width = std::min(textWidth, room);
        else if (textWidth > width && textWidth <= room)
            width = textWidth;

        Placed p;
        p.text = std::make_unique<QTextLayout>(text, font, &device);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        p.text->setTextOption(option);
        const double top = (bandTop + label.top) * sy;
        const double lineWidth = width + slackMm * sx;
        // A box prints the lines that fit its height (a growing one those that
        // fit above the band's bottom), the first one always.
        const double fits = (label.box == LabelBox::GrowsDown ? bandBottom * sy - top
                                                               : label.height * sy) +
                            slackMm * sy;
        double height = 0;
        double printed = 0;
        p.text->beginLayout();
        for (QTextLine line = p.text->createLine(); line.isValid(); line = p.text->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
            if (p.lines > 0 && height > fits)
                break;
            ++p.lines;
            printed = height;
        }
        p.text->endLayout();

        double boxHeight = label.height * sy;
        if (label.box == LabelBox::GrowsDown)
            boxHeight = std::max(boxHeight, printed);
        p.box = QRectF((bandLeft + label.left) * sx, top, width, boxHeight);
        placed.push_back(std::move(p));
    }
    return placed;
}

QRectF ReportSheet::box(std::string_view name) const
{
    const std::size_t i = std::size_t(labelIndex(name, "box"));
    const QPaintDevice& device = referenceDevice();
    const QRectF px = layOut(device)[i].box;
    const double sx = mmPerInch / device.logicalDpiX();
    const double sy = mmPerInch / device.logicalDpiY();
    return QRectF(px.left() * sx - m_page.margins.left(), px.top() * sy - m_page.margins.top(),
                  px.width() * sx, px.height() * sy);
}

void ReportSheet::paint(QPainter& painter) const
{
    QPaintDevice& device = *painter.device();
    const double sx = device.logicalDpiX() / mmPerInch;
    const double sy = device.logicalDpiY() / mmPerInch;
    const QRectF band(m_page.margins.left() * sx, m_page.margins.top() * sy,
                      m_page.band.width() * sx, m_page.band.height() * sy);
    const std::vector<Placed> placed = layOut(device);

    painter.save();
    // Nothing prints outside the band, which keeps the sheet to one page
    // whatever the captions.
    painter.setClipRect(band);
    painter.fillRect(band, Qt::white);
    // The white boxes first and the texts after them: where a grown head
    // field reaches a box below it, neither text blanks out the other.
    for (const Placed& p : placed)
        painter.fillRect(p.box, Qt::white);
    painter.setPen(Qt::black);
    for (const Placed& p : placed)
        for (int l = 0; l < p.lines; ++l)
            p.text->lineAt(l).draw(&painter, p.box.topLeft());
    painter.restore();
}

void ReportSheet::configure(QPrinter& printer) const
{
    printer.setDocName(objectName());
    // Full page first: the painter's origin is then the paper's corner, and
    // no printer's own least margins stand in the way of the sheet's.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPaperSource(QPrinter::Auto);
}

bool ReportSheet::print(QPrinter& printer) const
{
    configure(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paint(painter);
    return painter.end();
}

bool ReportSheet::writePdf(const QString& path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(printer);
}

void ReportSheet::preview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    auto* dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setObjectName(QStringLiteral("PreviewDialog"));
    // The preview's own print button prints on the printer it asked for,
    // again with the sheet's settings.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { print(*target); });
    // Destroyed by runModal before the printer it shows goes.
    runModal(dialog);
}

bool ReportSheet::printWithDialog(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    if (!dialogRunner()(printer, parent))
        return false;
    return print(printer);
}

void ReportSheet::setPrintDialogRunner(PrintDialogRunner runner)
{
    dialogRunner() = runner ? std::move(runner) : PrintDialogRunner(runPrintDialog);
}

} // namespace korvan
