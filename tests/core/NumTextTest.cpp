// Typed text to numbers, and the fixed-width texts of numbers.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <clocale>
#include <cstdio>
#include <string>

#include "NumText.h"

namespace korvan {
namespace {

struct TextCase {
    const char* text;
    double value;
};

class TextToNumber : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToNumber, TakesTheLongestLeadingNumber)
{
    EXPECT_EQ(textToNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, TextToNumber,
                         ::testing::Values(TextCase{"12abc", 12}, TextCase{"1.5x", 1.5}, TextCase{"-3a", -3},
                                           TextCase{" 7.25", 7.25}, TextCase{"7.25 ", 7.25},
                                           TextCase{"\t7.25\t", 7.25}, TextCase{"1,5", 1}, TextCase{"2e", 2},
                                           TextCase{"2e+", 2}, TextCase{"abc", 0}, TextCase{".5", 0.5},
                                           TextCase{"5.", 5}, TextCase{"", 0}, TextCase{"   ", 0},
                                           TextCase{"-", 0}, TextCase{".", 0}, TextCase{"-.", 0},
                                           TextCase{"+4", 4}, TextCase{"--4", 0}, TextCase{"1e3", 1000},
                                           TextCase{"1E3", 1000}, TextCase{"2.5e-3", 0.0025},
                                           TextCase{"1.2.3", 1.2}, TextCase{"101,3", 101},
                                           TextCase{"7 25", 7}, TextCase{"-0.5", -0.5},
                                           // Rounded once, to the nearest double.
                                           TextCase{"491e-8", 4.91e-6}, TextCase{"982e-8", 9.82e-6},
                                           TextCase{"4060973.928602", 4060973.928602},
                                           TextCase{"-491e-8x", -4.91e-6},
                                           // Beyond a double: held at the largest, or 0.
                                           TextCase{"1e999", DBL_MAX}, TextCase{"-2e400", -DBL_MAX},
                                           TextCase{"1e-999", 0},
                                           TextCase{"0.000000000000001e-330", 0},
                                           TextCase{"1e99999999999999999999", DBL_MAX}));

TEST(TextToNumber, OutOfRangeByTheNumbersOrderNotItsExponentsSign)
{
    // A tiny mantissa with a positive exponent, and a huge one with a
    // negative exponent.
    EXPECT_EQ(textToNumber("0." + std::string(400, '0') + "1e+10"), 0);
    EXPECT_EQ(textToNumber("1" + std::string(400, '0') + "e-10"), DBL_MAX);
    // Within range after all: read exactly as the short form.
    EXPECT_EQ(textToNumber("1" + std::string(400, '0') + "e-395"), 1e5);
}

struct ReadingCase {
    std::string text;
    double value;
    bool tooLarge;
};

class ReadNumber : public ::testing::TestWithParam<ReadingCase> {};

// A number beyond the range of a double is told from one that is merely
// large or too small to hold, with the value textToNumber gives.
TEST_P(ReadNumber, TellsANumberTooLargeToHold)
{
    const ReadingCase& c = GetParam();
    const NumberReading r = readNumber(c.text);
    EXPECT_EQ(r.tooLarge, c.tooLarge) << '"' << c.text << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(textToNumber(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    ::testing::Values(ReadingCase{"1e999", DBL_MAX, true}, ReadingCase{"1e309", DBL_MAX, true},
                      ReadingCase{"-1e999", -DBL_MAX, true}, ReadingCase{std::string(400, '9'), DBL_MAX, true},
                      ReadingCase{" 2e400abc ", DBL_MAX, true}, ReadingCase{"1.8e308", DBL_MAX, true},
                      ReadingCase{"1.7976931348623157e308", DBL_MAX, false}, ReadingCase{"1e308", 1e308, false},
                      ReadingCase{"-1e308", -1e308, false}, ReadingCase{"1e-999", 0, false},
                      ReadingCase{std::string(400, '9') + "e-100", 1e300, false},
                      ReadingCase{"1e999,5", DBL_MAX, true},
                      ReadingCase{"12abc", 12, false}, ReadingCase{"", 0, false}, ReadingCase{"e999", 0, false}));

struct WholeCase {
    std::string text;
    bool whole;
};

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

// The whole text, blanks around it aside, is the number that readNumber()
// reads from its start, or it is none.
TEST_P(WholeNumber, NothingBeforeOrAfterTheNumber)
{
    EXPECT_EQ(isWholeNumber(GetParam().text), GetParam().whole) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    ::testing::Values(WholeCase{"12", true}, WholeCase{" \t-12.5\t ", true}, WholeCase{"+4", true},
                      WholeCase{".5", true}, WholeCase{"5.", true}, WholeCase{"2.5e-3", true},
                      WholeCase{"1E+3", true}, WholeCase{"1e999", true}, WholeCase{"1e-999", true},
                      WholeCase{"12abc", false}, WholeCase{"2e", false}, WholeCase{"2e+", false},
                      WholeCase{"101,3", false}, WholeCase{"7 25", false}, WholeCase{"1.2.3", false},
                      WholeCase{"", false}, WholeCase{"   ", false}, WholeCase{"-", false},
                      WholeCase{".", false}, WholeCase{"--4", false}, WholeCase{"5\n", false},
                      WholeCase{std::string("5\0", 2), false}, WholeCase{"x5", false}));

struct StrCase {
    long double x;
    int w, d;
    const char* text;
};

class StrFormat : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrFormat, FixedRightAlignedNeverCut)
{
    const StrCase& c = GetParam();
    EXPECT_EQ(Str(c.x, c.w, c.d), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, StrFormat,
                         ::testing::Values(StrCase{0, 5, 2, " 0.00"}, StrCase{101.3L, 5, 1, "101.3"},
                                           StrCase{25, 3, 0, " 25"}, StrCase{-3.14159L, 7, 2, "  -3.14"},
                                           StrCase{-25, 3, 0, "-25"}, StrCase{12345.678L, 2, 1, "12345.7"},
                                           StrCase{1.996L, 4, 2, "2.00"}, StrCase{0.994L, 4, 2, "0.99"},
                                           StrCase{1499.6L, 4, 0, "1500"}, StrCase{7.06L, 0, 1, "7.1"},
                                           StrCase{0.3L, 6, 3, " 0.300"},
                                           // A negative value keeps its sign where it rounds to
                                           // zero; a negative zero has none.
                                           StrCase{-0.03L, 4, 1, "-0.0"}, StrCase{-0.0L, 4, 1, " 0.0"},
                                           // Below 1E36 still fixed, every digit written.
                                           StrCase{0x1p100L, 0, 0, "1267650600228229401496703205376"}));

TEST(StrFormat, ManyDecimalsWrittenWhole)
{
    EXPECT_EQ(Str(0.5L, 0, 600), "0.5" + std::string(599, '0'));
    EXPECT_EQ(Str(-1e35L, 700, 0).size(), 700u);
}

TEST(StrFormat, HugeMagnitudesInExponentForm)
{
    for (long double x : {1e36L, 2.5e40L, -1e36L, -7.5e300L}) {
        const std::string s = Str(x, 8, 2);
        EXPECT_NE(s.find('E'), std::string::npos) << s;
        EXPECT_EQ(s[s.find_first_not_of(' ')] == '-', x < 0) << s;
        EXPECT_NEAR(static_cast<double>(std::stold(s) / x), 1.0, 1e-2) << s;
    }
}

TEST(StrFormat, PointWhateverTheProcessLocale)
{
    // A decimal-comma locale, as a desktop session sets it up for the program.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 20.5);
    const std::string comma = printed;
    const std::string fixed = Str(20.5L, 6, 2), small = Str(-0.03L, 4, 1), huge = Str(2.5e40L, 0, 3);
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(comma, "20,50") << "the locale does not write a decimal comma";
    EXPECT_EQ(fixed, " 20.50");
    EXPECT_EQ(small, "-0.0");
    EXPECT_EQ(huge, "2.500E+40");
}

// The shortest form of a double is the standard library's, character for
// character: the same digits, and the same choice of fixed or exponent form.
std::string standardShortest(double v)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

class Shortest : public ::testing::TestWithParam<double> {};

TEST_P(Shortest, WritesWhatTheStandardLibraryWrites)
{
    const double v = GetParam();
    EXPECT_EQ(shortestText(v), standardShortest(v));
    EXPECT_EQ(shortestText(-v), standardShortest(-v));
}

// Where the two forms are as long or one digit apart, the powers of ten on
// both sides of the exponent form's two and three digits, and the edges of
// what a double holds.
INSTANTIATE_TEST_SUITE_P(
    Edges, Shortest,
    ::testing::Values(0.0, 1.0, 7.0, 10.0, 1e4, 99999.0, 1e5, 123456.0, 1.5e5, 1e6, 1.25e6, 12345678.0,
                      1e15, 9007199254740991.0, 9007199254740992.0, 1.2345678901234568e20, 1e22, 1e23,
                      1e100, 1.7976931348623157e308, 0.5, 0.1, 0.001, 0.0001, 1.5e-4, 0.00012, 1.2e-5, 1e-5,
                      1e-7, 1.2345e-7, 1e-99, 1e-100, 2.2250738585072014e-308, 4.9406564584124654e-324,
                      1.0 / 3.0, 2.0 / 3.0, 273.15, 101.325, 0.033, 20.5, 5e-324, 1e21, 100.0, 120.0));

TEST(Shortest, AgreesWithTheStandardLibraryOnAnyDouble)
{
    std::mt19937_64 random(20001);
    // Any bit pattern but NaNs, and numbers of the sizes a run holds (from
    // a thousandth to a million, as a calculation leaves them), and short
    // decimals as typed.
    std::uniform_int_distribution<int> digits(1, 6), power(-6, 6);
    std::uniform_real_distribution<double> logUnit(-3, 6);
    for (int i = 0; i < 300'000; ++i) {
        double any;
        const std::uint64_t bits = random();
        std::memcpy(&any, &bits, sizeof any);
        const double run = std::pow(10.0, logUnit(random));
        const double typed = double(random() % 1'000'000) * std::pow(10.0, -digits(random));
        const double integral = std::round(run * std::pow(10.0, power(random)));
        for (const double v : {any, run, typed, integral}) {
            if (std::isnan(v))
                continue;
            ASSERT_EQ(shortestText(v), standardShortest(v)) << std::hexfloat << v;
        }
    }
}

} // namespace
} // namespace korvan
