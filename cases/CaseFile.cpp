#include "CaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "NumText.h"
#include "PathTable.h"
#include "Quantities.h"
#include "SaveFile.h"

namespace korvan {

namespace {

constexpr const char* formatName = "korvan-case";
constexpr int formatVersion = 1;
// A case file is a few hundred bytes; anything far beyond that is no case
// file, and is refused before it is parsed.
constexpr qsizetype maxCaseBytes = 4 * 1024 * 1024;

const char* const methodNames[] = {"assumed", "predicted", "measured"};

Road coreRoad(CaseRoad road) { return road == CaseRoad::Analysis ? Road::Analysis : Road::Design; }

const QuantityDef* quantityOfKey(CaseRoad road, QStringView key)
{
    const QByteArray latin = key.toUtf8();
    return quantityByKey(std::string_view(latin.constData(), std::size_t(latin.size())),
                         coreRoad(road));
}

std::vector<QuantityId> inputsOf(CaseRoad road, int methodOrPath)
{
    if (road == CaseRoad::Analysis) {
        if (methodOrPath < 1 || methodOrPath > 3)
            return {};
        return analysisInputs(static_cast<AnalysisMethod>(methodOrPath));
    }
    const PathInfo* path = pathByCode(methodOrPath);
    if (!path)
        return {};
    return designInputs(path->choice);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString typeName(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("true or false");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("no value");
    }
}

// A refusal on its way out of the reading: the first fault ends it.
struct Refused {
    QString key, reason;
};

[[noreturn]] void refuse(const QString& key, const QString& reason) { throw Refused{key, reason}; }

QString expected(const QString& what, const QJsonValue& v)
{
    return QStringLiteral("must be %1, not %2").arg(what, typeName(v));
}

QString textOf(const QJsonObject& o, const QString& key, const QString& path)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        refuse(path, QStringLiteral("missing"));
    if (!v.isString())
        refuse(path, expected(QStringLiteral("a text"), v));
    return v.toString();
}

QJsonObject objectOf(const QJsonObject& o, const QString& key, const QString& path)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        refuse(path, QStringLiteral("missing"));
    if (!v.isObject())
        refuse(path, expected(QStringLiteral("an object"), v));
    return v.toObject();
}

// Keys of an object that are none of those allowed: the first in the
// file's order is refused as unknown (or as not used where the caller says
// why).
void onlyKeys(const QJsonObject& o, const QStringList& allowed, const QString& prefix)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!allowed.contains(it.key()))
            refuse(prefix + it.key(), QStringLiteral("unknown key"));
}

// An object as the JSON writer writes it, but with U+FEFF escaped, as in
// the texts of the file (in UTF-8 its bytes stand for nothing else).
QByteArray objectText(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Indented).trimmed().replace("\xEF\xBB\xBF",
                                                                            "\\ufeff");
}

CaseValue valueOf(const QJsonValue& v, const QString& path)
{
    if (v.isDouble())
        return CaseValue::fromNumber(v.toDouble());
    if (v.isString()) {
        const QString t = v.toString();
        if (!readsAsNumber(t))
            refuse(path, QStringLiteral("\"%1\" does not read as a number").arg(t));
        return CaseValue::fromText(t);
    }
    refuse(path, expected(QStringLiteral("a number or a text that reads as a number"), v));
}

QString roadOwnWords(CaseRoad road, int methodOrPath)
{
    return road == CaseRoad::Analysis
               ? QStringLiteral("the %1 analysis").arg(methodName(methodOrPath))
               : QStringLiteral("the design path %1").arg(pathName(methodOrPath));
}

// The inputs object of a road: every key it takes, each of its type.
std::vector<CaseEntry> inputsOf(const QJsonObject& inputs, CaseRoad road, int methodOrPath)
{
    const QStringList keys = caseInputKeys(road, methodOrPath);
    const QStringList every = allCaseInputKeys();
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        if (keys.contains(it.key()))
            continue;
        const QString path = QStringLiteral("inputs.") + it.key();
        if (every.contains(it.key()))
            refuse(path, QStringLiteral("not used by %1").arg(roadOwnWords(road, methodOrPath)));
        refuse(path, QStringLiteral("unknown key"));
    }
    std::vector<CaseEntry> entries;
    for (const QString& key : keys) {
        const QString path = QStringLiteral("inputs.") + key;
        const QJsonValue v = inputs.value(key);
        if (v.isUndefined())
            refuse(path, QStringLiteral("missing"));
        CaseEntry entry{key, {}};
        if (isThreeCaseKey(road, key)) {
            if (!v.isArray())
                refuse(path, expected(QStringLiteral("a list of 3 values (cases 1 to 3)"), v));
            const QJsonArray a = v.toArray();
            if (a.size() != 3)
                refuse(path, QStringLiteral("must list 3 values (cases 1 to 3), not %1")
                                 .arg(a.size()));
            for (int i = 0; i < 3; ++i)
                entry.values.push_back(valueOf(a.at(i), path + QStringLiteral("[%1]").arg(i)));
        } else {
            entry.values.push_back(valueOf(v, path));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A doubled key, which the JSON reader would let pass by keeping the last
// one: a scan of the text (already known to be valid JSON) that decodes
// every key of every object and remembers the keys of each open object.
// Returns the path of the first doubled key, or an empty text.
class DoubleKeyScan {
public:
    explicit DoubleKeyScan(const QByteArray& text) : m_s(text) {}

    QString firstDouble()
    {
        struct Frame {
            bool object;
            QString path;
            QSet<QString> keys;
            bool expectKey;
        };
        std::vector<Frame> stack;
        QString pendingKey; // the key whose value comes next
        qsizetype i = 0;
        const qsizetype n = m_s.size();
        auto childPath = [&](const QString& key) {
            const QString parent = stack.empty() ? QString() : stack.back().path;
            return parent.isEmpty() ? key : parent + u'.' + key;
        };
        while (i < n) {
            const char c = m_s[i];
            if (c == '{' || c == '[') {
                QString path;
                if (!stack.empty())
                    path = stack.back().object ? childPath(pendingKey)
                                               : stack.back().path + QStringLiteral("[]");
                stack.push_back({c == '{', path, {}, c == '{'});
                ++i;
            } else if (c == '}' || c == ']') {
                if (!stack.empty())
                    stack.pop_back();
                ++i;
            } else if (c == ',') {
                if (!stack.empty() && stack.back().object)
                    stack.back().expectKey = true;
                ++i;
            } else if (c == '"') {
                const QString s = readString(i);
                if (!stack.empty() && stack.back().object && stack.back().expectKey) {
                    Frame& f = stack.back();
                    if (f.keys.contains(s))
                        return childPath(s);
                    f.keys.insert(s);
                    f.expectKey = false;
                    pendingKey = s;
                }
            } else {
                ++i;
            }
        }
        return {};
    }

private:
    int hex(qsizetype at) const
    {
        int v = 0;
        for (qsizetype k = at; k < at + 4 && k < m_s.size(); ++k) {
            const char h = m_s[k];
            v = v * 16 + (h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : 0);
        }
        return v;
    }

    // Unescaped text as the JSON reader takes it: it drops every U+FEFF
    // (a byte order mark) written as such, though not one written \ufeff.
    static QString rawText(const QByteArray& run)
    {
        QString t = QString::fromUtf8(run);
        t.remove(QChar(0xFEFF));
        return t;
    }

    // The string starting at i (on its opening quote); i ends after it.
    QString readString(qsizetype& i)
    {
        QString out;
        QByteArray run;
        ++i;
        while (i < m_s.size() && m_s[i] != '"') {
            if (m_s[i] != '\\') {
                run += m_s[i++];
                continue;
            }
            out += rawText(run);
            run.clear();
            const char e = i + 1 < m_s.size() ? m_s[i + 1] : '\\';
            i += 2;
            switch (e) {
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u':
                out += QChar(char16_t(hex(i)));
                i += 4;
                break;
            default: out += QChar::fromLatin1(e); break;
            }
        }
        out += rawText(run);
        ++i;
        return out;
    }

    const QByteArray& m_s;
};

Case caseFromJson(const QJsonObject& top)
{
    // The format and version first: a file of another kind or version is
    // refused as that, whatever else it holds.
    if (top.value(QStringLiteral("format")).isUndefined())
        refuse(QStringLiteral("format"), QStringLiteral("missing (a case file has \"format\": \"%1\")")
                                             .arg(QLatin1String(formatName)));
    const QString format = textOf(top, QStringLiteral("format"), QStringLiteral("format"));
    if (format != QLatin1String(formatName))
        refuse(QStringLiteral("format"), QStringLiteral("unknown format \"%1\" (a case file has \"%2\")")
                                             .arg(format, QLatin1String(formatName)));
    const QJsonValue version = top.value(QStringLiteral("version"));
    if (version.isUndefined())
        refuse(QStringLiteral("version"), QStringLiteral("missing"));
    if (!version.isDouble())
        refuse(QStringLiteral("version"), expected(QStringLiteral("a number"), version));
    if (version.toDouble() != formatVersion)
        refuse(QStringLiteral("version"),
               QStringLiteral("unknown version %1 (this program reads version %2)")
                   .arg(shortestNumber(version.toDouble()))
                   .arg(formatVersion));

    Case c;
    const QString road = textOf(top, QStringLiteral("road"), QStringLiteral("road"));
    if (road == QLatin1String("analysis"))
        c.road = CaseRoad::Analysis;
    else if (road == QLatin1String("design"))
        c.road = CaseRoad::Design;
    else
        refuse(QStringLiteral("road"),
               QStringLiteral("unknown road \"%1\" (\"analysis\" or \"design\")").arg(road));

    const QString own = c.road == CaseRoad::Analysis ? QStringLiteral("method") : QStringLiteral("path");
    const QString other = c.road == CaseRoad::Analysis ? QStringLiteral("path") : QStringLiteral("method");
    if (top.contains(other))
        refuse(other, QStringLiteral("not used by the %1 road").arg(road));
    const QString name = textOf(top, own, own);
    if (c.road == CaseRoad::Analysis) {
        c.method = methodCode(name);
        if (!c.method)
            refuse(own, QStringLiteral("unknown method \"%1\" (\"assumed\", \"predicted\" or "
                                       "\"measured\")")
                            .arg(name));
    } else {
        c.path = pathCode(name);
        if (!c.path)
            refuse(own, QStringLiteral("unknown path \"%1\" (RecnsL, RecnsD, RecZL, RecZD, AirnsL, "
                                       "AirnsD, AirZL or AirZD)")
                            .arg(name));
    }

    const QJsonObject project = objectOf(top, QStringLiteral("project"), QStringLiteral("project"));
    onlyKeys(project, {QStringLiteral("name"), QStringLiteral("number"), QStringLiteral("designer")},
             QStringLiteral("project."));
    c.projectName = textOf(project, QStringLiteral("name"), QStringLiteral("project.name"));
    c.projectNumber = textOf(project, QStringLiteral("number"), QStringLiteral("project.number"));
    c.projectDesigner = textOf(project, QStringLiteral("designer"), QStringLiteral("project.designer"));

    const QJsonObject inputs = objectOf(top, QStringLiteral("inputs"), QStringLiteral("inputs"));
    c.inputs = inputsOf(inputs, c.road, c.road == CaseRoad::Analysis ? c.method : c.path);

    const QJsonValue calibration = top.value(QStringLiteral("calibration"));
    if (!calibration.isUndefined()) {
        if (!calibration.isObject())
            refuse(QStringLiteral("calibration"), expected(QStringLiteral("an object"), calibration));
        // Kept as this file writes it and the reader reads that back: the
        // reader drops an unescaped U+FEFF from a key after placing the key
        // by it, and the object would not come back alike.
        c.calibration = QJsonDocument::fromJson(objectText(calibration.toObject())).object();
    }

    onlyKeys(top,
             {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("road"), own,
              QStringLiteral("project"), QStringLiteral("inputs"), QStringLiteral("calibration")},
             QString());
    return c;
}

CaseReading refused(const QString& fileName, const QString& key, const QString& reason)
{
    CaseReading r;
    r.key = key;
    r.reason = reason;
    r.message = key.isEmpty() ? QStringLiteral("%1: %2").arg(fileName, reason)
                              : QStringLiteral("%1: %2: %3").arg(fileName, key, reason);
    return r;
}

// JSON text of a string: quotes, the escapes JSON needs, UTF-8 otherwise.
void appendString(QByteArray& out, const QString& s)
{
    out += '"';
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        default:
            if (u < 0x20 || ch.isSurrogate() || u == 0xFEFF) {
                // Control characters, the halves of pairs one by one so
                // that a lone half survives as written, and U+FEFF, which
                // the JSON reader drops where it stands unescaped.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
                out += buf;
            } else {
                out += QString(ch).toUtf8();
            }
        }
    }
    out += '"';
}

void appendValue(QByteArray& out, const CaseValue& v)
{
    if (v.isNumber)
        out += shortestNumber(v.number).toLatin1();
    else
        appendString(out, v.text);
}

} // namespace

CaseValue CaseValue::fromNumber(double v)
{
    CaseValue c;
    c.isNumber = true;
    c.number = v;
    return c;
}

CaseValue CaseValue::fromText(const QString& t)
{
    CaseValue c;
    c.text = t;
    return c;
}

QString CaseValue::typedText() const { return isNumber ? shortestNumber(number) : text; }

const CaseEntry* Case::find(QStringView key) const
{
    for (const CaseEntry& e : inputs)
        if (e.key == key)
            return &e;
    return nullptr;
}

void Case::set(const QString& key, const CaseValue& value)
{
    const int n = isThreeCaseKey(road, key) ? 3 : 1;
    for (CaseEntry& e : inputs)
        if (e.key == key) {
            e.values.assign(std::size_t(n), value);
            return;
        }
    inputs.push_back({key, std::vector<CaseValue>(std::size_t(n), value)});
}

void Case::setCase(const QString& key, int caseIndex, const CaseValue& value)
{
    if (caseIndex < 0 || caseIndex > 2)
        return;
    for (CaseEntry& e : inputs)
        if (e.key == key) {
            if (e.values.size() < 3)
                e.values.resize(3);
            e.values[std::size_t(caseIndex)] = value;
            return;
        }
    CaseEntry e{key, std::vector<CaseValue>(3)};
    e.values[std::size_t(caseIndex)] = value;
    inputs.push_back(std::move(e));
}

QString roadName(CaseRoad road)
{
    return road == CaseRoad::Analysis ? QStringLiteral("analysis") : QStringLiteral("design");
}

QString methodName(int nsMethod)
{
    return nsMethod >= 1 && nsMethod <= 3 ? QLatin1String(methodNames[nsMethod - 1]) : QString();
}

QString pathName(int desPath)
{
    const PathInfo* p = pathByCode(desPath);
    return p ? QLatin1String(p->name) : QString();
}

int methodCode(QStringView name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(methodNames[i]))
            return i + 1;
    return 0;
}

int pathCode(QStringView name)
{
    for (const PathInfo& p : pathTable())
        if (name == QLatin1String(p.name))
            return p.desPath();
    return 0;
}

QStringList caseInputKeys(CaseRoad road, int methodOrPath)
{
    // Said once per method and path: tables of cases ask for every row.
    static const auto lists = [] {
        std::array<QStringList, 3 + 8> all;
        for (int code = 1; code <= 3 + 8; ++code) {
            const CaseRoad r = code <= 3 ? CaseRoad::Analysis : CaseRoad::Design;
            for (QuantityId id : inputsOf(r, code <= 3 ? code : code - 3))
                all[std::size_t(code - 1)] << QLatin1String(quantity(id).key);
        }
        return all;
    }();
    if (road == CaseRoad::Analysis)
        return methodOrPath >= 1 && methodOrPath <= 3 ? lists[std::size_t(methodOrPath - 1)]
                                                      : QStringList();
    return methodOrPath >= 1 && methodOrPath <= 8 ? lists[std::size_t(3 + methodOrPath - 1)]
                                                  : QStringList();
}

QStringList caseInputKeys(const Case& c)
{
    return caseInputKeys(c.road, c.road == CaseRoad::Analysis ? c.method : c.path);
}

QStringList allCaseInputKeys()
{
    static const QStringList keys = [] {
        QStringList all;
        for (const QuantityDef& q : quantities())
            if (!all.contains(QLatin1String(q.key)))
                all << QLatin1String(q.key);
        return all;
    }();
    return keys;
}

bool isThreeCaseKey(CaseRoad road, QStringView key)
{
    const QuantityDef* q = quantityOfKey(road, key);
    return q && q->isCaseFamily();
}

CaseReading readCase(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() > maxCaseBytes)
        return refused(fileName, {},
                       QStringLiteral("%1 bytes: far larger than a case file (at most %2 bytes)")
                           .arg(bytes.size())
                           .arg(maxCaseBytes));
    // A byte order mark, as some editors write before UTF-8, is no part of
    // the text.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(fileName, {},
                       QStringLiteral("not a JSON text: %1 at byte %2")
                           .arg(error.errorString())
                           .arg(error.offset));
    if (!doc.isObject())
        return refused(fileName, {}, QStringLiteral("not a case file: the text is no JSON object"));
    const QString doubled = DoubleKeyScan(text).firstDouble();
    if (!doubled.isEmpty())
        return refused(fileName, doubled, QStringLiteral("key given twice"));
    try {
        CaseReading r;
        r.value = caseFromJson(doc.object());
        return r;
    } catch (const Refused& why) {
        return refused(fileName, why.key, why.reason);
    }
}

CaseReading readCaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, {}, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    if (file.size() > maxCaseBytes)
        return refused(path, {},
                       QStringLiteral("%1 bytes: far larger than a case file (at most %2 bytes)")
                           .arg(file.size())
                           .arg(maxCaseBytes));
    const QByteArray bytes = file.read(maxCaseBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(path, {}, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    return readCase(bytes, path);
}

namespace {

QString cellKey(const QString& key, int caseIndex)
{
    return caseIndex < 0 ? key : key + QStringLiteral("_%1").arg(caseIndex + 1);
}

} // namespace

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

    const CaseRoad r = road->trimmed() == QLatin1String("design") ? CaseRoad::Design : CaseRoad::Analysis;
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
    cells.append({QStringLiteral("method"), methodName(c.method)});
    cells.append({QStringLiteral("path"), pathName(c.path)});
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
    return columns;
    }();
    return all;
}

QByteArray writeCase(const Case& c)
{
    QByteArray out;
    out += "{\n  \"format\": \"";
    out += formatName;
    out += "\",\n  \"version\": ";
    out += QByteArray::number(formatVersion);
    out += ",\n  \"road\": ";
    appendString(out, roadName(c.road));
    if (c.road == CaseRoad::Analysis) {
        out += ",\n  \"method\": ";
        appendString(out, methodName(c.method));
    } else {
        out += ",\n  \"path\": ";
        appendString(out, pathName(c.path));
    }
    out += ",\n  \"project\": {\n    \"name\": ";
    appendString(out, c.projectName);
    out += ",\n    \"number\": ";
    appendString(out, c.projectNumber);
    out += ",\n    \"designer\": ";
    appendString(out, c.projectDesigner);
    out += "\n  },\n  \"inputs\": {";
    // The road's keys in the order of its screens, whatever the order the
    // case holds them in.
    bool first = true;
    for (const QString& key : caseInputKeys(c)) {
        const CaseEntry* e = c.find(key);
        if (!e || e->values.empty())
            continue;
        out += first ? "\n    " : ",\n    ";
        first = false;
        appendString(out, key);
        out += ": ";
        if (isThreeCaseKey(c.road, key)) {
            out += '[';
            for (std::size_t i = 0; i < e->values.size(); ++i) {
                if (i)
                    out += ", ";
                appendValue(out, e->values[i]);
            }
            out += ']';
        } else {
            appendValue(out, e->values.front());
        }
    }
    out += first ? "}" : "\n  }";
    if (c.calibration) {
        out += ",\n  \"calibration\": ";
        // The JSON writer indents by four; the file indents by two.
        const QList<QByteArray> lines = objectText(*c.calibration).split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            qsizetype blanks = 0;
            while (blanks < line.size() && line[blanks] == ' ')
                ++blanks;
            if (i > 0)
                out += "\n" + QByteArray(blanks / 2 + 2, ' ');
            out += line.mid(blanks);
        }
    }
    out += "\n}\n";
    return out;
}

QString saveCaseFile(const Case& c, const QString& path)
{
    const QByteArray text = writeCase(c);
    return saveFile(path, [&](QIODevice& file) { return writeAll(file, text); });
}

bool readsAsNumber(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    qsizetype i = b;
    auto digit = [&](qsizetype k) { return k < e && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < e && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (digit(i))
        ++i, ++digits;
    if (i < e && text[i] == u'.') {
        ++i;
        while (digit(i))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < e && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < e && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == e;
}

QString shortestNumber(double v)
{
    char buf[kShortestRoom];
    return QString::fromLatin1(buf, writeShortest(buf, v) - buf);
}

Case templateCase(CaseRoad road, int methodOrPath)
{
    Case c;
    c.road = road;
    auto number = [&](const char* key, double v) { c.set(QLatin1String(key), CaseValue::fromNumber(v)); };
    if (road == CaseRoad::Analysis) {
        c.method = methodOrPath >= 1 && methodOrPath <= 3 ? methodOrPath : 1;
    } else {
        c.path = pathByCode(methodOrPath) ? methodOrPath : 1;
    }
    // The conditions of a typical plant: 20 oC, sea level, 500 kPa gauge,
    // recycle water at 80 % and raw water at 80 % oxygen saturation; 10 %
    // recycle, 80 % efficiency; a bed of 1 m of 25 mm rings of 100 m2/m3
    // (0.033 kg/s2); for a design 1000 m3/h over two saturators.
    const struct {
        const char* key;
        double value;
    } typical[] = {
        {"temperature_C", 20},
        {"atmospheric_pressure_kPa", 101.3},
        {"saturator_pressure_kPa", 500},
        {"recycle_oxygen_saturation_pct", 80},
        {"raw_water_oxygen_saturation_pct", 80},
        {"raw_water_flow_m3_h", 1000},
        {"recycle_ratio_pct", 10},
        {"air_requirement_mg_L", 8},
        {"efficiency_pct", 80},
        {"flow_per_saturator_m3_h", 50},
        {"packing_depth_mm", 1000},
        {"specific_area_m2_m3", 100},
        {"nominal_packing_size_mm", 25},
        {"critical_surface_tension_kg_s2", 0.033},
        {"precipitated_air_mL_L", 70},
        {"dissolved_oxygen_mg_L", 9},
        {"saturators", 2},
    };
    const QStringList keys = caseInputKeys(c);
    for (const QString& key : keys) {
        if (key == QLatin1String("saturator_diameter_m")) {
            if (road == CaseRoad::Analysis) {
                number("saturator_diameter_m", 1);
            } else {
                c.setCase(key, 0, CaseValue::fromNumber(1.5));
                c.setCase(key, 1, CaseValue::fromNumber(2));
                c.setCase(key, 2, CaseValue::fromNumber(2.5));
            }
            continue;
        }
        if (key == QLatin1String("hydraulic_loading_kg_m2s")) {
            c.setCase(key, 0, CaseValue::fromNumber(20));
            c.setCase(key, 1, CaseValue::fromNumber(30));
            c.setCase(key, 2, CaseValue::fromNumber(40));
            continue;
        }
        for (const auto& t : typical)
            if (key == QLatin1String(t.key))
                number(t.key, t.value);
    }
    return c;
}

namespace {

struct ConditionKey {
    const char* key;
    double CalibrationConditions::*field;
    double factor; // in the file = field × factor
};
const ConditionKey conditionKeys[] = {
    {"specific_area_m2_m3", &CalibrationConditions::a, 1},
    {"nominal_packing_size_mm", &CalibrationConditions::dp, 1000},
    {"critical_surface_tension_kg_s2", &CalibrationConditions::sigc, 1},
    {"hydraulic_loading_kg_m2s", &CalibrationConditions::L, 1},
    {"temperature_C", &CalibrationConditions::TC, 1},
    {"packing_depth_mm", &CalibrationConditions::z, 1000},
};

bool finiteNumber(const QJsonValue& v) { return v.isDouble() && std::isfinite(v.toDouble()); }

} // namespace

QJsonObject SiteCalibration::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("factor")] = factor;
    if (hasBand()) {
        o[QStringLiteral("factor_low")] = factorLow;
        o[QStringLiteral("factor_high")] = std::isfinite(factorHigh) ? QJsonValue(factorHigh) : QJsonValue();
        o[QStringLiteral("band")] = band;
    }
    o[QStringLiteral("measured_efficiency_pct")] = measuredEfficiencyPct;
    o[QStringLiteral("predicted_efficiency_pct")] = predictedEfficiencyPct;
    o[QStringLiteral("date")] = date;
    o[QStringLiteral("source")] = source;
    if (conditions) {
        QJsonObject c;
        for (const ConditionKey& k : conditionKeys)
            c[QLatin1String(k.key)] = (*conditions).*k.field * k.factor;
        o[QStringLiteral("conditions")] = c;
    }
    return o;
}

std::optional<SiteCalibration> SiteCalibration::fromJson(const QJsonObject& o, QString* why)
{
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    SiteCalibration c;
    const QJsonValue factor = o.value(QStringLiteral("factor"));
    if (!finiteNumber(factor) || !(factor.toDouble() > 0))
        return refuse(QObject::tr("the calibration has no factor above 0"));
    c.factor = factor.toDouble();
    c.measuredEfficiencyPct = o.value(QStringLiteral("measured_efficiency_pct")).toDouble();
    c.predictedEfficiencyPct = o.value(QStringLiteral("predicted_efficiency_pct")).toDouble();
    c.date = o.value(QStringLiteral("date")).toString();
    c.source = o.value(QStringLiteral("source")).toString();
    const QJsonValue low = o.value(QStringLiteral("factor_low")), high = o.value(QStringLiteral("factor_high"));
    if (!low.isUndefined()) {
        if (!finiteNumber(low) || !(low.toDouble() > 0 && low.toDouble() <= c.factor)
            || !(high.isNull() || (finiteNumber(high) && high.toDouble() >= c.factor)))
            return refuse(QObject::tr("the calibration's band does not hold its factor"));
        c.factorLow = low.toDouble();
        c.factorHigh = high.isNull() ? std::numeric_limits<double>::infinity() : high.toDouble();
        c.band = o.value(QStringLiteral("band")).toString();
    } else {
        // Saved before the band was kept: that of its measured efficiency ±2 points.
        const CalibrationFactor f =
            calibrationFactor(c.measuredEfficiencyPct / 100, c.predictedEfficiencyPct / 100);
        if (f.ok) {
            c.factorLow = f.low * c.factor / f.factor;
            c.factorHigh = f.high * c.factor / f.factor;
            c.band = QString::fromStdString(f.basis);
        }
    }
    const QJsonValue conditions = o.value(QStringLiteral("conditions"));
    if (!conditions.isUndefined()) {
        if (!conditions.isObject())
            return refuse(QObject::tr("the calibration's conditions are no object"));
        CalibrationConditions k;
        for (const ConditionKey& key : conditionKeys) {
            const QJsonValue v = conditions.toObject().value(QLatin1String(key.key));
            if (!finiteNumber(v))
                return refuse(QObject::tr("the calibration's conditions have no number for %1")
                                  .arg(QLatin1String(key.key)));
            k.*key.field = v.toDouble() / key.factor;
        }
        c.conditions = k;
    }
    return c;
}

QString SiteCalibration::factorText() const
{
    if (!hasBand())
        return QString::fromStdString(Str(factor, 0, 3));
    return QString::fromStdString(calibrationFactorText(factor, factorLow, factorHigh, band.toStdString()));
}

QString SiteCalibration::warning() const
{
    if (!(measuredEfficiencyPct > kCalibrationWarnAbove * 100))
        return {};
    return QString::fromStdString(
        calibrationFactor(measuredEfficiencyPct / 100, predictedEfficiencyPct / 100).warning);
}

QString SiteCalibration::packingMismatch(const Global_Var& run) const
{
    return conditions ? QString::fromStdString(korvan::packingMismatch(*conditions, run)) : QString();
}

} // namespace korvan
