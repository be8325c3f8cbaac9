// The analysis report: one A4 page with every input and result of an
// analysis of an existing saturator, and a mark beside each value the user
// entered.  The analysis screens write its labels as the user goes.
#pragma once

#include "ReportSheet.h"

namespace korvan {

class TA_Rep2Form : public ReportSheet {
    Q_OBJECT

public:
    explicit TA_Rep2Form(QObject* parent = nullptr);
};

} // namespace korvan
