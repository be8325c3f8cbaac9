// Case files as the cells of a row of a table of cases.
#include "CaseFile.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>
#include <algorithm>

#include "CaseFileInternal.h"
#include "NumText.h"
#include "Quantities.h"

namespace korvan {

using namespace caseio;

namespace {

QString cellKey(const QString& key, int caseIndex)
{
    return caseIndex < 0 ? key : key + QStringLiteral("_%1").arg(caseIndex + 1);
}

} // namespace

QString plantColumn(const PlantInputDef& d) { return QStringLiteral("plant_") + QLatin1String(d.key); }

CaseReading caseFromCells(const QList<QPair<QString, QString>>& cells, const QString& source)
{
    // The row as the object of a case file, then read as one: the same
    // refusals in the same words.
    QSet<QString> seen;
    auto cell = [&](const QString& column) -> std::optional<QString> {
        for (const auto& [name, text] : cells)
            if (name == column && !text.trimmed().isEmpty())
                return text;
        return std::nullopt;
    };
    const QStringList columns = allCaseColumns();
    for (const auto& [name, text] : cells) {
        if (seen.contains(name))
            return refused(source, name, QStringLiteral("column given twice"));
        seen.insert(name);
        if (!columns.contains(name))
            return refused(source, name, QStringLiteral("unknown column"));
    }
    QJsonObject top;
    top.insert(QStringLiteral("format"), QLatin1String(formatName));
    top.insert(QStringLiteral("version"), formatVersion);
    const auto road = cell(QStringLiteral("road"));
    if (!road)
        return refused(source, QStringLiteral("road"), QStringLiteral("missing"));
    top.insert(QStringLiteral("road"), road->trimmed());
    for (const QString& sel : {QStringLiteral("method"), QStringLiteral("path")})
        if (const auto v = cell(sel))
            top.insert(sel, v->trimmed());
    QJsonObject project;
    project.insert(QStringLiteral("name"), cell(QStringLiteral("project_name")).value_or(QString()));
    project.insert(QStringLiteral("number"),
                   cell(QStringLiteral("project_number")).value_or(QString()));
    project.insert(QStringLiteral("designer"),
                   cell(QStringLiteral("project_designer")).value_or(QString()));
    top.insert(QStringLiteral("project"), project);

    const Road r = road->trimmed() == QLatin1String("design") ? Road::Design : Road::Analysis;
    QJsonObject inputs;
    for (const QString& key : allCaseInputKeys()) {
        // A three-case key of this road is read from its three columns; the
        // single column of the same key (the analysis diameter) must then be
        // blank, and the other way round.
        const bool three = isThreeCaseKey(r, key);
        if (three) {
            if (cell(key))
                return refused(source, key,
                               QStringLiteral("holds three cases here: give %1, %2 and %3")
                                   .arg(cellKey(key, 0), cellKey(key, 1), cellKey(key, 2)));
            QJsonArray a;
            int given = 0;
            for (int i = 0; i < 3; ++i) {
                const auto v = cell(cellKey(key, i));
                a.append(v ? QJsonValue(*v) : QJsonValue());
                given += v ? 1 : 0;
            }
            if (given == 3)
                inputs.insert(key, a);
            else if (given > 0)
                for (int i = 0; i < 3; ++i)
                    if (!cell(cellKey(key, i)))
                        return refused(source, cellKey(key, i), QStringLiteral("missing"));
        } else {
            for (int i = 0; i < 3; ++i)
                if (seen.contains(cellKey(key, i)) && cell(cellKey(key, i)))
                    return refused(source, cellKey(key, i),
                                   QStringLiteral("not used by this road (one value: %1)").arg(key));
            if (const auto v = cell(key))
                inputs.insert(key, *v);
        }
    }
    top.insert(QStringLiteral("inputs"), inputs);
    // A table with plant columns gives each row a plant object, of the
    // cells that are not blank (a blank one takes its default): a case that
    // has one comes back from its cells alike.  A cell is read as the edits
    // read a number; its range is the plant object's to check.
    QJsonObject plant;
    bool plantColumns = false;
    for (const PlantInputDef& d : plantInputs()) {
        const QString column = plantColumn(d);
        plantColumns = plantColumns || seen.contains(column);
        const auto v = cell(column);
        if (!v)
            continue;
        if (!readsAsNumber(*v))
            return refused(source, column, QStringLiteral("%1 does not read as a number").arg(quotedText(*v)));
        const QByteArray ascii = v->toLatin1();
        plant.insert(QLatin1String(d.key),
                     readNumber(std::string_view(ascii.constData(), std::size_t(ascii.size()))).value);
    }
    if (plantColumns)
        top.insert(QStringLiteral("plant"), plant);
    try {
        CaseReading reading;
        reading.value = caseFromJson(top);
        return reading;
    } catch (const Refused& why) {
        // The keys of a row are its columns.
        QString key = why.key;
        if (key.startsWith(QLatin1String("inputs.")))
            key = key.mid(7);
        if (key.startsWith(QLatin1String("project.")))
            key = QStringLiteral("project_") + key.mid(8);
        if (key.startsWith(QLatin1String("plant.")))
            key = QStringLiteral("plant_") + key.mid(6);
        if (key.endsWith(u']')) {
            const int open = int(key.lastIndexOf(u'['));
            key = cellKey(key.left(open), key.mid(open + 1, key.size() - open - 2).toInt());
        }
        return refused(source, key, why.reason);
    }
}

QList<QPair<QString, QString>> caseCells(const Case& c)
{
    QList<QPair<QString, QString>> cells;
    cells.append({QStringLiteral("road"), roadName(c.road)});
    cells.append({QStringLiteral("method"), c.isAnalysis() ? methodName(c.method) : QString()});
    cells.append({QStringLiteral("path"), c.isAnalysis() ? QString() : pathName(c.path)});
    cells.append({QStringLiteral("project_name"), c.projectName});
    cells.append({QStringLiteral("project_number"), c.projectNumber});
    cells.append({QStringLiteral("project_designer"), c.projectDesigner});
    for (const CaseEntry& e : c.inputs) {
        if (isThreeCaseKey(c.road, e.key))
            for (int i = 0; i < 3 && i < int(e.values.size()); ++i)
                cells.append({cellKey(e.key, i), e.values[std::size_t(i)].typedText()});
        else if (!e.values.empty())
            cells.append({e.key, e.values.front().typedText()});
    }
    if (c.plant)
        for (const PlantInputDef& d : plantInputs()) {
            const std::optional<double>& v = (*c.plant).*d.field;
            cells.append({plantColumn(d), v ? shortestNumber(*v) : QString()});
        }
    return cells;
}

QStringList allCaseColumns()
{
    static const QStringList all = [] {
    QStringList columns = {QStringLiteral("road"),         QStringLiteral("method"),
                           QStringLiteral("path"),         QStringLiteral("project_name"),
                           QStringLiteral("project_number"), QStringLiteral("project_designer")};
    for (const QString& key : allCaseInputKeys()) {
        const bool single = std::any_of(quantities().begin(), quantities().end(), [&](const QuantityDef& q) {
            return key == QLatin1String(q.key) && !q.isCaseFamily();
        });
        const bool three = std::any_of(quantities().begin(), quantities().end(), [&](const QuantityDef& q) {
            return key == QLatin1String(q.key) && q.isCaseFamily();
        });
        if (single)
            columns << key;
        if (three)
            for (int i = 0; i < 3; ++i)
                columns << cellKey(key, i);
    }
    for (const PlantInputDef& d : plantInputs())
        columns << plantColumn(d);
    return columns;
    }();
    return all;
}

} // namespace korvan
