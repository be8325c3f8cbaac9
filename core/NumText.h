// Typed text to numbers, and numbers to the fixed-width texts the screens
// and the report show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvan {

// Converts the text of an input field to a number.  Blanks before and after
// the text are ignored; the value is the longest leading part that is a
// number (optional sign, digits, optional "." and digits, optional exponent
// "E"/"e" with optional sign and at least one digit), with "." as decimal
// separator whatever the locale.  A text without a leading number gives 0, so
// "12abc" is 12, "1,5" is 1 and "abc" is 0.  A value beyond the range of a
// double is held at the largest double of its sign.
double textToNumber(std::string_view text);

// A text read as textToNumber reads it, and whether its number lies beyond
// the range of a double (1e999, -1e309, 400 nines); the value is then the
// largest double of its sign.  A number too small to hold is 0 and is not
// too large.
struct NumberReading {
    double value = 0;
    bool tooLarge = false;
    // Digits of a number nearer 0 than a double holds: read as 0.
    bool tooSmall = false;
};
NumberReading readNumber(std::string_view text);

// Whether a text, blanks (spaces, tabs) around it aside, is one number as
// readNumber() reads one, with nothing before or after it.
bool isWholeNumber(std::string_view text);

// Str(x:w:d): x rounded to d decimals in fixed notation, "." as decimal point,
// a leading "-" for negative values, right-aligned by blanks to at least w
// characters and never cut.  Magnitudes of 1E36 and above are written in
// exponent form.  The value is taken in extended precision, so a product
// such as a fraction times 100 is formatted without first rounding it to a
// double.
std::string Str(long double x, int w, int d);

// The room writeShortest() takes: it may write anywhere in these bytes at
// `at`, past the end it returns.
inline constexpr std::size_t kShortestRoom = 32;

// Writes v at `at` in its shortest form that reads back as the same double,
// exactly as std::to_chars(first, last, v) writes it (the fixed or the
// exponent form, whichever is shorter, the fixed one when both are as long;
// "." always), and returns the end.  It finds the digits with the Dragonbox
// algorithm, in about half the time std::to_chars takes.
char* writeShortest(char* at, double v);
std::string shortestText(double v);

} // namespace korvan
