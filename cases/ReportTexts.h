// The texts a finished run writes on its report sheet, label by label,
// worked out without screens: from the run record, the values as typed and
// the formats of the quantities.  They are the texts the screens write as
// the engineer walks them: a value the report prints as typed is the text
// typed; a computed value is Str of the record in its shown format.  Plain
// C++, as the core.
#pragma once

#include <string>
#include <vector>

#include "GlobalVar.h"
#include "PathTable.h"
#include "Quantities.h"
#include "ReportValue.h"

namespace korvan {

// A value as typed: the quantity, its case (0..2 for a case family, else 0)
// and the text.
struct TypedValue {
    QuantityId id;
    int caseIndex = 0;
    std::string text;
};

// The three free texts of the report head.
struct ReportHead {
    std::string name, number, designer;
};

// Every label an analysis by that method writes, in the order the screens
// first write them, each with the text it ends with; the head first.
std::vector<ReportValue> analysisReportTexts(const Global_Var& g, AnalysisMethod method,
                                             const std::vector<TypedValue>& typed,
                                             const ReportHead& head);
// The same for a design along that path.
std::vector<ReportValue> designReportTexts(const Global_Var& g, const PathInfo& path,
                                           const std::vector<TypedValue>& typed,
                                           const ReportHead& head);

} // namespace korvan
