// The design report: one A4 page with every input and result of a saturator
// design, the three design cases side by side, and a mark beside each row
// the designer entered.  The design screens write its labels as they go.
#pragma once

#include "ReportSheet.h"

namespace korvan {

class TD_Rep2Form : public ReportSheet {
    Q_OBJECT

public:
    explicit TD_Rep2Form(QObject* parent = nullptr);
};

} // namespace korvan
