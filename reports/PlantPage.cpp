/*
 * Lays out the plant figures as a further page of a report: the inputs with their sources, then a
 * table of figures per case, then notes. The constructor of PlantPageTable does all the work,
 * moving y down the page as it adds labels below the head that FurtherPageTable copied. Nothing
 * checks y against the foot of the band, so added lines have to fit by their number. PlantPage
 * then makes the sheet from the finished table.
 */
#include "PlantPage.h"

#include <algorithm>
#include <cmath>

#include "NumText.h"

namespace korvan {

namespace {

// A line of 10 pt text and its pitch, in mm, as on the design check's page.
constexpr double line = 4.1;
constexpr double notePad = 0.7;

// Lines a text takes in a box of that width, at about 2 mm a character.
double linesFor(const std::string& text, double width)
{
    // Counts bytes, so a text with characters beyond ASCII may get a line more than it needs. A
    // note of 200 bytes in 177.4 mm gives 390 / 177.4 = 2.2, hence 3 lines; an empty text still
    // gets one.
    return std::max(1.0, std::ceil(double(text.size()) * 1.95 / width));
}

std::string inputText(const PlantInputDef& d, const PlantInputs& in)
{
    const std::optional<double>& v = in.*d.field;
    // Leaves early when there is neither a value nor a default, so the fallback below has a
    // default to read.
    if (!v && !d.defaultValue)
        return "not given";
    const double value = v ? *v : *d.defaultValue;
    // The mark goes by the value, so an entered figure equal to the default is marked too; an
    // input without a default never is.
    return shortestText(value) + " " + d.unit + (d.defaultValue == value ? " (default)" : "");
}

} // namespace

namespace detail {

PlantPageTable::PlantPageTable(const ReportSheet& report, const PlantTable& table, const PlantInputs& inputs)
    : FurtherPageTable(report)
{
    const double sectionLeft = headLeft - 3.2;
    const double right = report.page().band.width() - 2.0;
    // The columns: a figure's title, its unit, the values of the cases.
    const double unitLeft = headLeft + 71, firstValue = headLeft + 92, valueWidth = 26;
    double y = headBottom + 8.2;
    addLabel(keep("PlantTitle"), "Plant figures:", sectionLeft, y, 26, line, LabelFont::Bold, LabelBox::FitsText);
    addLabel(keep("PlantIntro"),
             "From the run's results and the inputs below, in SI units; nothing here changes a result.",
             headLeft + 35.1, y, right - headLeft - 35.1, line, LabelFont::Regular, LabelBox::Fixed);
    y += 6.3;

    addLabel(keep("InputsTitle"), "The engineer's inputs", headLeft, y, 60, line, LabelFont::Underlined,
             LabelBox::FitsText);
    y += line + 0.7;
    int n = 0;
    for (const PlantInputDef& d : plantInputs()) {
        const std::string k = std::to_string(++n);
        addLabel(keep("Input" + k), d.title, headLeft, y, 69, line, LabelFont::Regular, LabelBox::Fixed);
        addLabel(keep("InputValue" + k), inputText(d, inputs), unitLeft, y, right - unitLeft, line,
                 LabelFont::Regular, LabelBox::Fixed);
        // What the input rests on, beneath it.
        y += line;
        const std::string source = std::string(d.source) + ".";
        const double sourceLeft = headLeft + 4;
        addLabel(keep("InputSource" + k), source, sourceLeft, y, right - sourceLeft, line, LabelFont::Regular,
                 LabelBox::Fixed);
        y += line + 0.7;
    }
    y += 3;

    addLabel(keep("FiguresTitle"), "Figure", headLeft, y, 60, line, LabelFont::Underlined, LabelBox::FitsText);
    addLabel(keep("UnitTitle"), "Unit", unitLeft, y, 20, line, LabelFont::Underlined, LabelBox::FitsText);
    // Columns stand 28 mm apart. With headLeft at 10.6 they start at 102.6, 130.6 and 158.6, and
    // the third ends at 184.6, inside the right edge of 188; a fourth would not fit.
    for (int c = 0; c < int(table.columns.size()); ++c)
        addLabel(keep("CaseTitle" + std::to_string(c + 1)), table.columns[c].toStdString(),
                 firstValue + c * (valueWidth + 2), y, valueWidth, line, LabelFont::Underlined, LabelBox::FitsText);
    y += line + 0.7;

    // A copy, as the table is const; the fault joins it as the last line.
    QStringList refusals = table.refusals;
    if (!table.fault.isEmpty())
        refusals << QStringLiteral("No figure can be worked out for this run: ") + table.fault;
    n = 0;
    for (const QString& message : refusals) {
        addLabel(keep("Refusal" + std::to_string(++n)), message.toStdString(), headLeft, y, right - headLeft, line,
                 LabelFont::Regular, LabelBox::Fixed);
        y += line;
    }
    n = 0;
    for (const PlantTableRow& row : table.rows) {
        const std::string k = std::to_string(++n);
        addLabel(keep("Figure" + k), row.title.toStdString(), headLeft, y, 69, line, LabelFont::Regular,
                 LabelBox::Fixed);
        addLabel(keep("Unit" + k), row.unit.toStdString(), unitLeft, y, 20, line, LabelFont::Regular,
                 LabelBox::Fixed);
        for (int c = 0; c < int(row.values.size()); ++c)
            addLabel(keep("Value" + k + "_" + std::to_string(c + 1)), row.values[c].toStdString(),
                     firstValue + c * (valueWidth + 2), y, valueWidth, line, LabelFont::Regular, LabelBox::Fixed);
        y += line;
    }
    y += 3;
    n = 0;
    for (const QString& note : table.notes) {
        const std::string text = note.toStdString() + ".";
        const double rows = linesFor(text, right - headLeft);
        // Room for its lines on a coarse device too (a 100 dpi picture rounds
        // a line of 10 pt up to 4.3 mm), else a note of two lines would be
        // condensed onto one.
        const double height = rows * line + notePad;
        addLabel(keep("Note" + std::to_string(++n)), text, headLeft, y, right - headLeft, height,
                 LabelFont::Regular, LabelBox::Fixed);
        y += height;
    }
    // Set after the last addLabel(), since a growing vector may move its elements away from a view
    // taken earlier.
    sheetPage.labels = labels;
}

} // namespace detail

// The table is the first base in the class, so it is complete before ReportSheet reads sheetPage;
// the order of the bases decides this, not the order written here.
PlantPage::PlantPage(const ReportSheet& report, const PlantTable& table, const PlantInputs& inputs)
    : PlantPageTable(report, table, inputs), ReportSheet(sheetPage)
{
}

} // namespace korvan
