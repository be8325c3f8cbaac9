// The design check: where a run leaves the ground its correlations were
// fitted on, or the range of common dissolved-air-flotation practice, and
// how far the result of the Onda model may lie from the one shown.  The check
// only reads the run record; it never blocks a run or changes a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GlobalVar.h"

namespace korvan {

enum class Severity {
    OutsideModel,    // outside the data a correlation was fitted on
    OutsidePractice, // outside common practice (a rule of thumb)
    Note,            // always given where it applies
};

// "outside_model", "outside_practice", "note".
std::string_view severityId(Severity s);

// Which road the record was last walked on.  The record alone cannot tell:
// nsMethod and DesPath keep their codes into the next run of the other kind.
enum class RunRoad { Analysis, Design };

struct Finding {
    std::string id;          // "onda_froude"
    Severity severity = Severity::Note;
    std::string quantity;    // what was checked, with its symbol
    int caseNumber = 0;      // 1..3 for a value of a design case, 0 for a value of the whole run
    double value = 0;        // in the unit of valueText (%, m, kg/m2s, °C, kPa or none)
    std::string valueText;   // the value as shown, with its unit
    std::string range;       // the range it was checked against, as shown
    std::string explanation; // one line: what it means for the result
    std::string source;      // where the range comes from
};

// The findings of a run, in a fixed order (the order of the checks, and
// within a check the case order): one finding for every value that leaves its
// range (a value on a bound is inside), and the accuracy note of the Onda
// model wherever the run used it.
std::vector<Finding> checkRun(const Global_Var& g, RunRoad road);
// The same, without the accuracy note (which runs the Onda model twice more):
// the ranges alone, for a curve of many runs.
enum class CheckScope { All, RangesOnly };
std::vector<Finding> checkRun(const Global_Var& g, RunRoad road, CheckScope scope);
// What each finding holds: every text, or only what names it (id, severity,
// case and value; the texts empty, and the accuracy note without its band,
// which is not worked out).  The same findings in the same order either way.
enum class FindingTexts { All, IdsOnly };
std::vector<Finding> checkRun(const Global_Var& g, RunRoad road, CheckScope scope,
                              FindingTexts texts);
// The same into `findings`, whose elements and texts are written over (a
// caller that checks run after run keeps their room).
void checkRun(const Global_Var& g, RunRoad road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings);

} // namespace korvan
