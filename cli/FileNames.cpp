#include "FileNames.h"

namespace korvan::cli {

namespace {

constexpr char16_t kByte = 0xDC00; // U+DC80..U+DCFF: the bytes 0x80..0xFF

bool isKeptByte(QChar c) { return c.unicode() >= kByte + 0x80 && c.unicode() <= kByte + 0xFF; }

// The length of the UTF-8 sequence at s (1..4), or 0 where none starts.
int sequenceAt(const unsigned char* s, std::size_t left)
{
    const unsigned char c = s[0];
    int n;
    char32_t cp;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (left < std::size_t(n))
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

QString decode(const QByteArray& bytes)
{
    QString out;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    for (std::size_t i = 0; i < size;) {
        const int n = sequenceAt(s + i, size - i);
        if (n == 0) {
            out += QChar(char16_t(kByte + s[i]));
            ++i;
        } else {
            out += QString::fromUtf8(reinterpret_cast<const char*>(s + i), n);
            i += std::size_t(n);
        }
    }
    return out;
}

} // namespace

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << decode(QByteArray(argv[i]));
    return args;
}

QByteArray nativeName(const QString& name)
{
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isKeptByte(name[i])) {
            out += QStringView(name).mid(from, i - from).toUtf8();
            if (i < name.size())
                out += char(name[i].unicode() - kByte);
            from = i + 1;
        }
    }
    return out;
}

bool isUtf8Name(const QString& name)
{
    return std::none_of(name.begin(), name.end(), isKeptByte);
}

QString shownName(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (isKeptByte(c))
            c = QChar::ReplacementCharacter;
    return out;
}

} // namespace korvan::cli
