// The analysis report: one A4 page with every input and result of an
// analysis of an existing saturator, and a mark beside each value the user
// entered.  Its labels are written from the analysis run's state when the
// report is asked for (Reports.h).
#pragma once

#include "ReportSheet.h"

namespace korvan {

class TA_Rep2Form : public ReportSheet {
    Q_OBJECT

public:
    explicit TA_Rep2Form(QObject* parent = nullptr);
};

} // namespace korvan
