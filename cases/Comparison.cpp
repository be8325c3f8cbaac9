#include "Comparison.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <array>
#include <numeric>

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "Checked.h"
#include "Csv.h"
#include "PlantFigures.h"
#include "Quantities.h"
#include "WaterProperties.h"

namespace korvan {

namespace {

constexpr std::array kSeverities = {Severity::OutsideModel, Severity::OutsidePractice, Severity::Note};

QString severityName(Severity s)
{
    const std::string_view id = severityId(s);
    return QString::fromUtf8(id.data(), qsizetype(id.size()));
}

// The name of a row of findings.
QString severityTitle(Severity s)
{
    switch (s) {
    case Severity::OutsideModel: return QStringLiteral("outside the model");
    case Severity::OutsidePractice: return QStringLiteral("outside practice");
    case Severity::Note: break;
    }
    return QStringLiteral("notes");
}

// The results of `korvan run`, in the order the table shows them, each with
// its unit from the quantity table and its name; a solubility has a row per
// gas.  A result the engineer would rather have less or more of says so,
// and why; the conditions and the solubilities are no merit of a run.
struct ResultRowDef {
    const char* key;
    const char* unit;
    bool perGas;
    const char* title;
    ComparisonBest best = ComparisonBest::None;
    const char* because = "";
};

std::vector<ResultRowDef> resultRowDefs()
{
    const auto unitOf = [](QuantityId id) { return quantity(id).unit; };
    using B = ComparisonBest;
    return {
        {"temperature_K", results::TK.unit, false, "Temperature, absolute"},
        {"saturator_pressure_absolute_kPa", results::Psabs.unit, false, "Saturator pressure, absolute"},
        {"henry_constant", results::HO.unit, true, "Henry's constant"},
        {"max_solubility_atmospheric_mg_L", results::Caeq.unit, true, "Maximum solubility, atmospheric"},
        {"actual_solubility_atmospheric_mg_L", results::Ca.unit, true, "Actual solubility, atmospheric"},
        {"saturator_air_composition_pct", results::ysO.unit, true, "Air in the saturator"},
        {"max_solubility_saturator_mg_L", results::Cseq.unit, true, "Maximum solubility, saturator"},
        {"actual_solubility_saturator_mg_L", results::Cs.unit, true, "Actual solubility, saturator", B::Most,
         "the most air each litre of recycle carries to the tank"},
        {"efficiency_pct", unitOf(QuantityId::ns), false, "Saturator efficiency", B::Most,
         "the recycle leaves nearest to saturation"},
        {"flow_per_saturator_m3_h", unitOf(QuantityId::qs), false, "Flow per saturator"},
        {"hydraulic_loading_kg_m2s", unitOf(QuantityId::L), false, "Hydraulic loading"},
        {"saturator_diameter_m", unitOf(QuantityId::DSat), false, "Saturator diameter", B::Least,
         "the smallest vessel"},
        {"packing_depth_mm", unitOf(QuantityId::z), false, "Packing depth", B::Least,
         "the least packing to buy and the lowest vessel"},
        {"air_requirement_mL_L", results::Vreq.unit, false, "Air requirement"},
        {"recycle_ratio_pct", unitOf(QuantityId::Rec), false, "Recycle ratio", B::Least,
         "the least recycle to pump through the saturator"},
        {"excess_air_supplied_mg_L", results::asup.unit, false, "Excess air supplied", B::Most,
         "the most air released for flotation per litre of raw water"},
    };
}

// The plant figures an engineer would rather have less of: the energy and
// the cost per m3 of raw water.  A power, an energy per day and a cost per
// year grow with the plant's flow: between runs of one flow they rank as the
// figures per m3 do, and between plants of two flows the least is merely the
// smaller plant, so they have no best.
ComparisonBest plantBest(PlantFigureId id)
{
    using I = PlantFigureId;
    switch (id) {
    case I::PumpEnergy: case I::CompressorEnergy: case I::EnergyCost:
        return ComparisonBest::Least;
    default:
        return ComparisonBest::None;
    }
}

// The kind of a unit another system shows otherwise, by its SI text.
std::optional<UnitKind> unitKindOf(const QString& unit)
{
    if (unit.isEmpty())
        return std::nullopt;
    for (const UnitDef& u : unitTable())
        if (u.converted() && unit == QLatin1String(u.si))
            return u.kind;
    return std::nullopt;
}

constexpr const char* kGases[] = {"oxygen", "nitrogen", "air"};

// The water's density at a run's temperature, kg/m3: the run's own, else
// worked out from its temperature as the run would; 0 for none.
double densityOf(const ComparisonRun& run)
{
    if (!run.value)
        return 0;
    const Global_Var& g = run.result.record;
    if (std::isfinite(g.rho) && g.rho > 0)
        return g.rho;
    Global_Var copy = g;
    try {
        calcrho(copy);
    } catch (const FloatFault&) {
        return 0;
    }
    return std::isfinite(copy.rho) && copy.rho > 0 ? copy.rho : 0;
}

// The plant inputs a run's figures take: the case's own, else the defaults.
PlantInputs plantInputsOf(const Case& c) { return c.plant.value_or(PlantInputs{}); }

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
    ComparisonRow* add(ComparisonRowKind kind, const QString& key, const QString& unit, CellOf cellOf,
                       const QString& title = {})
    {
        ComparisonRow row;
        row.kind = kind;
        row.key = key;
        row.unit = unit;
        row.title = title.isEmpty() ? key : title;
        row.unitKind = unitKindOf(unit);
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
          [](const ComparisonRun& run, int) { return textCell(run.status()); }, QStringLiteral("Status"));
    b.add(K::Status, QStringLiteral("message"), {},
          [](const ComparisonRun& run, int) { return textCell(run.message()); },
          QStringLiteral("Why it did not run"));
    // The type's rows, each with the text of a run.
    const auto typeRow = [&b](const char* key, const char* title, QString (*textOf)(const Case&)) {
        const auto cellOf = [textOf](const ComparisonRun& run, int) {
            return textCell(run.value ? textOf(*run.value) : QString());
        };
        b.markDifferences(b.add(K::Type, QLatin1String(key), {}, cellOf, QLatin1String(title)),
                          [textOf](const Case& cs) {
            const QString text = textOf(cs);
            return text.isEmpty() ? RunValues() : RunValues(std::vector{textCell(text)});
        });
    };
    typeRow("road", "Road", [](const Case& cs) { return roadName(cs.road); });
    typeRow("method", "Efficiency method", [](const Case& cs) {
        return cs.road == Road::Analysis ? methodName(cs.method) : QString();
    });
    typeRow("path", "Design path",
            [](const Case& cs) { return cs.road == Road::Design ? pathName(cs.path) : QString(); });

    for (const QString& key : allCaseInputKeys()) {
        // The unit and name of the first run that takes the key (a key means
        // one quantity, in one unit, on either road).
        QString unit, title;
        for (const ComparisonRun& run : c.runs)
            if (run.value && run.value->find(key)) {
                if (const QuantityDef* q = quantityByKey(key.toStdString(), run.value->road)) {
                    unit = QString::fromUtf8(q->unit);
                    title = QString::fromUtf8(q->title);
                }
                break;
            }
        ComparisonRow* row = b.add(K::Input, QStringLiteral("inputs.") + key, unit,
                                   [&key](const ComparisonRun& run, int k) {
            const CaseEntry* e = run.value ? run.value->find(key) : nullptr;
            if (!e || e->values.empty())
                return ComparisonCell{};
            const std::size_t i = e->values.size() == 3 && k > 0 ? std::size_t(k - 1) : 0;
            return inputCell(e->values[i]);
        }, title);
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
    // The plant inputs a run's figures take, given or not.
    for (const PlantInputDef& def : plantInputs()) {
        // A field the case's plant object leaves out takes its default, as
        // the figures do.
        const auto valueOf = [&def](const Case& cs) {
            const std::optional<double> own = plantInputsOf(cs).*def.field;
            return own ? own : def.defaultValue;
        };
        ComparisonRow* row = b.add(K::Input, QStringLiteral("inputs.plant.") + QLatin1String(def.key),
                                   QString::fromUtf8(def.unit), [&](const ComparisonRun& run, int) {
            const std::optional<double> v = run.value ? valueOf(*run.value) : std::nullopt;
            return v ? numberCell(*v) : ComparisonCell{};
        }, QString::fromUtf8(def.title));
        b.markDifferences(row, [&](const Case& cs) {
            const std::optional<double> v = valueOf(cs);
            return v ? RunValues(std::vector{numberCell(*v)}) : RunValues();
        });
    }

    std::vector<QJsonObject> results;
    std::vector<PlantFigures> plant;
    for (const ComparisonRun& run : c.runs) {
        results.push_back(run.ran() ? caseResultsJson(*run.value, run.result) : QJsonObject());
        plant.push_back(run.ran() ? plantFigures(run.result.record, *run.value, plantInputsOf(*run.value))
                                  : PlantFigures{});
    }
    const auto placeOf = [&c](const ComparisonRun& run) { return std::size_t(&run - c.runs.data()); };
    for (const ResultRowDef& def : resultRowDefs()) {
        const QString key = QStringLiteral("results.") + QLatin1String(def.key);
        const QString unit = QString::fromUtf8(def.unit);
        const auto best = [&def](ComparisonRow* row) {
            if (row) {
                row->best = def.best;
                row->bestBecause = QString::fromUtf8(def.because);
            }
        };
        if (!def.perGas) {
            best(b.add(K::Result, key, unit, [&](const ComparisonRun& run, int k) {
                return resultCell(results[placeOf(run)], def.key, nullptr, k);
            }, QString::fromUtf8(def.title)));
            continue;
        }
        for (const char* gas : kGases)
            best(b.add(K::Result, key + QLatin1Char('.') + QLatin1String(gas), unit,
                       [&](const ComparisonRun& run, int k) {
                           return resultCell(results[placeOf(run)], def.key, gas, k);
                       },
                       QStringLiteral("%1 (%2)").arg(QString::fromUtf8(def.title), QLatin1String(gas))));
    }
    for (const PlantFigureDef& def : plantFigureDefs()) {
        // The ratio is the run's own input or result, in its row above.
        if (def.id == PlantFigureId::RecycleRatio)
            continue;
        ComparisonRow* row = b.add(K::Plant, QStringLiteral("plant.") + QLatin1String(def.key),
                                   QString::fromUtf8(unitText(def.unit, UnitSystem::SI)),
                                   [&](const ComparisonRun& run, int k) {
            const std::vector<PlantCase>& cases = plant[placeOf(run)].cases;
            const std::size_t i = k > 0 ? std::size_t(k - 1) : 0;
            const std::optional<double> v = i < cases.size() ? cases[i].*def.field : std::nullopt;
            return v ? numberCell(*v) : ComparisonCell{};
        }, QString::fromUtf8(def.title));
        if (row) {
            row->unitKind = unitDef(def.unit).converted() ? std::optional(def.unit) : std::nullopt;
            row->best = plantBest(def.id);
            if (row->best != ComparisonBest::None)
                row->bestBecause = QStringLiteral("the least energy or cost for each m3 of raw water treated");
        }
    }

    for (const Severity s : kSeverities) {
        ComparisonRow* row = b.add(K::Findings, QStringLiteral("findings.") + severityName(s), {},
              [s](const ComparisonRun& run, int k) {
                  if (!run.ran())
                      return ComparisonCell{};
                  const int n = findingsOf(run, s, k);
                  return ComparisonCell{QString::number(n), double(n)};
              }, QStringLiteral("Design check: ") + severityTitle(s));
        if (row && s != Severity::Note) {
            row->best = ComparisonBest::Least;
            row->bestBecause = QStringLiteral("the fewest values outside the data or the practice the "
                                              "program rests on");
        }
    }
    return c;
}

ComparedCase comparedCaseFile(const QString& path, const QString& name)
{
    const QString shown = name.isEmpty() ? QFileInfo(path).fileName() : name;
    // The messages name the file as its column does (as `korvan compare`
    // names it, run in the file's folder), also one that cannot be opened or
    // is too large.
    QFile file(path);
    const bool opened = file.size() <= maxCaseFileBytes && file.open(QIODevice::ReadOnly);
    CaseReading reading = opened ? readCase(file.readAll(), shown) : readCaseFile(path);
    if (!opened && reading.message.startsWith(path + QLatin1Char(':')))
        reading.message.replace(0, path.size(), shown);
    return {shown, std::move(reading.value), reading.message};
}

Comparison comparisonInUnits(const Comparison& in, UnitSystem units)
{
    Comparison c = in;
    c.units = units;
    std::vector<double> densities;
    for (const ComparisonRun& run : c.runs)
        densities.push_back(densityOf(run));
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        ComparisonRow& row = c.rows[r];
        if (!row.unitKind)
            continue;
        // From the SI text the row was made with.
        const UnitKind kind = *row.unitKind;
        row.unit = QString::fromUtf8(unitText(kind, units));
        // A name that says its SI unit says what the unit measures instead.
        if (units != UnitSystem::SI)
            row.title.replace(QStringLiteral(" per m3 of "), QStringLiteral(" per volume of "));
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            ComparisonCell& cell = row.cells[i];
            if (!cell.number)
                continue;
            const double si = *in.rows[r].cells[i].number;
            const std::optional<UnitConversion> to =
                unitConversion(kind, units, densities[std::size_t(c.columns[i].run)]);
            cell = to ? numberCell(to->shown(si)) : ComparisonCell{};
        }
    }
    return c;
}

std::vector<int> bestColumns(const ComparisonRow& row)
{
    if (row.best == ComparisonBest::None)
        return {};
    std::optional<double> best;
    int numbers = 0;
    for (const ComparisonCell& cell : row.cells) {
        if (!cell.number)
            continue;
        ++numbers;
        if (!best || (row.best == ComparisonBest::Least ? *cell.number < *best : *cell.number > *best))
            best = cell.number;
    }
    std::vector<int> columns;
    if (numbers < 2)
        return columns;
    // Two runs' figures that differ only in the last digits of the double
    // (the same figure reached by another sum) tie.
    const auto tie = [&best](double v) { return std::fabs(v - *best) <= 1e-12 * std::fabs(*best); };
    for (std::size_t i = 0; i < row.cells.size(); ++i)
        if (row.cells[i].number && tie(*row.cells[i].number))
            columns.push_back(int(i));
    // Every number the same: none is better than another.
    if (int(columns.size()) == numbers)
        columns.clear();
    return columns;
}

std::vector<int> columnsSortedBy(const ComparisonRow& row, bool ascending)
{
    std::vector<int> order(row.cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&row, ascending](int a, int b) {
        const std::optional<double>& x = row.cells[std::size_t(a)].number;
        const std::optional<double>& y = row.cells[std::size_t(b)].number;
        if (!x || !y)
            return x.has_value() && !y.has_value();
        return ascending ? *x < *y : *x > *y;
    });
    return order;
}

Comparison comparisonInColumnOrder(const Comparison& c, const std::vector<int>& order)
{
    Comparison shown = c;
    std::vector<bool> seen(c.columns.size(), false);
    for (int i : order) {
        if (i < 0 || std::size_t(i) >= seen.size() || seen[std::size_t(i)])
            return shown;
        seen[std::size_t(i)] = true;
    }
    if (order.size() != c.columns.size())
        return shown;
    for (std::size_t i = 0; i < order.size(); ++i)
        shown.columns[i] = c.columns[std::size_t(order[i])];
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        for (std::size_t i = 0; i < order.size(); ++i)
            shown.rows[r].cells[i] = c.rows[r].cells[std::size_t(order[i])];
    return shown;
}

QString shownCellText(const ComparisonCell& cell)
{
    if (!cell.number || !std::isfinite(*cell.number))
        return cell.text;
    const double v = *cell.number;
    const double a = std::fabs(v);
    if (a >= 10000 || a == 0)
        return QString::number(v, 'f', 0);
    const int decimals = std::clamp(4 - int(std::floor(std::log10(a))), 0, 9);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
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
        QJsonArray values;
        for (const ComparisonCell& cell : row.cells)
            values.append(cell.number ? QJsonValue(*cell.number)
                          : cell.text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cell.text));
        o.insert(QStringLiteral("values"), values);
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
    QJsonArray columns;
    for (const ComparisonColumn& col : c.columns)
        columns.append(col.title);
    return {{QStringLiteral("units"), QLatin1String(unitSystemKey(c.units))},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("differing_inputs"), differing},
            {QStringLiteral("runs"), runs}};
}

} // namespace korvan
