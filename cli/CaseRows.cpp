#include "CaseRows.h"

#include "NumText.h"

#include <QCoreApplication>
#include <QSet>


namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan::cli", text); }

const PlantInputDef* plantInputOfColumn(const QString& column)
{
    for (const PlantInputDef& d : plantInputs())
        if (column == plantColumn(d))
            return &d;
    return nullptr;
}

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

BatchJob::BatchJob(const csv::Record& header, const QString& tableName, const ModelChoice& model,
                   UnitSystem units, bool plant)
    : m_header(header), m_tableName(tableName), m_results(units, plant), m_model(model)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        m_columns << QString::fromUtf8(header[i].data(), qsizetype(header[i].size()));

    const QStringList keys = allCaseInputKeys();
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const QString& name = m_columns[i];
        Column c{Kind::Input, name, -1};
        if (name == u"road")
            c.kind = Kind::Road, m_road = i;
        else if (name == u"method")
            c.kind = Kind::Method, m_method = i;
        else if (name == u"path")
            c.kind = Kind::Path, m_path = i;
        else if (name == u"project_name")
            c.kind = Kind::ProjectName, m_project[0] = i;
        else if (name == u"project_number")
            c.kind = Kind::ProjectNumber, m_project[1] = i;
        else if (name == u"project_designer")
            c.kind = Kind::ProjectDesigner, m_project[2] = i;
        else if (const PlantInputDef* d = plantInputOfColumn(name))
            c.kind = Kind::Plant, m_plantColumns.emplace_back(i, d);
        else if (!keys.contains(name) && name.size() > 2 && name[name.size() - 2] == u'_'
                 && name.back() >= u'1' && name.back() <= u'3')
            c = {Kind::Input, name.left(name.size() - 2), name.back().unicode() - u'1'};
        m_plan.push_back(c);
    }

    for (const RunType type : runTypes) {
        Shape& shape = m_shapes[runTypeIndex(type)];
        std::vector<bool> used(m_plan.size(), false);
        for (const QString& key : caseInputKeys(type)) {
            Shape::Key k{key, isThreeCaseKey(type.road, key), {-1, -1, -1},
                         key == QLatin1String("saturators")};
            for (int i = 0; i < int(m_plan.size()); ++i) {
                const Column& c = m_plan[std::size_t(i)];
                if (c.kind != Kind::Input || c.key != key || (c.caseIndex >= 0) != k.three)
                    continue;
                k.columns[k.three ? c.caseIndex : 0] = i;
                used[std::size_t(i)] = true;
            }
            shape.keys.push_back(k);
        }
        for (int i = 0; i < int(m_plan.size()); ++i)
            if (m_plan[std::size_t(i)].kind == Kind::Input && !used[std::size_t(i)])
                shape.blank.push_back(i);
    }
}

namespace {

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlankByte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankByte(s.back()))
        s.remove_suffix(1);
    return s;
}

// -?digits(.digits)?
bool plainNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    const std::size_t digitsFrom = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t decimalsFrom = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i == decimalsFrom)
            return false;
    }
    return i == s.size();
}

QString textOf(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The method or path of a name, without a text of its own for a short
// ASCII name (every name there is).
template <class T>
std::optional<T> named(std::string_view name, std::optional<T> (*code)(QStringView))
{
    char16_t units[32];
    if (name.size() > std::size(units))
        return code(textOf(name));
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (static_cast<unsigned char>(name[i]) >= 0x80)
            return code(textOf(name));
        units[i] = char16_t(name[i]);
    }
    return code(QStringView(units, qsizetype(name.size())));
}

} // namespace

std::optional<Case> BatchJob::plainCase(const csv::Record& row, const Shapes& shapes) const
{
    Case c;
    if (!plainCase(row, shapes, c))
        return std::nullopt;
    return c;
}

bool BatchJob::plainCase(const csv::Record& row, const Shapes& shapes, Case& c) const
{
    if (row.size() != m_plan.size() || m_road < 0)
        return false;
    auto cell = [&](int column) { return column < 0 ? std::string_view() : row[std::size_t(column)]; };
    c.calibration.reset();
    const std::string_view road = trimmed(cell(m_road));
    const std::string_view method = trimmed(cell(m_method));
    const std::string_view path = trimmed(cell(m_path));
    std::optional<RunType> type;
    if (road == "analysis" && path.empty()) {
        if (const std::optional<AnalysisMethod> m = named(method, methodNamed))
            type = RunType::analysis(*m);
    } else if (road == "design" && method.empty()) {
        if (const std::optional<PathCode> p = named(path, pathNamed))
            type = RunType::design(*p);
    }
    if (!type)
        return false;
    static_cast<RunType&>(c) = *type;
    const Shape& shape = shapes[runTypeIndex(*type)];
    for (int column : shape.blank)
        if (!trimmed(cell(column)).empty())
            return false;
    QString* project[3] = {&c.projectName, &c.projectNumber, &c.projectDesigner};
    for (int i = 0; i < 3; ++i) {
        if (!trimmed(cell(m_project[i])).empty())
            *project[i] = textOf(cell(m_project[i]));
        else
            project[i]->clear();
    }
    if (m_plantColumns.empty()) {
        c.plant.reset();
    } else {
        // Read as the table's reader reads them: a blank cell is not given.
        PlantInputs& in = c.plant.emplace();
        for (const PlantInputDef& d : plantInputs())
            in.*d.field = std::nullopt;
        for (const auto& [column, d] : m_plantColumns) {
            const std::string_view text = cell(column);
            if (trimmed(text).empty())
                continue;
            if (!plainNumber(text))
                return false;
            in.*d->field = readNumber(text).value;
        }
        // A value out of its range is the reader's to refuse, with its message.
        if (!checkPlantInputs(in).empty())
            return false;
    }
    c.inputs.resize(shape.keys.size());
    for (std::size_t k = 0; k < shape.keys.size(); ++k) {
        const Shape::Key& key = shape.keys[k];
        CaseEntry& e = c.inputs[k];
        // The last row's key is most often this one's own text.
        if (e.key.constData() != key.key.constData() || e.key.size() != key.key.size())
            e.key = key.key;
        const std::size_t n = key.three ? 3 : 1;
        e.values.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view text = cell(key.columns[i]);
            if (key.columns[i] < 0 || !plainNumber(text)
                || (key.count && text.find('.') != std::string_view::npos))
                return false;
            // A plain number is ASCII: its text is written over the last
            // row's, in the room that one took.
            CaseValue& v = e.values[i];
            v.isNumber = false;
            v.number = 0;
            v.text = QLatin1StringView(text.data(), qsizetype(text.size()));
        }
    }
    return true;
}

std::string BatchJob::header() const
{
    std::string out;
    for (std::size_t i = 0; i < m_header.size(); ++i) {
        csv::appendField(out, m_header[i]);
        out.push_back(',');
    }
    m_results.appendHeader(out);
    if (m_model.both)
        m_results.appendPublishedHeader(out);
    csv::endRecord(out);
    return out;
}

class BatchJob::Worker : public RowWorker {
public:
    // Every thread has texts of its own: a text shared by all threads would
    // have its use count, one word, handed from core to core for every key
    // of every row.
    explicit Worker(const BatchJob& job) : m_job(job), m_shapes(job.m_shapes)
    {
        m_cells.reserve(job.m_columns.size());
        for (const QString& column : job.m_columns)
            m_cells.append({QString(column.constData(), column.size()), QString()});
        for (Shape& shape : m_shapes)
            for (Shape::Key& k : shape.keys)
                k.key = QString(k.key.constData(), k.key.size());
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
            if (m_job.m_model.both)
                m_job.m_results.appendPublishedRefusal(out, "refused", QString());
            csv::endRecord(out);
            return false;
        }
        Case* c = &m_case;
        std::optional<Case> read;
        if (!m_job.plainCase(record, m_shapes, m_case)) {
            for (std::size_t i = 0; i < width; ++i)
                m_cells[qsizetype(i)].second = textOf(record[i]);
            CaseReading reading =
                caseFromCells(m_cells, tr("%1, line %2").arg(m_job.m_tableName).arg(record.line()));
            if (!reading.ok()) {
                m_job.m_results.appendRefusal(out, "refused", reading.message);
                if (m_job.m_model.both)
                    m_job.m_results.appendPublishedRefusal(out, "refused", QString());
                csv::endRecord(out);
                return false;
            }
            read = std::move(reading.value);
            c = &*read;
        }
        // A row of results writes no report texts, and of the findings their
        // ids alone.
        CaseRunParts parts;
        parts.report = false;
        parts.findingTexts = FindingTexts::IdsOnly;
        c->model = m_job.m_model.model.value_or(PropertyModel::Classic);
        runCase(*c, parts, m_result);
        if (m_result.status == CaseStatus::Refused)
            namePlace(m_result.message, record.line());
        m_job.m_results.appendResult(out, m_result, *c);
        if (m_job.m_model.both) {
            c->model = PropertyModel::Published;
            runCase(*c, parts, m_published);
            if (m_published.status == CaseStatus::Refused)
                namePlace(m_published.message, record.line());
            m_job.m_results.appendPublished(out, m_result, m_published, *c);
        }
        csv::endRecord(out);
        return m_result.ok();
    }

    void malformed(std::int64_t, const QString& message, std::string& out) override
    {
        out.append(m_job.m_header.size(), ',');
        m_job.m_results.appendRefusal(out, "refused", m_job.m_tableName + QStringLiteral(", ") + message);
        if (m_job.m_model.both)
            m_job.m_results.appendPublishedRefusal(out, "refused", QString());
        csv::endRecord(out);
    }

private:
    // A row refused by its values' ranges names its line on each of its
    // messages' lines, as a row refused by its form does.
    void namePlace(QString& message, std::int64_t line) const
    {
        const QString place = tr("%1, line %2: ").arg(m_job.m_tableName).arg(line);
        message.replace(u'\n', u'\n' + place);
        message.prepend(place);
    }

    const BatchJob& m_job;
    Shapes m_shapes;
    QList<QPair<QString, QString>> m_cells;
    // The case and the result of the last row, written over by the next.
    Case m_case;
    CaseResult m_result, m_published;
};

std::unique_ptr<RowWorker> BatchJob::makeWorker() { return std::make_unique<Worker>(*this); }

} // namespace korvan::cli
