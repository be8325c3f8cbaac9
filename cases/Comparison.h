// Several runs side by side: case files (or the run on the screens) read and
// run, and laid out as one table without any drawing.  Each run has a column,
// a design three (one per design case); each row is one input or one result
// with its unit, and the rows of the inputs say whether the runs differ in
// them.  A file that could not be read, or a run that did not end (its values
// refused, a fault), keeps its column with the reason.
//
// The rows, from the top:
//   status, message                     how each run ended and why not ok
//   road, method, path                  the run's type (method: analyses,
//                                       path: designs)
//   inputs.KEY                          every input key any run takes, as the
//                                       case file gives it
//   results.KEY[.GAS]                   the results of `korvan run` (its
//                                       "results", a gas of a solubility as
//                                       .oxygen, .nitrogen, .air), the runs'
//                                       own figures
//   findings.SEVERITY                   the design check's findings counted
//                                       by severity (outside_model,
//                                       outside_practice, note); a design
//                                       case's column counts those of its
//                                       case and those of every case
// What is one for a whole design (its status, a value common to the three
// cases) stands in each of its columns.  A cell is empty where the run does not have the row (a key its road does
// not take, a run that did not end).  An input (or the road, method, path)
// differs when the runs that were read do not all give it the same value, a
// run without it counting as one more value.
//
// Everything here is Qt Core; it may be used from any thread.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "CaseFile.h"
#include "CaseRun.h"

namespace korvan {

// A run to compare: its name (the file's, as the engineer gave it) and the
// case, or the message of the file's refusal.
struct ComparedCase {
    QString name;
    std::optional<Case> value;
    QString refusal;
};

struct ComparisonRun {
    QString name;
    std::optional<Case> value; // nothing for a file that could not be read
    QString refusal;           // then the reason
    CaseResult result;         // its run (a case that was read)
    // "ok", the run's status (statusName()), or "not_read".
    QString status() const;
    // Why it did not run to status ok; empty when it did.
    QString message() const;
    bool ran() const { return value && result.ok(); }
    // Its columns: one per design case, else one.
    int columns() const { return value && value->road == Road::Design ? 3 : 1; }
};

struct ComparisonColumn {
    int run = 0;        // its place in Comparison::runs
    int caseNumber = 0; // 1..3 for a design's case, else 0
    QString title;      // "a.json", "b.json case 2"
};

enum class ComparisonRowKind { Status, Type, Input, Result, Findings };

struct ComparisonCell {
    QString text;                 // as the table writes it; empty for none
    std::optional<double> number; // the value, where the cell is a number
};

struct ComparisonRow {
    ComparisonRowKind kind;
    QString key;  // "inputs.temperature_C", "results.efficiency_pct"
    QString unit; // from the quantity table ("oC", "mg/L"); empty for none
    // Inputs and the type only: the runs do not all give the same value.
    bool differs = false;
    std::vector<ComparisonCell> cells; // one per column
};

struct Comparison {
    std::vector<ComparisonRun> runs;
    std::vector<ComparisonColumn> columns;
    std::vector<ComparisonRow> rows;
    // Whether every run was read and ran to status ok.
    bool allRan() const;
    const ComparisonRow* row(QStringView key) const;
};

// Runs every case that was read, in the order given, and lays out the table.
Comparison compareCases(std::vector<ComparedCase> cases);

// The table as CSV (UTF-8, CRLF line ends, numbers with "." in their
// shortest form that reads back as the same double):
//   quantity,unit,differs,<one column per run or design case>
// "differs" is "yes" or "no" on the rows of the inputs and the type, empty
// on the others.
QByteArray comparisonCsv(const Comparison& c);

// The table as JSON:
//   { "rows": [ { "key": "inputs.temperature_C", "unit": "oC",
//                 "differs": true|false (inputs and type only) }, ... ],
//     "differing_inputs": [ "temperature_C", ... ],
//     "runs": [ { "name": "a.json", "status": "ok" | ... | "not_read",
//                 "message": "..." (all but ok),
//                 "road": ..., "method" | "path": ...   (a file that was read),
//                 "inputs": { ... }     (as its case file gives them),
//                 "results": { ... }    (as `korvan run` writes them),
//                 "findings": { "outside_model": n, "outside_practice": n,
//                               "note": n } }, ... ] }
QJsonObject comparisonJson(const Comparison& c);

} // namespace korvan
