// The strict scan of a case file's text, made before the JSON reader reads it.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "CaseFileInternal.h"
#include "NumText.h"

namespace korvan::caseio {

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

} // namespace korvan::caseio
