// Fuzzes the two number texts of the screens: typed text to a number, and
// Str(x:w:d).  An input that begins with "S" and has at least 11 bytes is a
// Str case (a double, a width, a number of decimals); any other input is a
// typed text.
//
// Properties, besides no crash and no sanitizer report:
//   - a typed text converts to a finite number, the value of its longest
//     leading number (read here by a scanner of its own and by the C
//     library's strtod in the "C" locale, correctly rounded), held at the
//     largest double beyond that;
//   - blanks before the text, and anything after it, change nothing; a "-"
//     before a text that begins with its number negates it;
//   - Str of a finite value is at least w characters wide, blanks then the
//     number, and converts back to within half a unit of its last decimal
//     (in exponent form, half a unit of the mantissa's last decimal);
//   - the shortest form of a double (of the Str case's, and of a typed
//     text's value) is what std::to_chars writes, byte for byte.
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

#include "NumText.h"

namespace {

[[noreturn]] void broken(const char* what, std::string_view text, double got, double want)
{
    std::fprintf(stderr, "property broken: %s\n  text: \"%.*s\"\n  got:  %.17g\n  want: %.17g\n",
                 what, int(text.size()), text.data(), got, want);
    std::abort();
}

bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

bool digit(char c) { return c >= '0' && c <= '9'; }

void shortest(double x)
{
    if (std::isnan(x))
        return;
    char want[64];
    const std::string_view standard(want, std::size_t(std::to_chars(want, want + sizeof want, x).ptr - want));
    const std::string got = korvan::shortestText(x);
    if (got != standard)
        broken("the shortest form is std::to_chars's", got, x, x);
}

// The value of a typed text by the conversion rules, read independently;
// overflow tells whether its number lies beyond the range of a double.
double expected(std::string_view t, bool& overflow)
{
    overflow = false;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    std::size_t b = 0, e = t.size();
    while (b < e && (t[b] == ' ' || t[b] == '\t'))
        ++b;
    while (e > b && (t[e - 1] == ' ' || t[e - 1] == '\t'))
        --e;
    t = t.substr(b, e - b);
    std::size_t i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        minus = t[i++] == '-';
    std::string number;
    bool anyDigit = false;
    for (; i < t.size() && digit(t[i]); ++i, anyDigit = true)
        number += t[i];
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        for (; i < t.size() && digit(t[i]); ++i, anyDigit = true)
            number += t[i];
    }
    if (!anyDigit)
        return 0;
    if (i + 1 < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (t[j] == '+' || t[j] == '-')
            exponent += t[j++];
        if (j < t.size() && digit(t[j])) {
            for (; j < t.size() && digit(t[j]); ++j)
                exponent += t[j];
            number += exponent;
        }
    }
    double v = strtod_l(number.c_str(), nullptr, c);
    if (std::isinf(v)) {
        overflow = true;
        v = DBL_MAX;
    }
    return minus ? -v : v;
}

void typedText(std::string_view text)
{
    const double v = korvan::textToNumber(text);
    if (!std::isfinite(v))
        broken("finite", text, v, 0);
    bool overflow = false;
    const double want = expected(text, overflow);
    // A zero's sign is not the rule's business (== takes -0 for 0).
    if (v != want)
        broken("the value of the longest leading number", text, v, want);
    shortest(v);
    const korvan::NumberReading reading = korvan::readNumber(text);
    if (!same(reading.value, v))
        broken("readNumber reads the value textToNumber gives", text, reading.value, v);
    if (reading.tooLarge != overflow)
        broken("too large exactly where the number overflows", text, reading.tooLarge, overflow);

    const std::string s(text);
    const double padded = korvan::textToNumber(" \t " + s);
    if (!same(padded, v))
        broken("blanks before change nothing", text, padded, v);
    const double followed = korvan::textToNumber(s + "x1");
    if (!same(followed, v))
        broken("what follows the number changes nothing", text, followed, v);
    if (!s.empty() && (digit(s[0]) || s[0] == '.')) {
        const double negated = korvan::textToNumber("-" + s);
        if (negated != -v)
            broken("a minus negates", text, negated, -v);
    }
}

void strCase(const std::uint8_t* data)
{
    double x;
    std::memcpy(&x, data, sizeof x);
    const int w = data[8] % 64;
    const int d = data[9] % 24;
    shortest(x);
    const std::string s = korvan::Str(x, w, d);
    if (static_cast<int>(s.size()) < w)
        broken("at least w wide", s, double(s.size()), w);
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos || (first > 0 && static_cast<int>(s.size()) != w))
        broken("blanks only to reach the width", s, double(first), w);
    if (s.substr(first) != korvan::Str(x, 0, d))
        broken("the same number at any width", s, 0, 0);
    if (!std::isfinite(x))
        return;
    const double back = korvan::textToNumber(s);
    const long double error = std::fabs(static_cast<long double>(back) - static_cast<long double>(x));
    // A unit of the last decimal: of the mantissa, in exponent form.
    const std::size_t e = s.find('E');
    const int exponent = e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
    const long double unit = 0.5L * std::pow(10.0L, exponent - d);
    // The conversion back rounds once more, to the nearest double.
    const long double bound = unit * (1 + 1e-15L) + std::fabs(static_cast<long double>(x)) * 0x1p-52L +
                              static_cast<long double>(DBL_TRUE_MIN);
    if (error > bound)
        broken("Str converts back to within half a unit of its last decimal", s, back, x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 11 && data[0] == 'S')
        strCase(data + 1);
    else
        typedText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
