// The report dialog at the end of an design: the head texts of the
// design report, its preview and its printing.
#pragma once

#include "ReportDialog.h"

namespace korvan {

class TD_Rep1Form : public ReportDialog {
    Q_OBJECT

public:
    TD_Rep1Form();
};

} // namespace korvan
