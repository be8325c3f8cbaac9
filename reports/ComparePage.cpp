#include "ComparePage.h"

#include <algorithm>

namespace korvan {

namespace {

// The page, in mm: A4 landscape inside margins of 10 mm.
constexpr double bandWidth = 277, bandHeight = 190;
// The column of the rows' names (a mark, the name and unit), and the widest
// a column of figures is made.
constexpr double markWidth = 3, nameWidth = 68, widestColumn = 28;
// A line of 7 pt type, and the most the rows are spaced.
constexpr double smallLine = 3.0, widestPitch = 3.6;

const QLatin1String caseFileEnding(".korvan.json");

// The text of a row's name: the name, and its unit in parentheses.
QString rowName(const ComparisonRow& row)
{
    return row.unit.isEmpty() ? row.title : QStringLiteral("%1 (%2)").arg(row.title, row.unit);
}

} // namespace

bool comparePagePrints(const ComparisonRow& row)
{
    return row.key != QLatin1String("message") && !row.key.endsWith(QLatin1String(".oxygen")) &&
           !row.key.endsWith(QLatin1String(".nitrogen"));
}

namespace detail {

const char* ComparePageTable::keep(const QString& text)
{
    texts.push_back(text.toStdString());
    return texts.back().c_str();
}

void ComparePageTable::addLabel(const QString& name, const QString& caption, double left, double top,
                                double width, double height, LabelFont font, LabelBox box)
{
    labels.push_back({keep(name), keep(caption), left, top, width, height, font, box});
}

ComparePageTable::ComparePageTable(const Comparison& c, bool bestMarked)
{
    sheetPage.objectName = "ComparePage";
    sheetPage.reportName = "Case comparison";
    sheetPage.bandName = "CompareBand";
    sheetPage.margins = QMarginsF(10, 10, 10, 10);
    sheetPage.band = QSizeF(bandWidth, bandHeight);
    sheetPage.landscape = true;

    addLabel(QStringLiteral("TitleLabel"), QStringLiteral("Korvan \u2013 Case comparison"), 0, 0, 120, 4.5,
             LabelFont::Bold, LabelBox::FitsText);
    addLabel(QStringLiteral("DateLabel"), {}, bandWidth - 30, 0, 30, 4.5, LabelFont::Regular, LabelBox::Date);
    QString legend = QStringLiteral("Units: %1.  \u2260 and shaded figures: the runs differ in this input.")
                         .arg(QString::fromUtf8(unitSystemTitle(c.units)));
    if (bestMarked)
        legend += QStringLiteral("  Bold: the best figure of its row (the least or the most; Help on comparing "
                                 "cases says which and why).");
    addLabel(QStringLiteral("UnitsLabel"), legend, 0, 5.5, bandWidth, smallLine, LabelFont::Small, LabelBox::Fixed);

    // The notes: one per run that did not run to the end.
    std::vector<QString> notes;
    std::vector<int> noteOf(c.runs.size(), 0);
    for (std::size_t r = 0; r < c.runs.size(); ++r)
        if (!c.runs[r].ran()) {
            // A file's refusal names the file already.
            const QString& name = c.runs[r].name;
            const QString message = c.runs[r].message().simplified();
            notes.push_back(QStringLiteral("(%1) ").arg(notes.size() + 1) +
                            (message.startsWith(name + QLatin1Char(':')) ? message : name + QStringLiteral(": ") + message));
            noteOf[r] = int(notes.size());
        }

    const int columns = std::max<int>(1, int(c.columns.size()));
    const double first = markWidth + nameWidth + 1;
    const double width = std::min(widestColumn, (bandWidth - first) / columns);
    const double columnLeft = first;
    // The runs' names over their columns, a design's cases side by side
    // under its name (each case under its own where the columns part them).
    const double header = 10;
    int heads = 0;
    for (std::size_t i = 0; i < c.columns.size();) {
        const int run = c.columns[i].run;
        std::size_t end = i;
        while (end < c.columns.size() && c.columns[end].run == run)
            ++end;
        const QString n = QString::number(++heads);
        const bool cases = c.columns[i].caseNumber > 0;
        // The name without the ending every case file has, as the window
        // heads its columns; a run of one column has the case names' line
        // too, for a long name to wrap into.
        QString name = c.runs[std::size_t(run)].name;
        if (name.endsWith(caseFileEnding, Qt::CaseInsensitive))
            name.chop(caseFileEnding.size());
        addLabel(QStringLiteral("RunName") + n, name, columnLeft + double(i) * width, header,
                 double(end - i) * width - 0.8, cases ? smallLine : 2 * smallLine, LabelFont::SmallBold,
                 LabelBox::Fixed);
        for (std::size_t k = i; k < end && cases; ++k)
            addLabel(QStringLiteral("CaseName%1_%2").arg(n).arg(k - i + 1),
                     QStringLiteral("case %1").arg(c.columns[k].caseNumber), columnLeft + double(k) * width,
                     header + smallLine, width - 0.8, smallLine, LabelFont::Small, LabelBox::Fixed);
        i = end;
    }

    std::vector<const ComparisonRow*> rows;
    for (const ComparisonRow& row : c.rows)
        if (comparePagePrints(row))
            rows.push_back(&row);
    const double top = header + 2 * smallLine + 0.8;
    const double foot = double(notes.size()) * smallLine + (notes.empty() ? 0 : 1);
    const double pitch = std::min(widestPitch, (bandHeight - top - foot) / double(std::max<std::size_t>(1, rows.size())));
    double y = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ComparisonRow& row = *rows[r];
        const QString n = QString::number(r + 1);
        if (row.differs)
            addLabel(QStringLiteral("Differs") + n, QStringLiteral("\u2260"), 0, y, markWidth, smallLine,
                     LabelFont::SmallBold, LabelBox::Fixed);
        addLabel(QStringLiteral("Row") + n, rowName(row), markWidth, y, nameWidth, smallLine, LabelFont::Small,
                 LabelBox::Fixed);
        const std::vector<int> best = bestMarked ? bestColumns(row) : std::vector<int>{};
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // Each cell of the row, as the window shades it, a little wider
            // than its text on the left and short of the next row.
            if (row.differs)
                shades.emplace_back(columnLeft + double(i) * width - 0.4, y - 0.15, width - 0.4, pitch - 0.3);
            QString text = shownCellText(row.cells[i]);
            const int note = noteOf[std::size_t(c.columns[i].run)];
            if (row.key == QLatin1String("status") && note > 0)
                text += QStringLiteral(" (%1)").arg(note);
            if (text.isEmpty())
                continue;
            const bool isBest = std::find(best.begin(), best.end(), int(i)) != best.end();
            addLabel(QStringLiteral("Cell%1_%2").arg(n).arg(i + 1), text, columnLeft + double(i) * width, y,
                     width - 0.8, smallLine, isBest ? LabelFont::SmallBold : LabelFont::Small, LabelBox::Fixed);
        }
        y += pitch;
    }
    y += 1;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        addLabel(QStringLiteral("Note%1").arg(k + 1), notes[k], 0, y, bandWidth, smallLine, LabelFont::Small,
                 LabelBox::Fixed);
        y += smallLine;
    }
    sheetPage.labels = labels;
    sheetPage.shaded = shades;
}

} // namespace detail

ComparePage::ComparePage(const Comparison& c, bool bestMarked)
    : ComparePageTable(c, bestMarked), ReportSheet(sheetPage)
{
}

} // namespace korvan
