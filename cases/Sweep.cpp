#include "Sweep.h"

#include "Csv.h"
#include "NumText.h"
#include "RunOutput.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>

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
    // Each value weighs the ends, never their difference: TO − FROM may
    // overflow where both ends are finite (-1e308 to 1e308), and a value
    // between two finite ends is finite.  Rounding keeps it between them.
    const double low = std::min(from, to), high = std::max(from, to);
    values.push_back(from);
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / double(steps);
        values.push_back(std::clamp(from * (1 - t) + to * t, low, high));
    }
    // The last is TO itself, not the weighing's rounding of it.
    values.push_back(to);
    return values;
}

Case sweptCase(const Case& base, const QString& key, double value)
{
    Case c = base;
    c.set(key, CaseValue::fromNumber(value));
    return c;
}

ResultColumns::ResultColumns(UnitSystem units, bool plant) : m_system(units)
{
    const QStringList names = recordFieldNames();
    for (const QString& name : names) {
        m_fields.push_back(name.toStdString());
        const OutputColumn column = fieldColumn(m_fields.back(), units);
        m_names.push_back(column.name);
        if (units != UnitSystem::SI) {
            m_loading = m_loading || (column.converted && column.kind == UnitKind::Loading);
            m_units.push_back(column);
        }
    }
    for (const PlantFigureDef& d : plant ? plantFigureDefs() : std::span<const PlantFigureDef>()) {
        const OutputColumn column = keyColumn(d.key, d.unit, units);
        m_plantUnits.push_back(column);
        m_plant.push_back("plant_" + column.name);
        for (int i = 1; i <= 3; ++i)
            m_plant.push_back("plant_" + column.name + '_' + char('0' + i));
    }
    for (const char* name : {"Cseq", "asup", "asup1", "asup2", "asup3", "ns", "ns1", "ns2", "ns3", "z",
                             "z1", "z2", "z3"})
        m_headline.push_back(int(names.indexOf(QLatin1String(name))));
}

void ResultColumns::appendPublishedHeader(std::string& out) const
{
    out.append(",pub_status,pub_message,pub_findings");
    appendNames(out, "pub_");
    for (int field : m_headline) {
        out.append(",diff_pct_");
        out.append(m_fields[std::size_t(field)]);
    }
}

void ResultColumns::appendPublished(std::string& out, const CaseResult& classic,
                                    const CaseResult& published, const Case& c) const
{
    out.push_back(',');
    appendResult(out, published, c);
    auto valueOf = [](const CaseResult& r, int field) -> const RecordValue* {
        for (const RecordValue& v : r.recordValues)
            if (v.field == field)
                return &v;
        return nullptr;
    };
    char number[kShortestRoom];
    for (int field : m_headline) {
        out.push_back(',');
        const RecordValue* c = classic.ok() ? valueOf(classic, field) : nullptr;
        const RecordValue* p = published.ok() ? valueOf(published, field) : nullptr;
        if (!c || !p)
            continue;
        const double d = 100 * (c->value - p->value) / p->value;
        if (std::isfinite(d))
            out.append(number, std::size_t(writeShortest(number, d) - number));
    }
}

void ResultColumns::appendPublishedRefusal(std::string& out, std::string_view status,
                                           const QString& message) const
{
    out.push_back(',');
    appendRefusal(out, status, message);
    out.append(m_headline.size(), ',');
}

void ResultColumns::appendHeader(std::string& out) const
{
    out.append("status,message,findings");
    appendNames(out, {});
}

void ResultColumns::appendNames(std::string& out, std::string_view prefix) const
{
    for (const auto* names : {&m_names, &m_plant})
        for (const std::string& f : *names) {
            out.push_back(',');
            out.append(prefix);
            csv::appendField(out, f);
        }
}

namespace {

// statusName() as plain text, for a row written by the thousand.
std::string_view statusText(CaseStatus status)
{
    switch (status) {
    case CaseStatus::Ok: return "ok";
    case CaseStatus::Refused: return "refused";
    case CaseStatus::Fault: return "fault";
    case CaseStatus::NoAgreement: return "no_agreement";
    case CaseStatus::NotSettled: return "not_settled";
    }
    return {};
}

} // namespace

void ResultColumns::appendResult(std::string& out, const CaseResult& result, const Case& c) const
{
    csv::appendField(out, statusText(result.status));
    out.push_back(',');
    if (!result.message.isEmpty())
        appendText(out, result.message);
    out.push_back(',');
    // Each id once, in the order of the findings (a design check may find
    // the same for each of the three cases).  The room of the text is kept
    // from row to row.
    thread_local std::string ids;
    ids.clear();
    for (std::size_t i = 0; i < result.findings.size(); ++i) {
        const std::string& id = result.findings[i].id;
        bool again = false;
        for (std::size_t j = 0; j < i && !again; ++j)
            again = result.findings[j].id == id;
        if (again)
            continue;
        if (!ids.empty())
            ids.push_back(' ');
        ids.append(id);
    }
    csv::appendField(out, ids);
    // Both in the record's order: the stored fields are a subsequence of
    // the columns.
    // Written into room made at once for the longest they can be, then cut
    // to what they took.
    auto stored = result.recordValues.begin();
    const auto end = result.recordValues.end();
    const std::size_t start = out.size();
    out.resize(start + m_fields.size() + result.recordValues.size() * kShortestRoom);
    char* at = out.data() + start;
    if (m_units.empty()) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            *at++ = ',';
            if (stored != end && stored->field == int(i)) {
                at = writeShortest(at, stored->value);
                ++stored;
            }
        }
    } else {
        const double density = m_loading ? outputWaterDensity(result.record) : 0;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            *at++ = ',';
            if (stored != end && stored->field == int(i)) {
                // A loading without a density, or a value beyond a double
                // in its unit, is left blank.
                const double v = m_units[i].shown(stored->value, density);
                if (std::isfinite(v) || !std::isfinite(stored->value))
                    at = writeShortest(at, v);
                ++stored;
            }
        }
    }
    out.resize(std::size_t(at - out.data()));
    appendPlant(out, result, c);
}

void ResultColumns::appendPlant(std::string& out, const CaseResult& result, const Case& c) const
{
    if (m_plant.empty())
        return;
    // The figures' columns, written into room made at once as the record's.
    const std::span<const PlantFigureDef> defs = plantFigureDefs();
    thread_local std::vector<PlantCase> figures;
    figures.clear();
    if (result.ok()) {
        const PlantInputs in = casePlantInputs(c);
        if (checkPlantInputs(in).empty()) {
            try {
                for (const PlantRun& run : plantRuns(result.record, c))
                    figures.push_back(plantCase(run, in));
            } catch (const FloatFault&) {
                figures.clear();
            }
        }
    }
    const std::size_t start = out.size();
    out.resize(start + m_plant.size() + defs.size() * figures.size() * kShortestRoom);
    char* at = out.data() + start;
    const bool design = !c.isAnalysis();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        // A design's cases often share a figure (a common recycle ratio):
        // its text is written once and copied.
        const char* last = nullptr;
        std::size_t lastSize = 0;
        double lastValue = 0;
        const auto cell = [&](const PlantCase* p) {
            *at++ = ',';
            if (!p)
                return;
            if (const std::optional<double>& v = p->*defs[i].field) {
                const double shown = m_plantUnits[i].shown(*v);
                if (!std::isfinite(shown))
                    return;
                if (last && std::bit_cast<std::uint64_t>(shown) == std::bit_cast<std::uint64_t>(lastValue)) {
                    std::memmove(at, last, lastSize);
                    last = at;
                    at += lastSize;
                    return;
                }
                last = at;
                at = writeShortest(at, shown);
                lastSize = std::size_t(at - last);
                lastValue = shown;
            }
        };
        cell(!design && !figures.empty() ? &figures.front() : nullptr);
        for (std::size_t k = 0; k < 3; ++k)
            cell(design && k < figures.size() ? &figures[k] : nullptr);
    }
    out.resize(std::size_t(at - out.data()));
}

void ResultColumns::appendRefusal(std::string& out, std::string_view status, const QString& message) const
{
    csv::appendField(out, status);
    out.push_back(',');
    appendText(out, message);
    out.push_back(',');
    out.append(m_fields.size() + m_plant.size(), ',');
}

std::string SweepTable::header(const Case& base) const
{
    std::string out;
    for (const auto& cell : caseCells(base)) {
        appendText(out, cell.first);
        out.push_back(',');
    }
    m_results.appendHeader(out);
    if (m_both)
        m_results.appendPublishedHeader(out);
    csv::endRecord(out);
    return out;
}

void SweepTable::appendRow(std::string& out, const Case& c, const CaseResult& result) const
{
    appendRow(out, c, result, nullptr);
}

void SweepTable::appendRow(std::string& out, const Case& c, const CaseResult& result,
                           const CaseResult& published) const
{
    appendRow(out, c, result, &published);
}

void SweepTable::appendRow(std::string& out, const Case& c, const CaseResult& result,
                           const CaseResult* published) const
{
    for (const auto& cell : caseCells(c)) {
        appendText(out, cell.second);
        out.push_back(',');
    }
    m_results.appendResult(out, result, c);
    if (published)
        m_results.appendPublished(out, result, *published, c);
    csv::endRecord(out);
}

bool writeSweepTable(const Case& base, const QString& key, const std::vector<double>& values,
                     const std::function<bool(std::string& text)>& write, bool* allRan,
                     const ModelChoice& model, UnitSystem units)
{
    const SweepTable table(model.both, units);
    std::string text = table.header(base);
    bool ran = true;
    CaseRunParts parts; // a row of results writes no report texts, and the findings' ids alone
    parts.report = false;
    parts.findingTexts = FindingTexts::IdsOnly;
    for (double value : values) {
        const Case c = model.applied(sweptCase(base, key, value));
        const CaseResult result = runCase(c, parts);
        ran = ran && result.ok();
        if (model.both) {
            Case published = c;
            published.model = PropertyModel::Published;
            table.appendRow(text, c, result, runCase(published, parts));
        } else {
            table.appendRow(text, c, result);
        }
        if (text.size() > (1 << 20)) {
            if (!write(text))
                return false;
            text.clear();
        }
    }
    if (!text.empty() && !write(text))
        return false;
    if (allRan)
        *allRan = ran;
    return true;
}

} // namespace korvan
