#include "NumText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvan {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

double textToNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            end = j;
        }
    }

    // from_chars takes neither a sign nor a bare leading "." nor a trailing
    // one; give it the digits in a form it reads, locale-free.
    std::string number(text.substr(start, end - start));
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    long double value = 0;
    const auto [ptr, ec] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    (void)ptr;
    double result;
    if (ec == std::errc::result_out_of_range)
        // from_chars leaves the value alone when it is out of range; tell a
        // huge number from a tiny one by its exponent.
        result = (number.find_first_of("eE") != std::string::npos &&
                  number.find('-', number.find_first_of("eE")) != std::string::npos)
                     ? 0.0
                     : DBL_MAX;
    else if (value > static_cast<long double>(DBL_MAX))
        result = DBL_MAX;
    else
        result = static_cast<double>(value);
    return negative ? -result : result;
}

std::string Str(long double x, int w, int d)
{
    if (d < 0)
        d = 0;
    char buf[512];
    if (std::isnan(x))
        std::snprintf(buf, sizeof buf, "NAN");
    else if (std::isinf(x))
        std::snprintf(buf, sizeof buf, x < 0 ? "-INF" : "INF");
    else if (std::fabs(x) >= 1e36L)
        std::snprintf(buf, sizeof buf, "%.*LE", d, x);
    else {
        // A negative value keeps its sign even where it rounds to zero
        // (-0.03 as 4:1 is "-0.0"); a zero of either sign has none.
        std::snprintf(buf, sizeof buf, "%.*Lf", d, x == 0 ? 0.0L : x);
    }
    std::string s(buf);
    if (static_cast<int>(s.size()) < w)
        s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

} // namespace korvan
