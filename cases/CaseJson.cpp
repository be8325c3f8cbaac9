// Case files as JSON: the reader and the writer.
#include "CaseFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>
#include <cstdio>

#include "CaseFileInternal.h"
#include "JsonScan.h"
#include "SaveFile.h"

namespace korvan {

namespace caseio {

namespace {

// A case file is a few hundred bytes; anything far beyond that is no case
// file, and is refused before it is parsed.
constexpr qsizetype maxCaseBytes = maxCaseFileBytes;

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

QString expected(const QString& what, const QJsonValue& v)
{
    return QStringLiteral("must be %1, not %2").arg(what, typeName(v));
}

// A text the screens show in an edit, which holds so many characters and
// would cut a longer one.
QString shownWhole(const QString& t, const QString& path)
{
    if (t.size() > caseTextLength)
        refuse(path, QStringLiteral("%1 characters, longer than an edit of the screens holds (at "
                                    "most %2)")
                         .arg(t.size())
                         .arg(caseTextLength));
    return t;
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
            refuse(path, QStringLiteral("%1 does not read as a number").arg(quotedText(t)));
        return CaseValue::fromText(shownWhole(t, path));
    }
    refuse(path, expected(QStringLiteral("a number or a text that reads as a number"), v));
}

// The number of saturators is a count: a whole number, as the screens' edit
// of one or two characters takes it (that it is at least 1 is the input
// check's "greater than 0").
void checkCount(const QString& key, const CaseValue& v, const QString& path)
{
    if (key != QLatin1String("saturators"))
        return;
    const double x = v.isNumber ? v.number : v.text.trimmed().toDouble();
    if (std::isfinite(x) && x != std::floor(x))
        refuse(path, QStringLiteral("must be a whole number of saturators, not %1").arg(v.typedText().trimmed()));
}

QString roadOwnWords(RunType type)
{
    return type.isAnalysis() ? QStringLiteral("the %1 analysis").arg(methodName(type.method))
                             : QStringLiteral("the design path %1").arg(pathName(type.path));
}

// The inputs object of a road: every key it takes, each of its type.
std::vector<CaseEntry> inputsOf(const QJsonObject& inputs, RunType type)
{
    const QStringList keys = caseInputKeys(type);
    const QStringList every = allCaseInputKeys();
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        if (keys.contains(it.key()))
            continue;
        const QString path = QStringLiteral("inputs.") + it.key();
        if (every.contains(it.key()))
            refuse(path, QStringLiteral("not used by %1").arg(roadOwnWords(type)));
        refuse(path, QStringLiteral("unknown key"));
    }
    std::vector<CaseEntry> entries;
    for (const QString& key : keys) {
        const QString path = QStringLiteral("inputs.") + key;
        const QJsonValue v = inputs.value(key);
        if (v.isUndefined())
            refuse(path, QStringLiteral("missing"));
        CaseEntry entry{key, {}};
        if (isThreeCaseKey(type.road, key)) {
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
            checkCount(key, entry.values.back(), path);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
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

// The plant object: the engineer's inputs to the plant figures, each a
// number (a key left out takes its default, or is not given), refused at its
// key where it lies outside the range the figures take (PlantFigures.h).
PlantInputs plantOf(const QJsonValue& v)
{
    const QString path = QStringLiteral("plant");
    if (!v.isObject())
        refuse(path, expected(QStringLiteral("an object"), v));
    const QJsonObject o = v.toObject();
    PlantInputs in;
    for (const PlantInputDef& d : plantInputs())
        in.*d.field = std::nullopt;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = path + u'.' + it.key();
        const PlantInputDef* d = plantInputByKey(it.key().toStdString());
        if (!d)
            refuse(key, QStringLiteral("unknown key"));
        if (!it.value().isDouble())
            refuse(key, expected(QStringLiteral("a number"), it.value()));
        in.*d->field = it.value().toDouble();
    }
    for (const PlantInputRefusal& r : checkPlantInputs(in))
        refuse(path + u'.' + QLatin1String(plantInput(r.id).key), QString::fromStdString(r.message));
    return in;
}

void appendValue(QByteArray& out, const CaseValue& v)
{
    if (v.isNumber)
        out += shortestNumber(v.number).toLatin1();
    else
        appendString(out, v.text);
}

} // namespace

Case caseFromJson(const QJsonObject& top)
{
    // The format and version first: a file of another kind or version is
    // refused as that, whatever else it holds.
    if (top.value(QStringLiteral("format")).isUndefined())
        refuse(QStringLiteral("format"), QStringLiteral("missing (a case file has \"format\": \"%1\")")
                                             .arg(QLatin1String(formatName)));
    const QString format = textOf(top, QStringLiteral("format"), QStringLiteral("format"));
    if (format != QLatin1String(formatName))
        refuse(QStringLiteral("format"), QStringLiteral("unknown format %1 (a case file has \"%2\")")
                                             .arg(quotedText(format), QLatin1String(formatName)));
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
        c.road = Road::Analysis;
    else if (road == QLatin1String("design"))
        c.road = Road::Design;
    else
        refuse(QStringLiteral("road"),
               QStringLiteral("unknown road %1 (\"analysis\" or \"design\")").arg(quotedText(road)));

    const QString own = c.road == Road::Analysis ? QStringLiteral("method") : QStringLiteral("path");
    const QString other = c.road == Road::Analysis ? QStringLiteral("path") : QStringLiteral("method");
    if (top.contains(other))
        refuse(other, QStringLiteral("not used by the %1 road").arg(road));
    const QString name = textOf(top, own, own);
    if (c.road == Road::Analysis) {
        const std::optional<AnalysisMethod> method = methodNamed(name);
        if (!method)
            refuse(own, QStringLiteral("unknown method %1 (\"assumed\", \"predicted\" or "
                                       "\"measured\")")
                            .arg(quotedText(name)));
        c.method = *method;
    } else {
        const std::optional<PathCode> path = pathNamed(name);
        if (!path)
            refuse(own, QStringLiteral("unknown path %1 (RecnsL, RecnsD, RecZL, RecZD, AirnsL, "
                                       "AirnsD, AirZL or AirZD)")
                            .arg(quotedText(name)));
        c.path = *path;
    }

    const QJsonValue model = top.value(QStringLiteral("model"));
    if (!model.isUndefined()) {
        const QString modelText = textOf(top, QStringLiteral("model"), QStringLiteral("model"));
        const std::optional<PropertyModel> m = modelByName(modelText.toStdString());
        if (!m)
            refuse(QStringLiteral("model"), QStringLiteral("unknown model %1 (\"classic\" or \"published\")")
                                                .arg(quotedText(modelText)));
        c.model = *m;
    }

    const QJsonObject project = objectOf(top, QStringLiteral("project"), QStringLiteral("project"));
    onlyKeys(project, {QStringLiteral("name"), QStringLiteral("number"), QStringLiteral("designer")},
             QStringLiteral("project."));
    for (const auto& [key, text] : {std::pair{QStringLiteral("name"), &c.projectName},
                                    std::pair{QStringLiteral("number"), &c.projectNumber},
                                    std::pair{QStringLiteral("designer"), &c.projectDesigner}}) {
        const QString path = QStringLiteral("project.") + key;
        *text = shownWhole(textOf(project, key, path), path);
    }

    const QJsonObject inputs = objectOf(top, QStringLiteral("inputs"), QStringLiteral("inputs"));
    c.inputs = inputsOf(inputs, c);

    const QJsonValue plant = top.value(QStringLiteral("plant"));
    if (!plant.isUndefined())
        c.plant = plantOf(plant);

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
              QStringLiteral("model"), QStringLiteral("project"), QStringLiteral("inputs"),
              QStringLiteral("plant"), QStringLiteral("calibration")},
             QString());
    return c;
}

CaseReading refused(const QString& fileName, const QString& key, const QString& reason)
{
    CaseReading r;
    r.key = key;
    r.reason = reason;
    // The file's name and the key as texts of one line.
    r.message = key.isEmpty() ? QStringLiteral("%1: %2").arg(escapedText(fileName), reason)
                              : QStringLiteral("%1: %2: %3").arg(escapedText(fileName), escapedText(key), reason);
    return r;
}

} // namespace caseio

using namespace caseio;

CaseReading readCase(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() > maxCaseBytes)
        return refused(fileName, {},
                       QStringLiteral("%1 bytes: far larger than a case file (at most %2 bytes)")
                           .arg(bytes.size())
                           .arg(maxCaseBytes));
    StrictScan scan(bytes);
    const std::optional<QByteArray> text = scan.run();
    if (!text)
        return refused(fileName, scan.key, scan.reason);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*text, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(fileName, {},
                       QStringLiteral("not a JSON text: %1 at byte %2")
                           .arg(error.errorString())
                           .arg(error.offset));
    if (!doc.isObject())
        return refused(fileName, {}, QStringLiteral("not a case file: the text is no JSON object"));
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

QByteArray writeCase(const Case& c)
{
    QByteArray out;
    out += "{\n  \"format\": \"";
    out += formatName;
    out += "\",\n  \"version\": ";
    out += QByteArray::number(formatVersion);
    out += ",\n  \"road\": ";
    appendString(out, roadName(c.road));
    if (c.road == Road::Analysis) {
        out += ",\n  \"method\": ";
        appendString(out, methodName(c.method));
    } else {
        out += ",\n  \"path\": ";
        appendString(out, pathName(c.path));
    }
    if (c.model != PropertyModel::Classic) {
        out += ",\n  \"model\": ";
        const std::string_view model = modelName(c.model);
        appendString(out, QString::fromLatin1(model.data(), qsizetype(model.size())));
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
    if (c.plant) {
        out += ",\n  \"plant\": {";
        bool firstInput = true;
        for (const PlantInputDef& d : plantInputs()) {
            const std::optional<double>& v = (*c.plant).*d.field;
            if (!v)
                continue;
            out += firstInput ? "\n    \"" : ",\n    \"";
            firstInput = false;
            out += d.key;
            out += "\": ";
            out += shortestNumber(*v).toLatin1();
        }
        out += firstInput ? "}" : "\n  }";
    }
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
    // Nothing is written that the reader would refuse: a case read from a
    // compact file may come out larger than a case file may be, indented.
    const auto refusedSave = [&](const QString& why) {
        return QStringLiteral("%1: cannot be written: %2; nothing was written")
            .arg(escapedText(path), why);
    };
    if (text.size() > maxCaseBytes)
        return refusedSave(QStringLiteral("the case takes %1 bytes, more than a case file holds "
                                          "(at most %2 bytes)")
                               .arg(text.size())
                               .arg(maxCaseBytes));
    const CaseReading back = readCase(text, path);
    if (!back.ok())
        return refusedSave(QStringLiteral("the file would not read back (%1)")
                               .arg(back.key.isEmpty() ? back.reason
                                                       : escapedText(back.key) + QStringLiteral(": ") + back.reason));
    return saveFile(path, [&](QIODevice& file) { return writeAll(file, text); });
}

} // namespace korvan
