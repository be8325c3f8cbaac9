#include "RunOutput.h"

#include <QJsonArray>

#include <cmath>

namespace korvan {

PlantInputs casePlantInputs(const Case& c) { return c.plant.value_or(PlantInputs{}); }

PlantFigures casePlantFigures(const Case& c, const CaseResult& r)
{
    if (!r.ok())
        return {};
    return plantFigures(r.record, c, casePlantInputs(c));
}

double outputWaterDensity(const Global_Var& g)
{
    try {
        return runWaterDensity(g);
    } catch (const FloatFault&) {
        return std::nan("");
    }
}

namespace {

QJsonValue number(double v)
{
    return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

QString nameOf(const std::string& s) { return QString::fromStdString(s); }

// A value, a list of three or an object of gases, each number converted.
QJsonValue converted(const QJsonValue& v, const OutputColumn& column, double density)
{
    if (v.isDouble())
        return number(column.shown(v.toDouble(), density));
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& x : v.toArray())
            out.append(converted(x, column, density));
        return out;
    }
    if (v.isObject()) {
        QJsonObject out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), converted(it.value(), column, density));
        return out;
    }
    return v;
}

} // namespace

namespace {

// Each key of an object renamed and its value converted as column() says.
QJsonObject inUnits(const QJsonObject& o, UnitSystem units, double waterDensity,
                    OutputColumn (*column)(std::string_view, UnitSystem))
{
    if (units == UnitSystem::SI)
        return o;
    QJsonObject out;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const OutputColumn c = column(it.key().toStdString(), units);
        out.insert(nameOf(c.name), converted(it.value(), c, waterDensity));
    }
    return out;
}

} // namespace

QJsonObject resultsInUnits(const QJsonObject& results, UnitSystem units, double waterDensity)
{
    return inUnits(results, units, waterDensity, keyColumn);
}

QJsonObject recordInUnits(const QJsonObject& record, UnitSystem units, double waterDensity)
{
    return inUnits(record, units, waterDensity, fieldColumn);
}

QJsonObject plantJson(const Case& c, const CaseResult& r, UnitSystem units)
{
    QJsonObject o;
    if (!r.ok())
        return o;
    const PlantInputs in = casePlantInputs(c);
    QJsonObject inputs;
    for (const PlantInputDef& d : plantInputs()) {
        const std::optional<double> v = (in.*d.field) ? in.*d.field : d.defaultValue;
        inputs.insert(QLatin1String(d.key), v ? number(*v) : QJsonValue(QJsonValue::Null));
    }
    o.insert(QStringLiteral("inputs"), inputs);
    const PlantFigures f = casePlantFigures(c, r);
    if (!f.ok()) {
        QStringList why;
        for (const PlantInputRefusal& refusal : f.refusals)
            why << QString::fromStdString(refusal.message);
        if (!f.fault.empty())
            why << QString::fromStdString(f.fault);
        o.insert(QStringLiteral("message"), why.join(u'\n'));
        return o;
    }
    const bool design = !c.isAnalysis();
    for (const PlantFigureDef& d : plantFigureDefs()) {
        const OutputColumn column = keyColumn(d.key, d.unit, units);
        const auto value = [&](const PlantCase& p) {
            const std::optional<double>& v = p.*d.field;
            return v ? number(column.shown(*v)) : QJsonValue(QJsonValue::Null);
        };
        if (design) {
            QJsonArray three;
            for (const PlantCase& p : f.cases)
                three.append(value(p));
            o.insert(nameOf(column.name), three);
        } else {
            o.insert(nameOf(column.name), f.cases.empty() ? QJsonValue(QJsonValue::Null) : value(f.cases.front()));
        }
    }
    QJsonArray notes;
    for (const std::string& n : f.notes)
        notes.append(QString::fromStdString(n));
    o.insert(QStringLiteral("notes"), notes);
    return o;
}

QJsonObject runOutputInUnits(QJsonObject output, const Case& c, const CaseResult& r,
                             const CaseResult* published, UnitSystem units)
{
    const auto convert = [&](QJsonObject& o, const CaseResult& run) {
        if (units != UnitSystem::SI) {
            const double density = outputWaterDensity(run.record);
            o.insert(QStringLiteral("record"), recordInUnits(o.value(QStringLiteral("record")).toObject(), units, density));
            o.insert(QStringLiteral("results"),
                     resultsInUnits(o.value(QStringLiteral("results")).toObject(), units, density));
        }
        o.insert(QStringLiteral("plant"), plantJson(c, run, units));
    };
    convert(output, r);
    if (published && output.contains(QStringLiteral("published"))) {
        QJsonObject pub = output.value(QStringLiteral("published")).toObject();
        convert(pub, *published);
        output.insert(QStringLiteral("published"), pub);
    }
    if (units != UnitSystem::SI)
        output.insert(QStringLiteral("units"), QLatin1String(unitSystemKey(units)));
    return output;
}

} // namespace korvan
