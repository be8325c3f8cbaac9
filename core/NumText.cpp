#include "NumText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace korvan {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal order of a number text that has at least one digit other than
// 0 (digits, optional "." and digits, optional exponent): the power of ten of
// its first significant digit, plus one.  Only its sign matters, to tell a
// number too large for a double from one too small; the exponent is read with
// saturation, so that any number of its digits is safe.
long long decimalOrder(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '+' || number[j] == '-'))
            ++j;
        for (; j < number.size(); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    // Digits before the point from the first significant one, or minus the
    // zeros between the point and the first significant one.
    const long long lead = first < point ? static_cast<long long>(point - first)
                                         : -static_cast<long long>(first - point - 1);
    return lead + exponent;
}

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where the number at the start of a text lies: an optional sign, digits with
// an optional "." (at least one digit), an optional exponent with at least
// one digit (an "e" without one is no part of the number).
struct NumberSpan {
    bool found = false;
    bool negative = false;
    std::size_t start = 0; // after the sign
    std::size_t end = 0;
};

NumberSpan leadingNumber(std::string_view text)
{
    NumberSpan span;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        span.negative = text[i++] == '-';
    span.start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return span;
    span.found = true;
    span.end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            span.end = j;
        }
    }
    return span;
}

} // namespace

NumberReading readNumber(std::string_view text)
{
    text = withoutBlanks(text);
    const NumberSpan span = leadingNumber(text);
    if (!span.found)
        return {};
    const bool negative = span.negative;
    const std::size_t start = span.start;
    const std::size_t end = span.end;

    // from_chars takes neither a sign nor a bare leading "." nor a trailing
    // one; give it the digits in a form it reads, locale-free.  It reads
    // straight into the double, rounded once to the nearest: going through a
    // wider type first rounds twice and can land one unit off (491e-8).
    std::string number(text.substr(start, end - start));
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    double result = 0;
    bool tooLarge = false;
    bool tooSmall = false;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range; a value
        // too large is held at the largest double, one too small is 0.
        tooLarge = decimalOrder(number) > 0;
        tooSmall = !tooLarge && number.find_first_of("123456789") < number.find_first_of("eE");
        result = tooLarge ? DBL_MAX : 0.0;
    }
    return {negative ? -result : result, tooLarge, tooSmall};
}

double textToNumber(std::string_view text) { return readNumber(text).value; }

bool isWholeNumber(std::string_view text)
{
    text = withoutBlanks(text);
    const NumberSpan span = leadingNumber(text);
    return span.found && span.end == text.size();
}

std::string Str(long double x, int w, int d)
{
    if (d < 0)
        d = 0;
    // A negative value keeps its sign even where it rounds to zero (-0.03 as
    // 4:1 is "-0.0"); a zero of either sign has none.
    const bool exponentForm = std::fabs(x) >= 1e36L;
    const long double shown = x == 0 ? 0.0L : x;
    std::string s;
    if (std::isnan(x))
        s = "NAN";
    else if (std::isinf(x))
        s = x < 0 ? "-INF" : "INF";
    else {
        // to_chars writes "." whatever the locale, rounded exactly as the C
        // library's printf rounds.  Room for the sign, the point, the d
        // decimals and either the 36 digits before the point of a fixed text
        // or the first digit and "E+4932" of an exponent form: many decimals
        // are written whole.
        s.resize(static_cast<std::size_t>(d) + 48);
        const auto [end, ec] = std::to_chars(s.data(), s.data() + s.size(), shown,
                                             exponentForm ? std::chars_format::scientific
                                                          : std::chars_format::fixed,
                                             d);
        (void)ec;
        s.resize(static_cast<std::size_t>(end - s.data()));
        if (exponentForm)
            std::replace(s.begin(), s.end(), 'e', 'E');
    }
    if (static_cast<int>(s.size()) < w)
        s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

namespace {

// "00" "01" … "99": two digits at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

void writeFour(char* at, unsigned v)
{
    std::memcpy(at, &kDigitPairs[2 * (v / 100)], 2);
    std::memcpy(at + 2, &kDigitPairs[2 * (v % 100)], 2);
}

// The digits of a significand below 10^17 at `at`; how many.  The last
// eight are written in two independent halves of four, rather than one
// digit pair after the other from a 64-bit number, each waiting on the last.
int writeSignificand(char* at, std::uint64_t s)
{
    if (s < 100'000'000)
        return int(std::to_chars(at, at + 8, std::uint32_t(s)).ptr - at);
    const auto high = std::uint32_t(s / 100'000'000);
    const auto low = std::uint32_t(s % 100'000'000);
    const int n = int(std::to_chars(at, at + 9, high).ptr - at);
    writeFour(at + n, low / 10'000);
    writeFour(at + n + 4, low % 10'000);
    return n + 8;
}

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// The number of decimal digits of s > 0: from its bit length, which gives
// the number of digits or one more.
int digitCount(std::uint64_t s)
{
    const int guess = int(std::bit_width(s)) * 1233 >> 12; // ⌊bits × log10 2⌋
    return guess + 1 - (s < kPowersOfTen[std::size_t(guess)] ? 1 : 0);
}

} // namespace

char* writeShortest(char* at, double v)
{
    // Zero, and what is not a finite number, as the standard library writes
    // them; likewise from 2^53 on, where the fixed form gives the exact
    // integer rather than the shortest digits followed by zeros.
    if (v == 0 || !std::isfinite(v) || std::fabs(v) >= 0x1p53)
        return std::to_chars(at, at + kShortestRoom, v).ptr;
    // A whole number below 2^53 is its own shortest digits, without the
    // search: a decimal with no more digits is another whole number, at
    // least 1 away, where everything that reads back as v lies within 1/2.
    fmt::detail::dragonbox::decimal_fp<double> decimal;
    if (const double whole = std::fabs(v); whole == std::trunc(whole)) {
        decimal.significand = std::uint64_t(whole);
        decimal.exponent = 0;
        while (decimal.significand % 10 == 0) {
            decimal.significand /= 10;
            ++decimal.exponent;
        }
    } else {
        decimal = fmt::detail::dragonbox::to_decimal(v);
    }
    // v = ±digits × 10^e, the digits without trailing zeros.  The form is
    // chosen from the number of digits before any is written, and the digits
    // written where they stand in it: a text put together elsewhere and
    // copied over costs a copy of a length known only at run time, or a
    // load that waits for the many small stores of the digits.
    const int n = digitCount(decimal.significand);
    const int e = decimal.exponent;
    const int x = e + n - 1; // the exponent of the exponent form
    const int xDigits = std::abs(x) >= 100 ? 3 : 2;
    const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + xDigits;
    const int fixedLength = e >= 0 ? n + e : x >= 0 ? n + 1 : n + 1 - x;
    // At most 17 digits; a fixed form no longer than the exponent form has at
    // most 6 zeros after its digits or 4 after its point, so that every
    // store below stays within the room.
    if (std::signbit(v))
        *at++ = '-';
    if (fixedLength <= exponentLength) {
        if (e >= 0) {
            // ddd00
            writeSignificand(at, decimal.significand);
            std::memset(at + n, '0', 8);
            return at + n + e;
        }
        if (x >= 0) {
            // dd.ddd: the digits before the point and those after it (f of
            // them, zeros first where the number has fewer) written apart.
            const int f = -e;
            const std::uint64_t scale = kPowersOfTen[std::size_t(f)];
            writeSignificand(at, decimal.significand / scale);
            at[x + 1] = '.';
            const std::uint64_t part = decimal.significand % scale; // not 0: no trailing zeros
            char* const after = at + x + 2;
            const int pad = f - digitCount(part);
            if (pad <= 8)
                std::memset(after, '0', 8);
            else
                std::memset(after, '0', 16);
            writeSignificand(after + pad, part);
            return at + n + 1;
        }
        // 0.00ddd
        const int zeros = -x - 1;
        std::memcpy(at, "0.000000", 8);
        writeSignificand(at + 2 + zeros, decimal.significand);
        return at + 2 + zeros + n;
    }
    // d.ddde±xx
    writeSignificand(at + 1, decimal.significand);
    at[0] = at[1];
    at[1] = '.';
    char* end = at + (n > 1 ? n + 1 : 1);
    *end++ = 'e';
    *end++ = x < 0 ? '-' : '+';
    const int ax = std::abs(x);
    if (xDigits == 3)
        *end++ = char('0' + ax / 100);
    *end++ = char('0' + ax / 10 % 10);
    *end++ = char('0' + ax % 10);
    return end;
}

std::string shortestText(double v)
{
    char buffer[kShortestRoom];
    return std::string(buffer, writeShortest(buffer, v));
}

} // namespace korvan
