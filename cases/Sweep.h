// One input of a case stepped over a range, and the table of results a
// sweep writes: the case's cells, then how each run ended, the ids of the
// design check's findings (each once, separated by blanks), one column for
// every field of the run record (blank where the run did not store it), and
// the plant figures (blank where the run did not finish or cannot give
// them).  A batch writes its rows of results in the same columns after the
// cells of its own table.  The values are written in SI units, the record's
// fields in the record's own, or in US customary units (Units.h: a record
// field or figure whose kind converts is converted and named after its
// unit); the case's cells stay as given.
//
// Everything here may be used from several threads at once.
#pragma once

#include "CaseFile.h"
#include "CaseRun.h"
#include "Units.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// The values of a sweep from `from` to `to` in `steps` equal steps: steps + 1
// values, the first `from` and the last `to` exactly, every one finite where
// both ends are.  (An end that is not finite gives values that are not
// either, which the input step refuses.)
std::vector<double> sweepValues(double from, double to, int steps);

// The case with one input set to a value; for a key of the three design
// cases, all three cases take it.
Case sweptCase(const Case& base, const QString& key, double value);

// The columns of a row of results after the row's inputs.
class ResultColumns {
public:
    // plant: with the plant figures' columns (a batch writes them only when
    // asked: they nearly double the bytes of a row).
    explicit ResultColumns(UnitSystem units = UnitSystem::SI, bool plant = true);
    // Appends "status,message,findings,<record fields>,<plant figures>"
    // (the last where the columns have them).
    // The plant figures' columns: for each figure of plantFigureDefs() in
    // its order, plant_KEY (an analysis's figure), then plant_KEY_1,
    // plant_KEY_2, plant_KEY_3 (a design's three cases), KEY the figure's
    // key in the system's units (plant_pump_energy_Wh_m3_2,
    // plant_pump_energy_kWh_Mgal_2).
    void appendHeader(std::string& out) const;
    // Appends the cells of one result of the case c, whose plant object (or
    // the defaults) the figures take.
    void appendResult(std::string& out, const CaseResult& result, const Case& c) const;
    // The cells of a row that did not get to run: its status and message,
    // the rest blank.
    void appendRefusal(std::string& out, std::string_view status, const QString& message) const;

    // A run of both models: after the columns above, those of the published
    // run with "pub_" before their names (pub_status, pub_message,
    // pub_findings, pub_<record fields>), then the headline results'
    // difference in per cent, 100 (classic - published) / published:
    // diff_pct_Cseq, diff_pct_asup, diff_pct_ns, diff_pct_z and those of the
    // three design cases (asup1..3, ns1..3, z1..3), each blank where either
    // run did not store the field.
    void appendPublishedHeader(std::string& out) const;
    void appendPublished(std::string& out, const CaseResult& classic, const CaseResult& published,
                         const Case& c) const;
    // The published columns of a row that did not get to run.
    void appendPublishedRefusal(std::string& out, std::string_view status, const QString& message) const;

    UnitSystem units() const { return m_system; }

private:
    void appendPlant(std::string& out, const CaseResult& result, const Case& c) const;
    // ",<prefix><column>" for every record and plant column.
    void appendNames(std::string& out, std::string_view prefix) const;
    UnitSystem m_system;
    std::vector<std::string> m_fields;  // the record's fields, in its order
    std::vector<std::string> m_names;   // their columns in the system's units
    std::vector<OutputColumn> m_units;  // their conversions (US customary only)
    bool m_loading = false;             // a converted loading, which needs the density
    std::vector<std::string> m_plant;   // the plant figures' columns
    std::vector<OutputColumn> m_plantUnits; // a figure's conversion
    std::vector<int> m_headline;        // the fields of the diff_pct_ columns
};

// A sweep's table: the columns of the base case's cells (caseCells()), then
// the result columns; one CRLF-ended record per row.
class SweepTable {
public:
    explicit SweepTable(bool both = false, UnitSystem units = UnitSystem::SI)
        : m_both(both), m_results(units) {}
    std::string header(const Case& base) const;
    void appendRow(std::string& out, const Case& c, const CaseResult& result) const;
    // A row of both models (the table made with both).
    void appendRow(std::string& out, const Case& c, const CaseResult& result,
                   const CaseResult& published) const;

private:
    void appendRow(std::string& out, const Case& c, const CaseResult& result, const CaseResult* published) const;
    bool m_both;
    ResultColumns m_results;
};

// Runs the base case at each of the values of one input and writes the
// sweep's table: its header, then one row a value.  The text is handed to
// write as it grows past a chunk and at the end (write may empty it; false
// stops the sweep, which then returns false).  allRan, where given, tells
// whether every row ran to status ok.  units: the results' unit system.
bool writeSweepTable(const Case& base, const QString& key, const std::vector<double>& values,
                     const std::function<bool(std::string& text)>& write, bool* allRan = nullptr,
                     const ModelChoice& model = {}, UnitSystem units = UnitSystem::SI);

} // namespace korvan
