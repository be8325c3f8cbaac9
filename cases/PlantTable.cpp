#include "PlantTable.h"

#include <algorithm>
#include <cmath>

#include "Explore.h"
#include "NumText.h"
#include "PathTable.h"

namespace korvan {

RunType runTypeOfRecord(const Global_Var& g, Road road)
{
    if (road == Road::Analysis)
        return RunType::analysis(g.nsMethod >= 1 && g.nsMethod <= 3 ? static_cast<AnalysisMethod>(g.nsMethod)
                                                                    : AnalysisMethod::Assumed);
    return RunType::design(pathByCode(g.DesPath) ? static_cast<PathCode>(g.DesPath) : PathCode::RecnsL);
}

QString plantFigureText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return QString::fromStdString(Str(v, 0, 0));
    // Beyond the reach of a fixed text of four figures (a nonzero value would
    // read as 0, a huge one with digits no double holds): the exponent form.
    if (const std::optional<std::string> text = exponentFormText(v, 4))
        return QString::fromStdString(*text);
    const double size = std::fabs(v);
    int magnitude = int(std::floor(std::log10(size)));
    // A value that rounds up to the next power of ten has one decimal fewer
    // (9.99996 reads "10.00").
    if (std::round(size * std::pow(10.0, 3 - magnitude)) >= 1e4)
        ++magnitude;
    return QString::fromStdString(Str(v, 0, std::max(0, 3 - magnitude)));
}

const PlantTableRow* PlantTable::row(PlantFigureId id) const
{
    for (const PlantTableRow& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

PlantTable plantTable(const Global_Var& g, Road road, const PlantInputs& in, UnitSystem units)
{
    PlantTable t;
    t.units = units;
    const PlantFigures f = plantFigures(g, runTypeOfRecord(g, road), in);
    for (const PlantInputRefusal& r : f.refusals)
        t.refusals << QString::fromStdString(r.message);
    t.fault = QString::fromStdString(f.fault);
    for (const std::string& n : f.notes)
        t.notes << QString::fromStdString(n);
    if (road == Road::Analysis)
        t.columns << QStringLiteral("Analysis");
    else
        for (int c = 1; c <= 3; ++c)
            t.columns << QStringLiteral("Case %1").arg(c);
    if (!f.ok())
        return t;
    for (const PlantFigureDef& def : plantFigureDefs()) {
        PlantTableRow row{def.id, QString::fromStdString(plantFigureTitle(def, units)),
                          QString::fromUtf8(unitText(def.unit, units)), {}};
        // No figure converts through the water's density: the density is
        // not needed.
        const UnitConversion convert = unitConversion(def.unit, units).value_or(UnitConversion{});
        if (!unitConversion(def.unit, units))
            row.unit = QString::fromUtf8(unitText(def.unit, UnitSystem::SI));
        bool any = false;
        for (const PlantCase& c : f.cases) {
            const std::optional<double>& v = c.*def.field;
            row.values << (v ? plantFigureText(convert.shown(*v)) : QString());
            any = any || v.has_value();
        }
        if (any)
            t.rows.push_back(std::move(row));
    }
    return t;
}

std::optional<UnitKind> plantInputUnitKind(PlantInputId id)
{
    const std::string_view unit = plantInput(id).unit;
    for (const UnitDef& u : unitTable())
        if (unit == u.si && u.converted())
            return u.kind;
    return std::nullopt;
}

QString plantInputUnit(PlantInputId id, UnitSystem units)
{
    const std::optional<UnitKind> kind = plantInputUnitKind(id);
    return QString::fromUtf8(kind ? unitText(*kind, units) : plantInput(id).unit);
}

namespace {

UnitConversion inputConversion(PlantInputId id, UnitSystem units)
{
    const std::optional<UnitKind> kind = plantInputUnitKind(id);
    return kind ? unitConversion(*kind, units).value_or(UnitConversion{}) : UnitConversion{};
}

// A value as an input's edit shows it: as it stands where nothing converts
// it, else to six digits in both systems, so that going to the other units
// and back shows the text again ("." always).
QString inputShown(PlantInputId id, UnitSystem units, double value)
{
    if (!plantInputUnitKind(id))
        return QString::fromStdString(shortestText(value));
    return QString::number(inputConversion(id, units).shown(value), 'g', 6);
}

// A text that is no number, with its message; none for a number or an
// empty text.
std::optional<QString> notANumber(const PlantInputDef& d, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || isWholeNumber(text.toStdString()))
        return std::nullopt;
    return QStringLiteral("%1: \"%2\" is not a number").arg(QString::fromUtf8(d.title), text);
}

} // namespace

PlantModel::PlantModel(Road road, const PlantInputs& inputs, UnitSystem units) : m_road(road), m_units(units)
{
    for (const PlantInputDef& d : plantInputs())
        if (const std::optional<double>& v = inputs.*d.field) {
            m_values[std::size_t(d.id)] = *v;
            m_texts[std::size_t(d.id)] = inputShown(d.id, units, *v);
        }
}

void PlantModel::setUnits(UnitSystem units)
{
    if (units == m_units)
        return;
    m_units = units;
    for (const PlantInputDef& d : plantInputs())
        if (const std::optional<double>& v = m_values[std::size_t(d.id)]; v && plantInputUnitKind(d.id))
            m_texts[std::size_t(d.id)] = inputShown(d.id, units, *v);
}

QString PlantModel::inputText(PlantInputId id) const { return m_texts[std::size_t(id)]; }

void PlantModel::setInputText(PlantInputId id, const QString& text)
{
    m_texts[std::size_t(id)] = text;
    const std::string s = text.trimmed().toStdString();
    std::optional<double>& value = m_values[std::size_t(id)];
    value.reset();
    if (!s.empty() && isWholeNumber(s))
        value = inputConversion(id, m_units).si(readNumber(s).value);
}

QString PlantModel::emptyMeaning(PlantInputId id)
{
    const PlantInputDef& d = plantInput(id);
    if (d.defaultValue)
        return QStringLiteral("%1 (default)").arg(QString::fromStdString(shortestText(*d.defaultValue)));
    return QStringLiteral("not given");
}

std::optional<PlantInputs> PlantModel::inputs() const
{
    PlantInputs in;
    for (const PlantInputDef& d : plantInputs()) {
        if (notANumber(d, m_texts[std::size_t(d.id)]))
            return std::nullopt;
        in.*d.field = m_values[std::size_t(d.id)];
    }
    return in;
}

QStringList PlantModel::refusals() const
{
    QStringList out;
    PlantInputs numbers;
    for (const PlantInputDef& d : plantInputs()) {
        numbers.*d.field = m_values[std::size_t(d.id)];
        if (const std::optional<QString> message = notANumber(d, m_texts[std::size_t(d.id)]))
            out << *message;
    }
    for (const PlantInputRefusal& r : checkPlantInputs(numbers))
        out << QString::fromStdString(r.message);
    return out;
}

PlantTable PlantModel::table(const Global_Var& g) const
{
    const std::optional<PlantInputs> in = inputs();
    if (!in) {
        PlantTable t = plantTable(g, m_road, PlantInputs{}, m_units);
        t.refusals = refusals();
        t.rows.clear();
        t.notes.clear();
        return t;
    }
    return plantTable(g, m_road, *in, m_units);
}

} // namespace korvan
