// The design report: one A4 page with every input and result of a saturator
// design, the three design cases side by side, and a mark beside each row
// the designer entered.  Its labels are written from the design run's state
// when the report is asked for (Reports.h).
#pragma once

#include <span>
#include <vector>

#include "ReportSheet.h"

namespace korvan {

class TD_Rep2Form : public ReportSheet {
    Q_OBJECT

public:
    explicit TD_Rep2Form(QObject* parent = nullptr);

    // The case rows a design path (1 to 8, the codes of DesPath) fills from
    // the designer's entries on its first screen; it computes the others.
    static std::vector<const char*> enteredRows(int desPath);
};

} // namespace korvan
