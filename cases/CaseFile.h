// Case files: the inputs of one run as the engineer would type them, in the
// units the screens show, with the project head and the road, kept as JSON.
//
//   { "format": "korvan-case", "version": 1,
//     "road": "analysis" | "design",
//     "method": "assumed" | "predicted" | "measured",     (analysis)
//     "path": "RecnsL" | ... | "AirZD",                     (design)
//     "model": "classic" | "published",                     (optional; absent: classic)
//     "project": { "name": "", "number": "", "designer": "" },
//     "inputs": { "temperature_C": 20, ... },
//     "calibration": { ... } }         (optional; SiteCalibration, Exploration.h)
//
// Reading refuses a whole file at its first fault, with one message that
// names the file, the key and the reason; nothing of a refused file is used.
// Only the form of a file is checked here (keys, types, numbers that read as
// numbers); whether a value lies in its range is the input check's, made
// when the case is run or its screens are walked (CaseRun.h).
//
// Everything here may be used from several threads at once.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Explore.h"
#include "PlantFigures.h"
#include "PropertyModel.h"
#include "RunType.h"

namespace korvan {

// One value as the file gives it: a JSON number, or a text that reads as a
// number as a whole (blanks around it allowed).
struct CaseValue {
    bool isNumber = false;
    double number = 0; // a JSON number
    QString text;      // a text, as given (blanks included)

    static CaseValue fromNumber(double v);
    static CaseValue fromText(const QString& t);
    // What an edit shows for the value, and what the report prints where it
    // prints a value as typed: the text as given, or the number in its
    // shortest form that reads back as the same double ("12.5").
    QString typedText() const;
    bool operator==(const CaseValue&) const = default;
};

// One key of "inputs": one value, or three (one per design case) for the
// hydraulic loadings and the saturator diameters of a design.
struct CaseEntry {
    QString key;
    std::vector<CaseValue> values;
    bool operator==(const CaseEntry&) const = default;
};

// A case is a run of one type (its road, and the analysis method or the
// design path) with the values it is given.
struct Case : RunType {
    QString projectName, projectNumber, projectDesigner;
    // Every key the road, method or path takes, in the order the screens ask
    // for them (caseInputKeys()).
    std::vector<CaseEntry> inputs;
    // The property model the case runs in (PropertyModel.h).  A classic
    // case is written without the key, as every file was before the key.
    PropertyModel model = PropertyModel::Classic;
    // Reserved for the site calibration: kept as read and written back
    // unchanged; nothing here looks inside it.
    std::optional<QJsonObject> calibration;
    // The engineer's inputs to the plant figures (PlantFigures.h), where the
    // case gives them; a case without them is written without the key.
    std::optional<PlantInputs> plant;

    const CaseEntry* find(QStringView key) const;
    // Sets the value of a key (every case of a three-case key), adding the key
    // where it is not yet there.
    void set(const QString& key, const CaseValue& value);
    // Sets one case (0..2) of a three-case key.
    void setCase(const QString& key, int caseIndex, const CaseValue& value);
    bool operator==(const Case&) const = default;
};

// "analysis", "design"; "assumed", "predicted", "measured"; "RecnsL".."AirZD".
QString roadName(Road road);
QString methodName(AnalysisMethod method);
QString pathName(PathCode path);
// Nothing for a name that is none of them.
std::optional<AnalysisMethod> methodNamed(QStringView name);
std::optional<PathCode> pathNamed(QStringView name);

// The input keys a run type takes, in the order the screens ask for them.
QStringList caseInputKeys(RunType type);
// Every input key of every road, in a fixed order (the columns of a table
// of cases).
QStringList allCaseInputKeys();
// Whether a key holds three values (one per design case) on that road.
bool isThreeCaseKey(Road road, QStringView key);

// What reading gave: the case, or the one message of its refusal.
struct CaseReading {
    std::optional<Case> value;
    QString message; // "<file>: <key>: <reason>"
    QString key;     // the key refused, as a path: "inputs.temperature_C"; empty for the file
    QString reason;
    bool ok() const { return value.has_value(); }
};

// The most a case file may hold; a larger one is refused unread.
inline constexpr qsizetype maxCaseFileBytes = 4 * 1024 * 1024;

// Reads a case from the bytes of a file; fileName names it in messages.
CaseReading readCase(const QByteArray& bytes, const QString& fileName);
// Reads a case file from disk (an unreadable file is refused with the
// system's reason).
CaseReading readCaseFile(const QString& path);

// A case from the cells of one row of a table of cases: columns "road",
// "method", "path", "project_name", "project_number", "project_designer",
// the input keys, the three-case keys with "_1", "_2", "_3" appended
// ("hydraulic_loading_kg_m2s_2"), and the keys of the plant object with
// "plant_" before them (plantColumn()).  Every cell is a text; a blank cell
// is a missing value; a column the road does not use must be blank.  A
// table with any plant column gives each row a plant object of its plant
// cells that are not blank (a blank one: the default), each read as the
// edits read a number and refused outside its range as in a case file.
// source names the row in messages ("cases.csv, row 12").
CaseReading caseFromCells(const QList<QPair<QString, QString>>& cells, const QString& source);
// The cells of a case in the same columns (the keys the case does not take
// are left out; the plant columns where the case has a plant object, all of
// them, blank for an input not given).
QList<QPair<QString, QString>> caseCells(const Case& c);
// The column of a key of the plant object: "plant_pump_efficiency_pct", as
// the project head's "name" is "project_name".
QString plantColumn(const PlantInputDef& d);
// The columns of caseFromCells() for every road, in a fixed order (the
// plant columns last, in the order of plantInputs()).
QStringList allCaseColumns();

// The file's text: UTF-8, keys in a fixed order (the order of the sketch
// above, the inputs in caseInputKeys() order), numbers in their shortest
// form that reads back as the same double, texts as given; ends in a
// newline.  Reading it gives the same case.
QByteArray writeCase(const Case& c);
// Writes the file atomically: a failed write leaves any old file whole.
// A case whose text the reader would refuse (larger than a case file may
// be, say) is not written at all.  Returns an empty text on success, else
// the message that says why (naming the file).
QString saveCaseFile(const Case& c, const QString& path);

// Whether a text, blanks (spaces, tabs) around it aside, is one number as
// the edits read numbers: an optional sign, digits with an optional "." (at
// least one digit), an optional exponent with at least one digit.
bool readsAsNumber(QStringView text);

// The longest text a case holds in a value or the project head: what an edit
// of the screens holds (a longer one would be cut there without a word).
inline constexpr qsizetype caseTextLength = 32767;

// A text as a message shows it on one line: control characters, U+FEFF and
// the line and paragraph separators written as JSON escapes ("\u0000",
// "\n"), so that none cuts the message, breaks its line or hides in it.
QString escapedText(QStringView text);
// The same in double quotes, as messages quote a value.
QString quotedText(QStringView text);

// The shortest text that reads back as the same double, "." as decimal
// separator: 12.5, 0.1, 1e+300.
QString shortestNumber(double v);

// A complete case of typical values to start from.
Case templateCase(RunType type);

} // namespace korvan
