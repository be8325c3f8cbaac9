// Running a case without screens: its values go into a fresh run record
// through the same input step as the edits (the same conversion, scale,
// check and message; the typed-length limits of the edits bind typing only
// and do not apply), the run goes through the same chains as the wizard's
// Next buttons, and the result tells how it ended, what the record holds,
// what the printed report would show and what the design check finds.
//
// runCase() uses no program-wide state: cases may run on several threads at
// once.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CaseFile.h"
#include "DesignCheck.h"
#include "GlobalVar.h"
#include "ReportValue.h"

namespace korvan {

enum class CaseStatus {
    Ok,
    Refused,     // one or more values refused by their input check
    Fault,       // a floating-point fault in a step
    NoAgreement, // no efficiency agrees with the measured readings
    NotSettled,  // the loadings of the diameter iteration did not settle
};
// "ok", "refused", "fault", "no_agreement", "not_settled".
QString statusName(CaseStatus status);

// A value its input check refused, with the message its screen shows (the
// lines of a message of several labels joined by blanks; a screen that
// refuses without a word gives the reason in the program's words).
struct InputRefusal {
    QString key;
    int caseNumber = 0; // 1..3 for a case of a three-case key, else 0
    QString message;
};

// A record field the run stored, by its name in the run record.
struct RecordValue {
    std::string_view name; // "TK", "CsOeq", "ns1", in static storage
    double value = 0;
    int field = -1;   // its place in recordFields()
};

struct CaseResult {
    CaseStatus status = CaseStatus::Ok;
    // The fault's message, or what the screens say when no efficiency agrees
    // or the loadings do not settle; with Refused, the refusals' messages
    // one per line.
    QString message;
    std::vector<InputRefusal> refusals;
    // The record as the run left it.
    Global_Var record;
    // The fields the run stored (inputs included), in the record's order.
    std::vector<RecordValue> recordValues;
    // The report labels a finished run writes (ReportTexts.h), the head
    // (project name, number, designer) from the case; empty for a run that
    // did not finish.
    std::vector<ReportValue> report;
    // The design check of a finished run (empty otherwise).
    std::vector<Finding> findings;
    bool ok() const { return status == CaseStatus::Ok; }
};

CaseResult runCase(const Case& c);
// The same with the passes of the diameter iteration bounded otherwise.
CaseResult runCase(const Case& c, int maxLoadingPasses);

// What a run works out besides its record.  The report texts and the design
// check cost several times the chains themselves; a table of results that
// needs neither leaves them out.
struct CaseRunParts {
    bool report = true;
    bool findings = true;
    int maxLoadingPasses = 0; // 0: the wizard's bound
    // The design check in full with the published model's note (a case run
    // in the published model gets the full check without it), in full, or
    // its ranges without the accuracy note.
    CheckScope check = CheckScope::WithPublished;
    // The findings with their texts, or only what names them (a table of
    // results holds their ids, a curve marks where they fall).
    FindingTexts findingTexts = FindingTexts::All;
    // The fields the run stored, by name (recordValues); a curve reads the
    // record itself.
    bool storedFields = true;
};
CaseResult runCase(const Case& c, const CaseRunParts& parts);
// The same into `result`, written over: a caller that runs case after case
// keeps the room its lists took.
void runCase(const Case& c, const CaseRunParts& parts, CaseResult& result);

// The output of `korvan run`:
//   { "status": "ok" | "refused" | "fault" | "no_agreement" | "not_settled",
//     "message": "...",                              (all but ok)
//     "refused": [ { "key": "...", "case": 1|2|3|null, "message": "..." } ],  (refused)
//     "road": ..., "method" | "path": ...,
//     "record": { "TK": 293.15, ... },
//     "report": { "TCOut": "20", ... },
//     "results": { "temperature_K": 293.15, ... },
//     "findings": [ { "id", "severity", "quantity", "value", "value_text",
//                     "range", "explanation", "source", "case": 1|2|3|null } ] }
QJsonObject runOutputJson(const Case& c, const CaseResult& r);
// The same with the run of the case in the published model beside it (a
// run of both models): "published": { "status", "message" (all but ok),
// "record", "results", "difference_pct" } after "results", the record and
// results shaped and named as the classic ones, and difference_pct the
// headline results (max_solubility_saturator_mg_L of the air,
// excess_air_supplied_mg_L, and efficiency_pct or packing_depth_mm, the one
// the run works out) as how far the classic figure lies from the published
// one, in per cent of the published: 100 (classic - published) / published.
// A published run that did not run to the end has its status and message,
// and empty record and results.
QJsonObject runOutputJson(const Case& c, const CaseResult& r, const CaseResult& published);

// The model a command runs a case in: the case's own (model unset), the
// one given, or both side by side (both: the classic run, and the
// published one beside it).
struct ModelChoice {
    std::optional<PropertyModel> model;
    bool both = false;
    // "classic", "published" or "both"; nothing for any other name.
    static std::optional<ModelChoice> named(QStringView name);
    // The case as the choice runs it first (both: in the classic model).
    Case applied(const Case& c) const;
};
// The readable summary of a run with case-file style keys (part of the
// output above).
QJsonObject caseResultsJson(const Case& c, const CaseResult& r);

// Every record field a run may store, in the record's order: the columns of
// a table of results.  A run stores a subset of them (recordValues).
QStringList recordFieldNames();

} // namespace korvan
