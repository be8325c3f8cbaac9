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
//   inputs.plant.KEY                    the engineer's inputs to the plant
//                                       figures (PlantFigures.h), the case's
//                                       own or else the defaults
//   results.KEY[.GAS]                   the results of `korvan run` (its
//                                       "results", a gas of a solubility as
//                                       .oxygen, .nitrogen, .air), the runs'
//                                       own figures
//   plant.KEY                           the plant figures of the run (but
//                                       the recycle ratio, a row above), with
//                                       the inputs above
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
#include "Units.h"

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

enum class ComparisonRowKind { Status, Type, Input, Result, Plant, Findings };

// Which value of a row of results is the best one, where one is: the least
// or the most.  Rows of conditions (a solubility, a pressure) have none.
enum class ComparisonBest { None, Least, Most };

struct ComparisonCell {
    QString text;                 // as the table writes it; empty for none
    std::optional<double> number; // the value, where the cell is a number
};

struct ComparisonRow {
    ComparisonRowKind kind = ComparisonRowKind::Status;
    QString key;  // "inputs.temperature_C", "results.efficiency_pct"
    QString unit; // from the quantity table ("oC", "mg/L"); empty for none
    // Inputs and the type only: the runs do not all give the same value.
    bool differs = false;
    std::vector<ComparisonCell> cells; // one per column
    // Its name as the window and the print show it: "Temperature".
    QString title;
    // The kind of its unit where another unit system shows it otherwise
    // (Units.h); nothing for a row that every system shows alike.
    std::optional<UnitKind> unitKind;
    ComparisonBest best = ComparisonBest::None;
    // Why that value is the best, for the engineer: "least packing to buy
    // and the lowest vessel".
    QString bestBecause;
};

struct Comparison {
    std::vector<ComparisonRun> runs;
    std::vector<ComparisonColumn> columns;
    std::vector<ComparisonRow> rows;
    // The units the numbers are in (comparisonInUnits).
    UnitSystem units = UnitSystem::SI;
    // Whether every run was read and ran to status ok.
    bool allRan() const;
    const ComparisonRow* row(QStringView key) const;
};

// Runs every case that was read, in the order given, and lays out the table.
Comparison compareCases(std::vector<ComparedCase> cases);

// A case file to compare, read from disk and named `name` (its file name
// where name is empty): the case, or the reason it was refused, the file
// named so in it (also one that cannot be opened).
ComparedCase comparedCaseFile(const QString& path, const QString& name = {});

// The same table in another unit system: every number of a row with a unit
// kind converted from its SI value (the exact factors of Units.h; a loading
// through the water's density at the run's temperature), its unit text that
// of the system, its text the shortest form of the converted number.  A
// loading whose run gives no density is left empty.  What differs, and the
// runs themselves, stay as they are (worked out in SI).
Comparison comparisonInUnits(const Comparison& c, UnitSystem units);

// The columns holding the best number of a row with a best (ties all of
// them, a number within 1e-12 of it, relative, tying); none where the row
// has no best, fewer than two numbers, or all of them tie.
std::vector<int> bestColumns(const ComparisonRow& row);
// The columns in the order of a row's numbers, least first or most first
// (ascending false); columns without a number last, in their own order.
std::vector<int> columnsSortedBy(const ComparisonRow& row, bool ascending);

// The same table with its columns in another order: column i is column
// order[i] of c, in every row.  An order that does not name each column
// once leaves the table as it is.
Comparison comparisonInColumnOrder(const Comparison& c, const std::vector<int>& order);

// A cell as the window and the print show it: a number with five
// significant digits at most and never an exponent ("163416", "293.15",
// "8.8703", "0.033"), any other text as it is.  The CSV and the JSON keep the
// numbers whole.
QString shownCellText(const ComparisonCell& cell);

// The table as CSV (UTF-8, CRLF line ends, numbers with "." in their
// shortest form that reads back as the same double):
//   quantity,unit,differs,<one column per run or design case>
// "differs" is "yes" or "no" on the rows of the inputs and the type, empty
// on the others.
QByteArray comparisonCsv(const Comparison& c);

// The table as JSON:
//   { "units": "si" | "us",
//     "columns": [ "a.json", "b.json case 1", ... ],
//     "rows": [ { "key": "inputs.temperature_C", "unit": "oC",
//                 "differs": true|false (inputs and type only),
//                 "values": [ one per column: a number, a text or null ] },
//               ... ],
//     "differing_inputs": [ "temperature_C", ... ],
//     "runs": [ { "name": "a.json", "status": "ok" | ... | "not_read",
//                 "message": "..." (all but ok),
//                 "road": ..., "method" | "path": ...   (a file that was read),
//                 "inputs": { ... }     (as its case file gives them, SI),
//                 "results": { ... }    (as `korvan run` writes them, SI),
//                 "findings": { "outside_model": n, "outside_practice": n,
//                               "note": n } }, ... ] }
QJsonObject comparisonJson(const Comparison& c);

} // namespace korvan
