#include "ReportSheet.h"

#include "Palette.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <memory>

#include "Modules.h"
#include "PrintModule.h"
#include "Screens.h"

namespace korvan {

namespace {

constexpr double mmPerInch = 25.4;

// A line exactly as wide as its box, or lines exactly as high, must not be
// cut by rounding; this much slack (in mm) keeps them whole.
constexpr double slackMm = 0.05;

// Where a label's room ends at a neighbour, its text keeps this far (mm) off
// the neighbour's, so that the two never read as one word.
constexpr double gapMm = 0.5;

// Characters that cannot stand in a file name on one system or another (the
// folder separators among them), and the longest name most file systems take,
// in bytes.
constexpr char unsafeInFileNames[] = "/\\:*?\"<>|";
constexpr int longestFileName = 255;

// The folder the print dialog offers a PDF file in: the working folder where
// it lies within the home folder, else the home folder (as Qt does).
QString pdfFolder()
{
    const QString home = QDir::homePath();
    const QString current = QDir::currentPath();
    const QString within = home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
    return current == home || current.startsWith(within) ? current : home;
}

ReportSheet::PrintDialogRunner& dialogRunner()
{
    // Empty: the print dialog.
    static ReportSheet::PrintDialogRunner runner;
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
// paper's corner, its text laid out in lines, how many of them print, and
// the horizontal scale the lines are drawn at.
struct ReportSheet::Placed {
    QRectF box;
    std::unique_ptr<QTextLayout> text;
    int lines = 0;
    double stretch = 1;
};

namespace {

// A text laid out in lines of one width; how many lines there are, and
// whether every one of them keeps within the width (a word longer than the
// width sticks out of its line).
struct Lines {
    std::unique_ptr<QTextLayout> layout;
    int count = 0;
    bool withinWidth = true;
};

Lines layLines(const QString& text, const QFont& font, const QPaintDevice& device, double lineWidth,
               QTextOption::WrapMode wrap, int maxLines = -1)
{
    Lines l;
    l.layout = std::make_unique<QTextLayout>(text, font, &device);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap);
    l.layout->setTextOption(option);
    double height = 0;
    l.layout->beginLayout();
    for (QTextLine line = l.layout->createLine(); line.isValid(); line = l.layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (line.naturalTextWidth() > lineWidth)
            l.withinWidth = false;
        ++l.count;
        if (maxLines > 0 && l.count == maxLines)
            break;
    }
    l.layout->endLayout();
    return l;
}

// How many lines of the font a box of that height holds; one at least.
int linesIn(double height, const QFont& font, const QPaintDevice& device)
{
    const Lines probe = layLines(QStringLiteral("0"), font, device, 1e6, QTextOption::NoWrap);
    const double line = probe.layout->lineAt(0).height();
    return std::max(1, int((height + slackMm * device.logicalDpiY() / mmPerInch) / line));
}

} // namespace

ReportSheet::ReportSheet(const SheetPage& page, QObject* parent) : QObject(parent), m_page(page)
{
    setObjectName(QString::fromLatin1(page.objectName));
    m_captions.reserve(page.labels.size());
    m_atStart.assign(page.labels.size(), false);
    for (const SheetLabel& label : page.labels)
        m_captions.push_back(QString::fromUtf8(label.caption));
}

void ReportSheet::findRoom() const
{
    // Made when a page is first laid out, not with the sheet: the sheets are
    // made at program start, and most runs print one of them or none.
    if (!m_room.empty())
        return;
    m_room.reserve(m_page.labels.size());
    m_floor.reserve(m_page.labels.size());
    for (const SheetLabel& label : m_page.labels) {
        double room = m_page.band.width();
        for (const SheetLabel& other : m_page.labels)
            if (other.left > label.left && overlapsVertically(label, other))
                room = std::min(room, other.left - gapMm);
        m_room.push_back(room);
        double floor = m_page.band.height();
        for (const SheetLabel& other : m_page.labels)
            if (other.top > label.top && other.left < room && label.left < other.left + other.width)
                floor = std::min(floor, other.top);
        m_floor.push_back(floor);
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

void ReportSheet::setHead(const ReportHead& head)
{
    setCaption("Projname", QString::fromStdString(head.name));
    setCaption("ProjNo", QString::fromStdString(head.number));
    setCaption("Designer", QString::fromStdString(head.designer));
}

void ReportSheet::resetToStart()
{
    for (std::size_t i = 0; i < m_page.labels.size(); ++i)
        m_captions[i] = QString::fromUtf8(m_page.labels[i].caption);
    std::fill(m_atStart.begin(), m_atStart.end(), false);
}

void ReportSheet::printAtStart(std::span<const char* const> names, bool atStart)
{
    for (const char* name : names)
        m_atStart[std::size_t(labelIndex(name, "printAtStart"))] = atStart;
}

QString ReportSheet::dateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QFont ReportSheet::labelFont(LabelFont look)
{
    QFont font(sheetFamily());
    const bool small = look == LabelFont::Small || look == LabelFont::SmallBold;
    font.setPointSizeF(small ? 7 : 10);
    font.setBold(look == LabelFont::Bold || look == LabelFont::SmallBold);
    font.setUnderline(look == LabelFont::Underlined);
    // The same advances on every device, so that a text breaks into the same
    // lines on the preview, the printer and the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QColor ReportSheet::shadeGrey() { return QColor(217, 217, 217); }

std::vector<ReportSheet::Placed> ReportSheet::layOut(const QPaintDevice& device) const
{
    findRoom();
    const double sx = device.logicalDpiX() / mmPerInch;
    const double sy = device.logicalDpiY() / mmPerInch;
    const double bandLeft = m_page.margins.left();
    const double bandTop = m_page.margins.top();
    const QString date = dateText();

    std::vector<Placed> placed;
    placed.reserve(m_page.labels.size());
    for (std::size_t i = 0; i < m_page.labels.size(); ++i) {
        const SheetLabel& label = m_page.labels[i];
        QString text = label.box == LabelBox::Date ? date
                       : m_atStart[i]              ? QString::fromUtf8(label.caption)
                                                   : m_captions[i];
        const QFont font = labelFont(label.font);
        const QFontMetricsF metrics(font, &device);

        // The width the lines may take: the others take their text's, up to
        // their room.  A fixed box keeps its own (never past its room), except
        // that a text a little wider than the box (an absolute pressure such
        // as "601.3" in its 7.9 mm cell) runs on into the free room rather
        // than breaking.
        const double room = (m_room[i] - label.left) * sx;
        const double textWidth = metrics.horizontalAdvance(text);
        double width = std::min(label.width * sx, room);
        if (label.box != LabelBox::Fixed || textWidth <= room)
            width = std::max(label.box == LabelBox::Fixed ? width : 0.0, std::min(textWidth, room));
        const double lineWidth = width + slackMm * sx;
        const double top = (bandTop + label.top) * sy;
        const bool grows = label.box == LabelBox::GrowsDown;
        const int capacity = linesIn((grows ? m_floor[i] - label.top : label.height) * sy, font, device);

        Placed p;
        if (grows) {
            // A head field: wrapped within its room, as many lines as reach
            // down to the next row; a text that needs more is cut at the end
            // of the last of them and ends in an ellipsis.
            Lines l = layLines(text, font, device, lineWidth, QTextOption::WrapAtWordBoundaryOrAnywhere);
            if (l.count > capacity) {
                const int lastStart = l.layout->lineAt(capacity - 1).textStart();
                text = text.left(lastStart) + metrics.elidedText(text.mid(lastStart), Qt::ElideRight, width);
                l = layLines(text, font, device, lineWidth, QTextOption::WrapAtWordBoundaryOrAnywhere, capacity);
            }
            p.text = std::move(l.layout);
            p.lines = std::min(l.count, capacity);
        } else {
            Lines l = layLines(text, font, device, lineWidth, QTextOption::WordWrap);
            if (l.count > capacity || !l.withinWidth) {
                // It does not fit: condensed, on one line across the whole
                // room, or for a box of several lines the least condensed that
                // wraps into them.
                width = std::max(width, room);
                double stretch = std::min(1.0, room / std::max(textWidth, 1.0));
                l = layLines(text, font, device, 1e9, QTextOption::NoWrap);
                if (capacity > 1) {
                    double low = stretch, high = 1.0;
                    for (int step = 0; step < 16; ++step) {
                        const double mid = (low + high) / 2;
                        const Lines t = layLines(text, font, device, lineWidth / mid, QTextOption::WordWrap);
                        (t.count <= capacity && t.withinWidth ? low : high) = mid;
                    }
                    Lines wrapped = layLines(text, font, device, lineWidth / low, QTextOption::WordWrap);
                    if (wrapped.count <= capacity && wrapped.withinWidth && low > stretch) {
                        l = std::move(wrapped);
                        stretch = low;
                        width = std::min(label.width * sx, room);
                    }
                }
                p.stretch = stretch;
            }
            p.text = std::move(l.layout);
            p.lines = std::min(l.count, capacity);
        }

        double boxHeight = label.height * sy;
        if (grows && p.lines > 0)
            boxHeight = std::max(boxHeight, p.text->lineAt(p.lines - 1).rect().bottom());
        p.box = QRectF((bandLeft + label.left) * sx, top, width, boxHeight);
        placed.push_back(std::move(p));
    }
    return placed;
}

ReportSheet::Placed ReportSheet::placedOf(std::string_view name, const char* operation) const
{
    const std::size_t i = std::size_t(labelIndex(name, operation));
    return std::move(layOut(referenceDevice())[i]);
}

QRectF ReportSheet::box(std::string_view name) const
{
    const QPaintDevice& device = referenceDevice();
    const QRectF px = placedOf(name, "box").box;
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
    // The white boxes first, the shades over them and the texts after them:
    // where a grown head field reaches a box below it, neither text blanks
    // out the other, and no label's box blanks out a shade.
    for (const Placed& p : placed)
        painter.fillRect(p.box, Qt::white);
    for (const QRectF& shade : m_page.shaded)
        painter.fillRect(QRectF((m_page.margins.left() + shade.left()) * sx, (m_page.margins.top() + shade.top()) * sy,
                                shade.width() * sx, shade.height() * sy),
                         shadeGrey());
    painter.setPen(Qt::black);
    for (const Placed& p : placed) {
        painter.save();
        painter.translate(p.box.topLeft());
        // A condensed text: the same glyphs at their own height, narrower.
        painter.scale(p.stretch, 1);
        for (int l = 0; l < p.lines; ++l)
            p.text->lineAt(l).draw(&painter, QPointF(0, 0));
        painter.restore();
    }
    painter.restore();
}

QString ReportSheet::title() const
{
    QString title = QStringLiteral("Korvan \u2013 ") + QString::fromUtf8(m_page.reportName);
    const int project = indexOf("Projname");
    if (project >= 0 && !m_atStart[std::size_t(project)]) {
        const QString name = m_captions[std::size_t(project)].simplified();
        if (!name.isEmpty() && name != QString::fromUtf8(m_page.labels[std::size_t(project)].caption))
            title += QStringLiteral(" \u2013 ") + name;
    }
    return title;
}

QString ReportSheet::pdfFileName(const QString& title)
{
    const auto unsafe = [](QChar c) {
        return c.category() == QChar::Other_Control ||
               (c.unicode() > 0 && c.unicode() < 0x80 && std::strchr(unsafeInFileNames, char(c.unicode())));
    };
    QString name;
    for (QChar c : title.simplified())
        name += unsafe(c) ? QChar(u'_') : c;
    // A name of dots alone is a folder's.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        name = QStringLiteral("report");
    // Cut to what a file system takes, whole characters only.
    const QString extension = QStringLiteral(".pdf");
    while (name.toUtf8().size() + extension.size() > longestFileName) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name.trimmed() + extension;
}

namespace {

// Qt's print support is loaded here, the first time a sheet prints, not at
// start.
const PrintModule* printing()
{
    return reinterpret_cast<const PrintModule*>(loadModule("korvan_print", QObject::tr("Printing")));
}

} // namespace

PrintJob ReportSheet::printJob() const
{
    PrintJob job;
    job.title = title();
    // The following page may have one of its own.
    for (const ReportSheet* p = m_following; p; p = p->m_following)
        ++job.pages;
    job.landscape = m_page.landscape;
    job.paint = [this](QPainter& painter, int page) {
        const ReportSheet* sheet = this;
        while (page-- > 0)
            sheet = sheet->m_following;
        sheet->paint(painter);
    };
    return job;
}

bool ReportSheet::print(QPrinter& printer) const
{
    const PrintModule* module = printing();
    return module && module->print(printer, printJob());
}

bool ReportSheet::writePdf(const QString& path) const
{
    const PrintModule* module = printing();
    return module && module->writePdf(path, printJob());
}

void ReportSheet::preview(QWidget* parent) const
{
    if (const PrintModule* module = printing())
        module->preview(parent, printJob(), screenPalette(), runModal);
}

bool ReportSheet::printWithDialog(QWidget* parent) const
{
    const PrintModule* module = printing();
    if (!module)
        return false;
    const PrintJob job = printJob();
    return module->printWithDialog(parent, job, dialogRunner(),
                                   QDir(pdfFolder()).filePath(pdfFileName(job.title)), runModal);
}

void ReportSheet::setPrintDialogRunner(PrintDialogRunner runner) { dialogRunner() = std::move(runner); }

} // namespace korvan
