// The comparison of cases as a printed page: one A4 landscape sheet with a
// column per run (a design's three cases side by side under its name) and a
// row per input and result, laid out and painted by the same sheet engine as
// the reports.  Up to eight runs of either road fit the page at the sheet's
// small type; a run that did not run shows its status with a note number,
// and the note at the foot of the page gives the reason.  The columns stand
// in the table's order (comparisonInColumnOrder() gives it another), a
// design's name over each case of it that the order sets apart.  The figures
// of an input the runs differ in are shaded, and the best of a row is bold
// where the page marks the best.  The rows are the table's, but for the
// oxygen and nitrogen of each solubility, which the window and the CSV hold
// and the page leaves to the air.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Comparison.h"
#include "ReportSheet.h"

namespace korvan {

namespace detail {
// The label table of the page, made from the table; it must exist before
// the sheet made from it.
struct ComparePageTable {
    ComparePageTable(const Comparison& c, bool bestMarked);

    const char* keep(const QString& text);
    void addLabel(const QString& name, const QString& caption, double left, double top, double width,
                  double height, LabelFont font, LabelBox box);

    std::deque<std::string> texts; // names and captions of the labels, kept in place
    std::vector<SheetLabel> labels;
    std::vector<QRectF> shades; // the cells of the inputs the runs differ in
    SheetPage sheetPage{};
};
} // namespace detail

class ComparePage : private detail::ComparePageTable, public ReportSheet {
public:
    explicit ComparePage(const Comparison& c, bool bestMarked = true);
};

// Whether the page prints a row of the table.
bool comparePagePrints(const ComparisonRow& row);

} // namespace korvan
