// The report dialog at the end of an analysis: the head texts of the
// analysis report, its preview and its printing.
#pragma once

#include "ReportDialog.h"

namespace korvan {

class TA_Rep1Form : public ReportDialog {
    Q_OBJECT

public:
    TA_Rep1Form();
};

} // namespace korvan
