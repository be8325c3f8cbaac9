// The plant figures as a page of a report: the figures of the run per case
// with their SI units and the engineer's inputs they were worked out from,
// under the head of the report's own page, laid out and painted by the same
// sheet engine.  Made when a report with the plant figures is previewed or
// printed, from the run of that moment.
#pragma once

#include "DesignCheckPage.h"
#include "PlantTable.h"

namespace korvan {

namespace detail {
struct PlantPageTable : FurtherPageTable {
    PlantPageTable(const ReportSheet& report, const PlantTable& table, const PlantInputs& inputs);
};
} // namespace detail

class PlantPage : private detail::PlantPageTable, public ReportSheet {
public:
    // table in SI units, worked out from inputs.
    PlantPage(const ReportSheet& report, const PlantTable& table, const PlantInputs& inputs);
};

} // namespace korvan
