// Running a table of cases on all cores: a reader thread cuts the table into
// parts at record ends as it reads it, each part is read and run by one of
// the worker threads into its own output text, and the calling thread writes
// the parts' outputs in the table's order.  Only a window of parts is held at
// a time, so a table of any length runs in bounded memory.
#pragma once

#include "Csv.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QIODevice;

namespace korvan::cli {

// What each worker thread does with the records of the table.
class RowWorker {
public:
    virtual ~RowWorker() = default;
    // Runs one record and appends its output row; false when its case did
    // not run to the end.
    virtual bool run(const csv::Record& record, std::string& out) = 0;
    // A record that could not be read: appends the row that says why.
    virtual void malformed(std::int64_t line, const QString& message, std::string& out) = 0;
};

class RowJob {
public:
    virtual ~RowJob() = default;
    virtual std::unique_ptr<RowWorker> makeWorker() = 0;
};

struct TableCounts {
    std::int64_t rows = 0;
    std::int64_t notRun = 0; // rows whose case did not run to the end
};

// Reads the first record of the table (the column names), skipping blank
// lines.  What was read beyond it is left in `rest`, and `nextLine` is the
// line `rest` starts on.  False, with the reason, for a table without one or
// a device that cannot be read.
bool readHeader(QIODevice& in, csv::Record& header, std::string& rest, std::int64_t& nextLine,
                QString* error);

// Runs the records after the header (`rest` first, then the rest of `in`,
// read on a thread of its own) on `jobs` threads and hands their rows to
// `write`, on the calling thread, in the table's order.
// `progress` (may be null) is told the share of the input done, 0..1.
// False when the input cannot be read (with the reason in error) or `write`
// fails (it says why itself; error stays empty).
using Progress = void (*)(double done);
using Write = std::function<bool(std::string_view rows)>;
bool runTable(QIODevice& in, std::string rest, std::int64_t nextLine, const Write& write, int jobs,
              RowJob& job, Progress progress, TableCounts& counts, QString* error);

} // namespace korvan::cli
