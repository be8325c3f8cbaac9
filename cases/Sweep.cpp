#include "Sweep.h"

#include "Csv.h"

#include <charconv>

namespace korvan {

namespace {

void appendText(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    csv::appendField(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace

std::vector<double> sweepValues(double from, double to, int steps)
{
    std::vector<double> values;
    if (steps < 1)
        return {from};
    values.reserve(std::size_t(steps) + 1);
    for (int i = 0; i < steps; ++i)
        values.push_back(from + (to - from) * (double(i) / double(steps)));
    // The last is TO itself, not FROM plus the steps' rounding.
    values.push_back(to);
    return values;
}

Case sweptCase(const Case& base, const QString& key, double value)
{
    Case c = base;
    c.set(key, CaseValue::fromNumber(value));
    return c;
}

void appendShortest(std::string& out, double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

ResultColumns::ResultColumns()
{
    for (const QString& name : recordFieldNames())
        m_fields.push_back(name.toStdString());
}

void ResultColumns::appendHeader(std::string& out) const
{
    out.append("status,message,findings");
    for (const std::string& f : m_fields) {
        out.push_back(',');
        csv::appendField(out, f);
    }
}

void ResultColumns::appendResult(std::string& out, const CaseResult& result) const
{
    appendText(out, statusName(result.status));
    out.push_back(',');
    appendText(out, result.message);
    out.push_back(',');
    std::string ids;
    for (const Finding& f : result.findings) {
        if (!ids.empty())
            ids.push_back(' ');
        ids.append(f.id);
    }
    csv::appendField(out, ids);
    // Both in the record's order: the stored fields are a subsequence of
    // the columns.
    auto stored = result.recordValues.begin();
    const auto end = result.recordValues.end();
    for (const std::string& f : m_fields) {
        out.push_back(',');
        if (stored != end && stored->name == f) {
            appendShortest(out, stored->value);
            ++stored;
        }
    }
}

void ResultColumns::appendRefusal(std::string& out, std::string_view status, const QString& message) const
{
    csv::appendField(out, status);
    out.push_back(',');
    appendText(out, message);
    out.push_back(',');
    out.append(m_fields.size(), ',');
}

std::string SweepTable::header(const Case& base) const
{
    std::string out;
    for (const auto& cell : caseCells(base)) {
        appendText(out, cell.first);
        out.push_back(',');
    }
    m_results.appendHeader(out);
    csv::endRecord(out);
    return out;
}

void SweepTable::appendRow(std::string& out, const Case& c, const CaseResult& result) const
{
    for (const auto& cell : caseCells(c)) {
        appendText(out, cell.second);
        out.push_back(',');
    }
    m_results.appendResult(out, result);
    csv::endRecord(out);
}

} // namespace korvan
