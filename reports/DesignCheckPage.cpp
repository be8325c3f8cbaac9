#include "DesignCheckPage.h"

#include <algorithm>
#include <cmath>

namespace korvan {

namespace {

// The labels of the report's head, copied to the same places.
const char* const headLabels[] = {"QRLabel4", "ProjNameLabel", "DateLabel", "QRSysData1", "Projname",
                                  "ProjNoLabel", "ProjNo", "DesignerLabel", "Designer"};

// Lines of the findings, in mm: a line of 10 pt text and its pitch, and the
// gap between two groups.  With these, the most findings a run can have (every
// check outside, three cases each, and the notes of three cases) fit the page.
constexpr double line = 4.1;
// The room a line of several takes: a device of 96 or 100 dots per inch (the
// preview, a picture) rounds a line of 10 pt up to 4.3 mm.
constexpr double coarseLine = 4.45;

// Characters, not bytes, of a UTF-8 text.
std::size_t utf8Length(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}
constexpr double groupGap = 0.7;

const char* severityWord(Severity s)
{
    switch (s) {
    case Severity::OutsideModel: return "Outside the model";
    case Severity::OutsidePractice: return "Outside practice";
    case Severity::Note: break;
    }
    return "Note";
}

std::string casePrefix(const Finding& f)
{
    return f.caseNumber ? "Case " + std::to_string(f.caseNumber) + ": " : std::string();
}

} // namespace

namespace detail {

const char* FurtherPageTable::keep(std::string text)
{
    texts.push_back(std::move(text));
    return texts.back().c_str();
}

void FurtherPageTable::addLabel(const char* name, std::string caption, double left, double top, double width,
                              double height, LabelFont font, LabelBox box)
{
    labels.push_back({name, keep(std::move(caption)), left, top, width, height, font, box});
}

FurtherPageTable::FurtherPageTable(const ReportSheet& report)
{
    const SheetPage& first = report.page();
    sheetPage.objectName = first.objectName;
    sheetPage.bandName = first.bandName;
    sheetPage.margins = first.margins;
    sheetPage.band = first.band;

    // The head as the report's page has it, with the texts it prints now.
    for (const char* name : headLabels) {
        const auto it = std::find_if(first.labels.begin(), first.labels.end(),
                                     [&](const SheetLabel& l) { return std::string_view(l.name) == name; });
        if (it == first.labels.end())
            continue;
        SheetLabel head = *it;
        head.caption = keep(head.box == LabelBox::Date ? std::string() : report.caption(name).toStdString());
        labels.push_back(head);
        if (std::string_view(name) == "ProjNameLabel")
            headLeft = head.left;
        headBottom = std::max(headBottom, head.top + head.height);
    }
}

CheckPageTable::CheckPageTable(const ReportSheet& report, const std::vector<Finding>& findings)
    : FurtherPageTable(report)
{
    const SheetPage& first = report.page();
    const double sectionLeft = headLeft - 3.2;
    const double second = headLeft + 35.1; // quantity, range, values of cases, explanation
    const double third = headLeft + 97.0;  // the values of a check
    const double right = first.band.width() - 2.0;
    double y = headBottom + 8.2;
    addLabel(keep("CheckTitle"), "Design check:", sectionLeft, y, 24, line, LabelFont::Bold, LabelBox::FitsText);
    addLabel(keep("CheckIntro"), "Each finding names its source, a rule of thumb as one; nothing here changes a result.",
             second, y, right - second, line, LabelFont::Regular, LabelBox::Fixed);
    y += 6.3;

    const bool anyOutside = std::any_of(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.severity != Severity::Note; });
    if (!anyOutside) {
        addLabel(keep("CheckNone"), "No value of this run leaves a range.", headLeft, y, right - headLeft, line,
                 LabelFont::Regular, LabelBox::Fixed);
        y += line + groupGap;
    }

    for (std::size_t i = 0; i < findings.size();) {
        std::size_t end = i;
        while (end < findings.size() && findings[end].id == findings[i].id)
            ++end;
        const Finding& f = findings[i];
        const std::string n = std::to_string(++groups);
        addLabel(keep("Severity" + n), severityWord(f.severity), headLeft, y, 34, line, LabelFont::Bold,
                 LabelBox::Fixed);
        addLabel(keep("Quantity" + n), f.quantity, second, y, third - second - 1, line, LabelFont::Regular,
                 LabelBox::Fixed);
        if (f.severity == Severity::Note) {
            // A band per case, each on its line.
            for (std::size_t k = i; k < end; ++k) {
                y += line;
                addLabel(keep("Value" + n + "_" + std::to_string(k - i + 1)),
                         casePrefix(findings[k]) + findings[k].valueText + " " + keptTogether(findings[k].range), second, y,
                         right - second, line, LabelFont::Regular, LabelBox::Fixed);
            }
        } else {
            std::string values;
            for (std::size_t k = i; k < end; ++k)
                values += (k > i ? "; " : "") + casePrefix(findings[k]) + findings[k].valueText;
            addLabel(keep("Value" + n), values, third, y, right - third, line, LabelFont::Regular, LabelBox::Fixed);
            y += line;
            addLabel(keep("Range" + n), "Range: " + keptTogether(f.range), second, y, right - second, line, LabelFont::Regular,
                     LabelBox::Fixed);
        }
        y += line;
        // Two lines, or as many as a longer text takes at about 105
        // characters a line, so that its letters keep the page's size.
        const std::string meaning = keptTogether(f.explanation) + " Source: " + f.source + ".";
        const double rows = std::max(2.0, std::ceil(double(utf8Length(meaning)) / 105.0));
        // Its box has room for its lines on a coarse device too, else they
        // would be condensed onto one line fewer.
        const double height = rows * coarseLine;
        addLabel(keep("Meaning" + n), meaning, second, y, right - second, height, LabelFont::Regular,
                 LabelBox::Fixed);
        y += height + groupGap;
        i = end;
    }
    sheetPage.labels = labels;
}

} // namespace detail

DesignCheckPage::DesignCheckPage(const ReportSheet& report, const std::vector<Finding>& findings)
    : CheckPageTable(report, findings), ReportSheet(sheetPage)
{
}

} // namespace korvan
