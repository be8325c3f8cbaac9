// The texts a finished run writes on its report sheet, label by label,
// worked out without screens: from the run record, the values as typed and
// the formats of the quantities.  They are the texts the screens write as
// the engineer walks them: a value the report prints as typed is the text
// typed; a computed value is Str of the record in its shown format.  Plain
// C++, as the core.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GlobalVar.h"
#include "PathTable.h"
#include "Quantities.h"
#include "ReportValue.h"
#include "Runs.h"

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

// What happened in a walk of the screens that its report shows, in the order
// it happened.  Each event keeps what the report needs of it: a text as
// typed, or the record as it stood.
struct RunEvent {
    enum class Kind {
        // A value entered through its edit's check (not one too large to
        // hold): the quantity, its case and the text.
        Entered,
        // A condition the first screen's Next took as its edit showed it.
        Taken,
        // The solubility screen shown: the record.
        SolubilityShown,
        // A way to the efficiency run (the assumed efficiency's outputs, the
        // prediction's or the measurement's Next): the method, how far it
        // got, its status and the record.
        EfficiencyStep,
        // The assumed efficiency's Next worked out the air supplied: the
        // record.
        AirSupplied,
        // The analysis reached its result with the method.
        MethodUsed,
        // The design options screen opened the path.
        PathChosen,
        // A path's results screen shown: the path and the record.
        ResultsShown,
        // An air supply screen shown (screen 1: one result for all cases, 2:
        // one per case): the record.
        AirSupplyShown,
    };
    Kind kind;
    QuantityId id{};
    int caseIndex = 0;
    std::string text = {};
    AnalysisMethod method = AnalysisMethod::Assumed;
    RunStage reached = RunStage::None;
    RunStatus status = RunStatus::Ok;
    int path = 0; // a path's code (DesPath), or an air supply screen's number
    std::optional<Global_Var> record = {};
};

// The report of a walk: every label the walk's events write, each with the
// text it ends with, and whether the rows only the prediction writes print
// as at start (the analysis reached its result by another method).
struct WalkReport {
    std::vector<ReportValue> texts;
    bool predictionAtStart = false;
};
// An event that keeps no record takes `record` (a finished run's, for all
// its events).
WalkReport walkReport(Road road, std::span<const RunEvent> events, const ReportHead* head,
                      const Global_Var* record = nullptr);

// How far a walk's report got: the labels its events wrote, in the order
// first written, each with the text it ends with (the head is none of them),
// and what the walk keeps of what it went through.  Plain values, so that a
// long walk can keep its older events as this and let them go.
struct WalkState {
    std::vector<ReportValue> texts;
    bool predictionAtStart = false;
    int path = 0; // the code of the path opened last, 0 for none
};
// The walk carried on from `from` by the events.
WalkState walkOn(Road road, WalkState from, std::span<const RunEvent> events,
                 const Global_Var* record = nullptr);
// The report of a walk that got to `from` and went on by the events: the
// same as that of all its events, the head first.
WalkReport walkReport(Road road, const WalkState& from, std::span<const RunEvent> events,
                      const ReportHead* head, const Global_Var* record = nullptr);

// The value cells that only the predicted efficiency writes on the analysis
// report: flow per saturator, diameter, packing depth, packing area and size,
// critical surface tension.
extern const char* const predictionCells[6];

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
