#include "Comparison.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <array>

#include "Csv.h"
#include "Quantities.h"

namespace korvan {

namespace {

constexpr std::array kSeverities = {Severity::OutsideModel, Severity::OutsidePractice, Severity::Note};

QString severityName(Severity s)
{
    const std::string_view id = severityId(s);
    return QString::fromUtf8(id.data(), qsizetype(id.size()));
}

// The results of `korvan run`, in the order the table shows them, each with
// its unit from the quantity table; a solubility has a row per gas.
struct ResultRowDef {
    const char* key;
    const char* unit;
    bool perGas;
};

std::vector<ResultRowDef> resultRowDefs()
{
    const auto unitOf = [](QuantityId id) { return quantity(id).unit; };
    return {
        {"temperature_K", results::TK.unit, false},
        {"saturator_pressure_absolute_kPa", results::Psabs.unit, false},
        {"henry_constant", results::HO.unit, true},
        {"max_solubility_atmospheric_mg_L", results::Caeq.unit, true},
        {"actual_solubility_atmospheric_mg_L", results::Ca.unit, true},
        {"saturator_air_composition_pct", results::ysO.unit, true},
        {"max_solubility_saturator_mg_L", results::Cseq.unit, true},
        {"actual_solubility_saturator_mg_L", results::Cs.unit, true},
        {"efficiency_pct", unitOf(QuantityId::ns), false},
        {"flow_per_saturator_m3_h", unitOf(QuantityId::qs), false},
        {"hydraulic_loading_kg_m2s", unitOf(QuantityId::L), false},
        {"saturator_diameter_m", unitOf(QuantityId::DSat), false},
        {"packing_depth_mm", unitOf(QuantityId::z), false},
        {"air_requirement_mL_L", results::Vreq.unit, false},
        {"recycle_ratio_pct", unitOf(QuantityId::Rec), false},
        {"excess_air_supplied_mg_L", results::asup.unit, false},
    };
}

constexpr const char* kGases[] = {"oxygen", "nitrogen", "air"};

ComparisonCell numberCell(double v) { return {shortestNumber(v), v}; }

// A value as the case file gives it: its text as typed, and its number
// where it reads as one.
ComparisonCell inputCell(const CaseValue& v)
{
    if (v.isNumber)
        return numberCell(v.number);
    bool ok = false;
    const double number = v.text.trimmed().toDouble(&ok);
    ComparisonCell cell{v.text.trimmed(), std::nullopt};
    if (ok)
        cell.number = number;
    return cell;
}

bool sameCell(const ComparisonCell& a, const ComparisonCell& b)
{
    if (a.number && b.number)
        return *a.number == *b.number;
    return !a.number && !b.number && a.text == b.text;
}

// What a run gives a row of the inputs or the type, once for the run (a
// value common to a design's three cases once, a case family's three
// values): what tells whether runs differ.  Nothing for a run without it.
using RunValues = std::optional<std::vector<ComparisonCell>>;

bool sameValues(const RunValues& a, const RunValues& b)
{
    if (!a || !b)
        return !a && !b;
    return a->size() == b->size() && std::equal(a->begin(), a->end(), b->begin(), sameCell);
}

class Builder {
public:
    explicit Builder(Comparison& c) : m_c(c) {}

    // A row of the given kind; cellOf(run, caseNumber) gives each column's
    // cell.  The row is left out where no column has a cell (and null
    // returned).
    template <typename CellOf>
    ComparisonRow* add(ComparisonRowKind kind, const QString& key, const QString& unit, CellOf cellOf)
    {
        ComparisonRow row{kind, key, unit, false, {}};
        bool any = false;
        for (const ComparisonColumn& col : m_c.columns) {
            row.cells.push_back(cellOf(m_c.runs[std::size_t(col.run)], col.caseNumber));
            any = any || !row.cells.back().text.isEmpty();
        }
        if (!any)
            return nullptr;
        m_c.rows.push_back(std::move(row));
        return &m_c.rows.back();
    }

    // Marks the row where the runs that were read do not all give the same
    // values.
    template <typename ValuesOf>
    void markDifferences(ComparisonRow* row, ValuesOf valuesOf)
    {
        if (!row)
            return;
        const ComparisonRun* first = nullptr;
        RunValues firstValues;
        for (const ComparisonRun& run : m_c.runs) {
            if (!run.value)
                continue;
            RunValues values = valuesOf(*run.value);
            if (!first) {
                first = &run;
                firstValues = std::move(values);
            } else if (!sameValues(values, firstValues)) {
                row->differs = true;
                return;
            }
        }
    }

private:
    Comparison& m_c;
};

ComparisonCell textCell(const QString& text) { return {text, std::nullopt}; }

// The value of a results key for one column: a number, a number per gas, or
// three of either, one per design case.
ComparisonCell resultCell(const QJsonObject& results, const char* key, const char* gas, int caseNumber)
{
    QJsonValue v = results.value(QLatin1String(key));
    if (gas)
        v = v.toObject().value(QLatin1String(gas));
    if (v.isArray())
        v = v.toArray().at(caseNumber > 0 ? caseNumber - 1 : 0);
    return v.isDouble() ? numberCell(v.toDouble()) : ComparisonCell{};
}

int findingsOf(const ComparisonRun& run, Severity severity, int caseNumber)
{
    int n = 0;
    for (const Finding& f : run.result.findings)
        if (f.severity == severity && (caseNumber == 0 || f.caseNumber == 0 || f.caseNumber == caseNumber))
            ++n;
    return n;
}

} // namespace

QString ComparisonRun::status() const
{
    return value ? statusName(result.status) : QStringLiteral("not_read");
}

QString ComparisonRun::message() const
{
    if (!value)
        return refusal;
    return result.ok() ? QString() : result.message;
}

bool Comparison::allRan() const
{
    return std::all_of(runs.begin(), runs.end(), [](const ComparisonRun& r) { return r.ran(); });
}

const ComparisonRow* Comparison::row(QStringView key) const
{
    for (const ComparisonRow& r : rows)
        if (r.key == key)
            return &r;
    return nullptr;
}

Comparison compareCases(std::vector<ComparedCase> cases)
{
    Comparison c;
    for (ComparedCase& in : cases) {
        ComparisonRun run;
        run.name = std::move(in.name);
        run.value = std::move(in.value);
        run.refusal = std::move(in.refusal);
        if (run.value)
            run.result = runCase(*run.value);
        c.runs.push_back(std::move(run));
    }
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        const ComparisonRun& run = c.runs[r];
        if (run.columns() == 1) {
            c.columns.push_back({int(r), 0, run.name});
            continue;
        }
        for (int k = 1; k <= 3; ++k)
            c.columns.push_back({int(r), k, QStringLiteral("%1 case %2").arg(run.name).arg(k)});
    }

    Builder b(c);
    using K = ComparisonRowKind;
    b.add(K::Status, QStringLiteral("status"), {},
          [](const ComparisonRun& run, int) { return textCell(run.status()); });
    b.add(K::Status, QStringLiteral("message"), {},
          [](const ComparisonRun& run, int) { return textCell(run.message()); });
    // The type's rows, each with the text of a run.
    const auto typeRow = [&b](const char* key, QString (*textOf)(const Case&)) {
        const auto cellOf = [textOf](const ComparisonRun& run, int) {
            return textCell(run.value ? textOf(*run.value) : QString());
        };
        b.markDifferences(b.add(K::Type, QLatin1String(key), {}, cellOf), [textOf](const Case& cs) {
            const QString text = textOf(cs);
            return text.isEmpty() ? RunValues() : RunValues(std::vector{textCell(text)});
        });
    };
    typeRow("road", [](const Case& cs) { return roadName(cs.road); });
    typeRow("method", [](const Case& cs) {
        return cs.road == Road::Analysis ? methodName(cs.method) : QString();
    });
    typeRow("path", [](const Case& cs) { return cs.road == Road::Design ? pathName(cs.path) : QString(); });

    for (const QString& key : allCaseInputKeys()) {
        // The unit of the first run that takes the key (a key means one
        // quantity, in one unit, on either road).
        QString unit;
        for (const ComparisonRun& run : c.runs)
            if (run.value && run.value->find(key)) {
                if (const QuantityDef* q = quantityByKey(key.toStdString(), run.value->road))
                    unit = QString::fromUtf8(q->unit);
                break;
            }
        ComparisonRow* row = b.add(K::Input, QStringLiteral("inputs.") + key, unit,
                                   [&key](const ComparisonRun& run, int k) {
            const CaseEntry* e = run.value ? run.value->find(key) : nullptr;
            if (!e || e->values.empty())
                return ComparisonCell{};
            const std::size_t i = e->values.size() == 3 && k > 0 ? std::size_t(k - 1) : 0;
            return inputCell(e->values[i]);
        });
        b.markDifferences(row, [&key](const Case& cs) {
            const CaseEntry* e = cs.find(key);
            if (!e || e->values.empty())
                return RunValues();
            std::vector<ComparisonCell> values;
            for (const CaseValue& v : e->values)
                values.push_back(inputCell(v));
            return RunValues(std::move(values));
        });
    }

    std::vector<QJsonObject> results;
    for (const ComparisonRun& run : c.runs)
        results.push_back(run.ran() ? caseResultsJson(*run.value, run.result) : QJsonObject());
    const auto resultsOf = [&c, &results](const ComparisonRun& run) -> const QJsonObject& {
        return results[std::size_t(&run - c.runs.data())];
    };
    for (const ResultRowDef& def : resultRowDefs()) {
        const QString key = QStringLiteral("results.") + QLatin1String(def.key);
        const QString unit = QString::fromUtf8(def.unit);
        if (!def.perGas) {
            b.add(K::Result, key, unit, [&](const ComparisonRun& run, int k) {
                return resultCell(resultsOf(run), def.key, nullptr, k);
            });
            continue;
        }
        for (const char* gas : kGases)
            b.add(K::Result, key + QLatin1Char('.') + QLatin1String(gas), unit,
                  [&](const ComparisonRun& run, int k) { return resultCell(resultsOf(run), def.key, gas, k); });
    }

    for (const Severity s : kSeverities)
        b.add(K::Findings, QStringLiteral("findings.") + severityName(s), {},
              [s](const ComparisonRun& run, int k) {
                  if (!run.ran())
                      return ComparisonCell{};
                  const int n = findingsOf(run, s, k);
                  return ComparisonCell{QString::number(n), double(n)};
              });
    return c;
}

QByteArray comparisonCsv(const Comparison& c)
{
    std::string out;
    std::vector<std::string> fields;
    const auto record = [&out, &fields] {
        std::vector<std::string_view> views(fields.begin(), fields.end());
        csv::appendRecord(out, views);
        fields.clear();
    };
    fields = {"quantity", "unit", "differs"};
    for (const ComparisonColumn& col : c.columns)
        fields.push_back(col.title.toStdString());
    record();
    for (const ComparisonRow& row : c.rows) {
        const bool marked = row.kind == ComparisonRowKind::Type || row.kind == ComparisonRowKind::Input;
        fields = {row.key.toStdString(), row.unit.toStdString(), marked ? (row.differs ? "yes" : "no") : ""};
        for (const ComparisonCell& cell : row.cells)
            fields.push_back(cell.text.toStdString());
        record();
    }
    return QByteArray::fromStdString(out);
}

QJsonObject comparisonJson(const Comparison& c)
{
    QJsonArray rows, differing;
    for (const ComparisonRow& row : c.rows) {
        QJsonObject o{{QStringLiteral("key"), row.key}, {QStringLiteral("unit"), row.unit}};
        if (row.kind == ComparisonRowKind::Type || row.kind == ComparisonRowKind::Input)
            o.insert(QStringLiteral("differs"), row.differs);
        if (row.kind == ComparisonRowKind::Input && row.differs)
            differing.append(row.key.mid(QStringLiteral("inputs.").size()));
        rows.append(o);
    }
    QJsonArray runs;
    for (const ComparisonRun& run : c.runs) {
        QJsonObject o{{QStringLiteral("name"), run.name}, {QStringLiteral("status"), run.status()}};
        if (!run.ran())
            o.insert(QStringLiteral("message"), run.message());
        if (run.value) {
            const Case& cs = *run.value;
            o.insert(QStringLiteral("road"), roadName(cs.road));
            if (cs.road == Road::Analysis)
                o.insert(QStringLiteral("method"), methodName(cs.method));
            else
                o.insert(QStringLiteral("path"), pathName(cs.path));
            o.insert(QStringLiteral("inputs"),
                     QJsonDocument::fromJson(writeCase(cs)).object().value(QStringLiteral("inputs")));
            o.insert(QStringLiteral("results"), caseResultsJson(cs, run.result));
        }
        if (run.ran()) {
            QJsonObject findings;
            for (const Severity s : kSeverities)
                findings.insert(severityName(s), findingsOf(run, s, 0));
            o.insert(QStringLiteral("findings"), findings);
        }
        runs.append(o);
    }
    return {{QStringLiteral("rows"), rows}, {QStringLiteral("differing_inputs"), differing},
            {QStringLiteral("runs"), runs}};
}

} // namespace korvan
