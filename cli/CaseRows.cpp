#include "CaseRows.h"

#include <QCoreApplication>
#include <QSet>


namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan::cli", text); }

} // namespace

bool BatchJob::checkHeader(const csv::Record& header, QString* error)
{
    const QStringList known = allCaseColumns();
    const QSet<QString> columns(known.begin(), known.end());
    QSet<QString> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const QString name = QString::fromUtf8(header[i].data(), qsizetype(header[i].size()));
        if (!columns.contains(name)) {
            *error = tr("column %1 is '%2', which is no column of a case (the columns are %3)")
                         .arg(i + 1)
                         .arg(name, known.join(QStringLiteral(", ")));
            return false;
        }
        if (seen.contains(name)) {
            *error = tr("column %1, '%2', is named twice").arg(i + 1).arg(name);
            return false;
        }
        seen.insert(name);
    }
    return true;
}

BatchJob::BatchJob(const csv::Record& header, const QString& tableName)
    : m_header(header), m_tableName(tableName)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        m_columns << QString::fromUtf8(header[i].data(), qsizetype(header[i].size()));
}

std::string BatchJob::header() const
{
    std::string out;
    for (std::size_t i = 0; i < m_header.size(); ++i) {
        csv::appendField(out, m_header[i]);
        out.push_back(',');
    }
    m_results.appendHeader(out);
    csv::endRecord(out);
    return out;
}

class BatchJob::Worker : public RowWorker {
public:
    explicit Worker(const BatchJob& job) : m_job(job)
    {
        m_cells.reserve(job.m_columns.size());
        for (const QString& column : job.m_columns)
            m_cells.append({column, QString()});
    }

    bool run(const csv::Record& record, std::string& out) override
    {
        const std::size_t width = m_job.m_header.size();
        // The row's cells as they were given, every byte of them.
        for (std::size_t i = 0; i < width; ++i) {
            if (i < record.size())
                csv::appendField(out, record[i]);
            out.push_back(',');
        }
        if (record.size() != width) {
            m_job.m_results.appendRefusal(
                out, "refused",
                tr("%1, line %2: %3 fields where the first line names %4 columns")
                    .arg(m_job.m_tableName)
                    .arg(record.line())
                    .arg(record.size())
                    .arg(width));
            csv::endRecord(out);
            return false;
        }
        for (std::size_t i = 0; i < width; ++i)
            m_cells[qsizetype(i)].second = QString::fromUtf8(record[i].data(), qsizetype(record[i].size()));
        const CaseReading reading =
            caseFromCells(m_cells, tr("%1, line %2").arg(m_job.m_tableName).arg(record.line()));
        if (!reading.ok()) {
            m_job.m_results.appendRefusal(out, "refused", reading.message);
            csv::endRecord(out);
            return false;
        }
        const CaseResult result = runCase(*reading.value);
        m_job.m_results.appendResult(out, result);
        csv::endRecord(out);
        return result.ok();
    }

    void malformed(std::int64_t, const QString& message, std::string& out) override
    {
        out.append(m_job.m_header.size(), ',');
        m_job.m_results.appendRefusal(out, "refused", m_job.m_tableName + QStringLiteral(", ") + message);
        csv::endRecord(out);
    }

private:
    const BatchJob& m_job;
    QList<QPair<QString, QString>> m_cells;
};

std::unique_ptr<RowWorker> BatchJob::makeWorker() { return std::make_unique<Worker>(*this); }

} // namespace korvan::cli
