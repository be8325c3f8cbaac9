// The batch's rows of results: each row's cells as they were given, every
// byte of them, then the result columns of a sweep (Sweep.h).
#pragma once

#include "CaseRun.h"
#include "Csv.h"
#include "Sweep.h"
#include "TableRun.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {

// The batch: a row of the table, its cells given to a case by the header's
// column names, run, and its row of results written.
class BatchJob : public RowJob {
public:
    // A header that names an unknown column, or one column twice, is refused
    // (false, with the reason).
    static bool checkHeader(const csv::Record& header, QString* error);
    BatchJob(const csv::Record& header, const QString& tableName);
    // The header of the results.
    std::string header() const;
    std::unique_ptr<RowWorker> makeWorker() override;

private:
    class Worker;
    csv::Record m_header;
    QStringList m_columns;
    QString m_tableName;
    ResultColumns m_results;
};

} // namespace korvan::cli
