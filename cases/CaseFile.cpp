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
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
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
constexpr qsizetype maxCaseBytes = maxCaseFileBytes;

const char* const methodNames[] = {"assumed", "predicted", "measured"};

const QuantityDef* quantityOfKey(Road road, QStringView key)
{
    const QByteArray latin = key.toUtf8();
    return quantityByKey(std::string_view(latin.constData(), std::size_t(latin.size())),
                         road);
}

std::vector<QuantityId> inputsOf(RunType type)
{
    return type.isAnalysis() ? analysisInputs(type.method) : designInputs(pathOf(type.path).choice);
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

// The text checked as JSON (RFC 8259) has it, before the JSON reader reads
// it.  That reader lets more pass: raw control characters in texts, a second
// byte order mark, numbers such as "1." and "-.5", escapes JSON has not
// ("\x" for x), half of a surrogate pair (read as "?"), and a key given twice
// (it keeps the last); and it refuses a number too large or too small to
// hold without naming the key.  The scan refuses the first of these, naming
// the byte (counted from 1) and the key it lies in.  A U+FEFF inside a text
// is JSON, but the reader drops it where it stands unescaped: it is handed
// on escaped, so that the text reads as written.
class StrictScan {
public:
    explicit StrictScan(const QByteArray& bytes) : m_s(bytes) {}

    // The text for the JSON reader, or nothing, with the fault in `key` and
    // `reason`.
    std::optional<QByteArray> run()
    {
        try {
            // A byte order mark, as some editors write before UTF-8, is no
            // part of the text (a JSON reader may pass over one).
            const qsizetype start = m_s.startsWith("\xEF\xBB\xBF") ? 3 : 0;
            m_i = start;
            if (start > 0 && m_s.mid(start, 3) == "\xEF\xBB\xBF")
                fault(QString(), QStringLiteral("a second byte order mark"), start);
            value(QString(), 0);
            space();
            if (m_i < m_s.size())
                fault(QString(), QStringLiteral("more after the end of the text"), m_i);
            QByteArray out = m_s.mid(start);
            for (auto it = m_marks.rbegin(); it != m_marks.rend(); ++it)
                out.replace(*it - start, 3, "\\ufeff");
            return out;
        } catch (const Refused& why) {
            key = why.key;
            reason = why.reason;
            return std::nullopt;
        }
    }

    QString key, reason;

private:
    [[noreturn]] static void fault(const QString& path, const QString& what, qsizetype at)
    {
        refuse(path, QStringLiteral("not a JSON text: %1 at byte %2").arg(what).arg(at + 1));
    }

    bool atEnd() const { return m_i >= m_s.size(); }
    char peek() const { return atEnd() ? '\0' : m_s[m_i]; }
    unsigned char byteAt(qsizetype i) const { return i < m_s.size() ? uchar(m_s[i]) : 0; }

    void space()
    {
        while (!atEnd() && peek() && std::strchr(" \t\n\r", peek()))
            ++m_i;
    }

    void expect(char c, const QString& path, const char* what)
    {
        space();
        if (peek() != c || atEnd())
            fault(path,
                  atEnd() ? QStringLiteral("the text ends where %1 belongs").arg(QLatin1String(what))
                          : QStringLiteral("%1 belongs here").arg(QLatin1String(what)),
                  m_i);
        ++m_i;
    }

    void value(const QString& path, int depth)
    {
        space();
        // The JSON reader's own bound on nesting.
        if (depth >= 1000)
            fault(path, QStringLiteral("nested too deeply"), m_i);
        const char c = peek();
        if (atEnd())
            fault(path, QStringLiteral("the text ends where a value belongs"), m_i);
        else if (c == '{')
            object(path, depth);
        else if (c == '[')
            array(path, depth);
        else if (c == '"')
            text(path);
        else if (c == '-' || (c >= '0' && c <= '9'))
            number(path);
        else if (!word("true") && !word("false") && !word("null"))
            fault(path, QStringLiteral("no value"), m_i);
    }

    void object(const QString& path, int depth)
    {
        ++m_i;
        space();
        if (peek() == '}') {
            ++m_i;
            return;
        }
        QSet<QString> keys;
        for (;;) {
            space();
            if (peek() != '"')
                fault(path, QStringLiteral("a key in quotes belongs here"), m_i);
            const QString k = text(path);
            const QString child = path.isEmpty() ? k : path + u'.' + k;
            if (keys.contains(k))
                refuse(child, QStringLiteral("key given twice"));
            keys.insert(k);
            expect(':', child, "\":\"");
            value(child, depth + 1);
            space();
            if (peek() != ',') {
                expect('}', child, "\",\" or \"}\"");
                return;
            }
            ++m_i;
        }
    }

    void array(const QString& path, int depth)
    {
        ++m_i;
        space();
        if (peek() == ']') {
            ++m_i;
            return;
        }
        for (int n = 0;; ++n) {
            const QString child = path + QStringLiteral("[%1]").arg(n);
            value(child, depth + 1);
            space();
            if (peek() != ',') {
                expect(']', child, "\",\" or \"]\"");
                return;
            }
            ++m_i;
        }
    }

    bool word(const char* w)
    {
        const qsizetype n = qsizetype(std::strlen(w));
        if (m_s.mid(m_i, n) != w)
            return false;
        m_i += n;
        return true;
    }

    void number(const QString& path)
    {
        const qsizetype start = m_i;
        const auto digits = [this] {
            const qsizetype from = m_i;
            while (peek() >= '0' && peek() <= '9')
                ++m_i;
            return m_i > from;
        };
        if (peek() == '-')
            ++m_i;
        bool ok = peek() == '0' ? (++m_i, true) : digits();
        if (ok && peek() == '.')
            ok = (++m_i, digits());
        if (ok && (peek() == 'e' || peek() == 'E')) {
            ++m_i;
            if (peek() == '+' || peek() == '-')
                ++m_i;
            ok = digits();
        }
        // A number ends at a blank or a mark of the text's form: "01",
        // "1.", "1.e5" and "-.5" are none.
        while (!atEnd() && peek() && std::strchr("0123456789+-.eE", peek()))
            ++m_i, ok = false;
        const QByteArray token = m_s.mid(start, m_i - start);
        // A run of digits as long as the file is named by its start.
        const QString shown = token.size() > 40 ? QString::fromLatin1(token.left(40)) + QChar(0x2026)
                                                : QString::fromLatin1(token);
        if (!ok)
            fault(path, QStringLiteral("%1 is no number").arg(shown), start);
        const NumberReading reading = readNumber(std::string_view(token.constData(), std::size_t(token.size())));
        if (reading.tooLarge)
            refuse(path, QStringLiteral("%1 at byte %2 is too large a number to hold (at most "
                                        "1.7976931348623157e308)")
                             .arg(shown)
                             .arg(start + 1));
        // Digits that are not all zero, read as 0 or as a number with fewer
        // bits than a double has: the JSON reader reads the second
        // inexactly, and a case would not come back alike.
        const qsizetype e = std::max(token.indexOf('e'), token.indexOf('E'));
        const QByteArray mantissa = e < 0 ? token : token.left(e);
        const bool zero = std::none_of(mantissa.begin(), mantissa.end(),
                                       [](char c) { return c >= '1' && c <= '9'; });
        if (!zero && std::fabs(reading.value) < DBL_MIN)
            refuse(path, QStringLiteral("%1 at byte %2 is too small a number to hold (at least "
                                        "2.2250738585072014e-308, or 0)")
                             .arg(shown)
                             .arg(start + 1));
    }

    // The bytes of one UTF-8 character at i, or 0 where they are none.
    int utf8Length(qsizetype i) const
    {
        const unsigned c = byteAt(i);
        const auto within = [&](qsizetype k, unsigned lo, unsigned hi) {
            return byteAt(k) >= lo && byteAt(k) <= hi && k < m_s.size();
        };
        if (c >= 0xC2 && c <= 0xDF)
            return within(i + 1, 0x80, 0xBF) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return within(i + 1, lo, hi) && within(i + 2, 0x80, 0xBF) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return within(i + 1, lo, hi) && within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF)
                       ? 4
                       : 0;
        }
        return 0;
    }

    int hex4(qsizetype at) const
    {
        int v = 0;
        for (qsizetype k = at; k < at + 4; ++k) {
            const unsigned char x = byteAt(k);
            const int h = x >= '0' && x <= '9' ? x - '0'
                          : x >= 'a' && x <= 'f' ? x - 'a' + 10
                          : x >= 'A' && x <= 'F' ? x - 'A' + 10
                                                   : -1;
            if (h < 0 || k >= m_s.size())
                return -1;
            v = v * 16 + h;
        }
        return v;
    }

    // The text whose opening quote is at the scan; the scan ends after its
    // closing one.
    QString text(const QString& path)
    {
        const qsizetype open = m_i++;
        QString out;
        qsizetype run = m_i; // the start of the bytes taken as they are
        const auto flush = [&] { out += QString::fromUtf8(m_s.constData() + run, m_i - run); };
        for (;;) {
            if (atEnd())
                fault(path, QStringLiteral("a text without its closing quote, opened"), open);
            const unsigned char c = byteAt(m_i);
            if (c == '"') {
                flush();
                ++m_i;
                return out;
            }
            if (c < 0x20)
                fault(path,
                      QStringLiteral("the control character U+%1 inside a text (JSON writes it "
                                     "\\u%1)")
                          .arg(unsigned(c), 4, 16, QLatin1Char('0')),
                      m_i);
            if (c == '\\') {
                flush();
                escape(out, path);
                run = m_i;
                continue;
            }
            if (c < 0x80) {
                ++m_i;
                continue;
            }
            const int n = utf8Length(m_i);
            if (n == 0)
                fault(path, QStringLiteral("bytes that are no UTF-8"), m_i);
            if (m_s.mid(m_i, 3) == "\xEF\xBB\xBF") {
                flush();
                out += QChar(0xFEFF);
                m_marks.push_back(m_i);
                run = m_i + 3;
            }
            m_i += n;
        }
    }

    void escape(QString& out, const QString& path)
    {
        const qsizetype at = m_i;
        const char e = byteAt(m_i + 1);
        m_i += 2;
        const char* plain = std::strchr("\"\\/bfnrt", e);
        if (e && plain) {
            static const char16_t meant[] = {u'"', u'\\', u'/', u'\b', u'\f', u'\n', u'\r', u'\t'};
            out += QChar(meant[plain - "\"\\/bfnrt"]);
            return;
        }
        if (e != 'u')
            fault(path,
                  QStringLiteral("\\%1 is no escape of JSON")
                      .arg(e >= 0x20 && e < 0x7f ? QString(QLatin1Char(e)) : QString()),
                  at);
        const int unit = hex4(m_i);
        if (unit < 0)
            fault(path, QStringLiteral("\\u without four hexadecimal digits"), at);
        m_i += 4;
        if (QChar::isLowSurrogate(char32_t(unit)))
            fault(path, QStringLiteral("\\u%1, the second half of a pair without the first")
                            .arg(m_s.mid(at + 2, 4)), at);
        if (QChar::isHighSurrogate(char32_t(unit))) {
            const int low = byteAt(m_i) == '\\' && byteAt(m_i + 1) == 'u' ? hex4(m_i + 2) : -1;
            if (low < 0 || !QChar::isLowSurrogate(char32_t(low)))
                fault(path, QStringLiteral("\\u%1, the first half of a pair without the second")
                                .arg(m_s.mid(at + 2, 4)), at);
            out += QChar(char16_t(unit));
            out += QChar(char16_t(low));
            m_i += 6;
            return;
        }
        out += QChar(char16_t(unit));
    }

    const QByteArray& m_s;
    qsizetype m_i = 0;
    std::vector<qsizetype> m_marks; // the raw U+FEFF inside texts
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
    // The file's name and the key as texts of one line.
    r.message = key.isEmpty() ? QStringLiteral("%1: %2").arg(escapedText(fileName), reason)
                              : QStringLiteral("%1: %2: %3").arg(escapedText(fileName), escapedText(key), reason);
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

QString roadName(Road road)
{
    return road == Road::Analysis ? QStringLiteral("analysis") : QStringLiteral("design");
}

QString methodName(AnalysisMethod method)
{
    return QLatin1String(methodNames[int(method) - 1]);
}

QString pathName(PathCode path) { return QLatin1String(pathOf(path).name); }

std::optional<AnalysisMethod> methodNamed(QStringView name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(methodNames[i]))
            return static_cast<AnalysisMethod>(i + 1);
    return std::nullopt;
}

std::optional<PathCode> pathNamed(QStringView name)
{
    for (const PathInfo& p : pathTable())
        if (name == QLatin1String(p.name))
            return p.code;
    return std::nullopt;
}

QStringList caseInputKeys(RunType type)
{
    // Said once per run type: tables of cases ask for every row.
    static const auto lists = [] {
        std::array<QStringList, runTypes.size()> all;
        for (const RunType t : runTypes)
            for (QuantityId id : inputsOf(t))
                all[runTypeIndex(t)] << QLatin1String(quantity(id).key);
        return all;
    }();
    return lists[runTypeIndex(type)];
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

bool isThreeCaseKey(Road road, QStringView key)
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
    if (c.road == Road::Analysis) {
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

QString escapedText(QStringView text)
{
    const auto hidden = [](char16_t u) {
        return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFEFF || u == 0x2028 || u == 0x2029;
    };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return hidden(c.unicode()); }))
        return text.toString();
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!hidden(u)) {
            out += c;
            continue;
        }
        switch (u) {
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

QString quotedText(QStringView text) { return u'"' + escapedText(text) + u'"'; }

QString shortestNumber(double v)
{
    char buf[kShortestRoom];
    return QString::fromLatin1(buf, writeShortest(buf, v) - buf);
}

Case templateCase(RunType type)
{
    Case c;
    static_cast<RunType&>(c) = type;
    auto number = [&](const char* key, double v) { c.set(QLatin1String(key), CaseValue::fromNumber(v)); };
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
            if (type.isAnalysis()) {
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

} // namespace korvan
