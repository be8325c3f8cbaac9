// The design check as a page of a report: the findings of the run under the
// head of the report's own page (its title, project, number, designer and
// date), laid out and painted by the same sheet engine.  Made when a report
// with the design check is previewed or printed, from the findings of that
// moment, and printed after the report's page.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "DesignCheck.h"
#include "ReportSheet.h"

namespace korvan {

namespace detail {
// The label table of a further page of a report, under the head of the
// report's own page; it must exist before the sheet made from it.
struct FurtherPageTable {
    // The page's frame and head as the report's page has them, with the
    // texts the head prints now.
    explicit FurtherPageTable(const ReportSheet& report);

    const char* keep(std::string text);
    void addLabel(const char* name, std::string caption, double left, double top, double width,
                  double height, LabelFont font, LabelBox box);

    std::deque<std::string> texts; // names and captions of the labels, kept in place
    std::vector<SheetLabel> labels;
    SheetPage sheetPage{};
    // Where the head's project name starts and where the head ends, in mm.
    double headLeft = 0, headBottom = 0;
};

// The label table of the page, made from the findings.
struct CheckPageTable : FurtherPageTable {
    CheckPageTable(const ReportSheet& report, const std::vector<Finding>& findings);
    // One group per check that found something, the values of its cases
    // together, in the order of the findings.
    int groups = 0;
};
} // namespace detail

class DesignCheckPage : private detail::CheckPageTable, public ReportSheet {
public:
    DesignCheckPage(const ReportSheet& report, const std::vector<Finding>& findings);
};

} // namespace korvan
