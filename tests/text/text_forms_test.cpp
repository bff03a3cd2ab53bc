// Tests of the text forms of numbers, dates and times.
//
// The expected texts were worked out from the exact binary values of the
// inputs (a double's decimal expansion is finite), rounded half up at the
// D-th significant digit, and laid out by the board's rules. Where the exact
// value matters it is noted next to the case.
#include "text/text_forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "os/clock.h"
#include "tests/support/fixed_clock.h"
#include "text/html_text.h"

namespace zenta {
namespace {

// ---------------------------------------------------------------------------
// number_string(double, D)

struct NumberCase {
    // Kept as a double, so a literal such as 0.15 is already the nearest binary value, and that
    // value, not the short decimal in the source, decides the rounding.
    double x;
    int digits;
    const char* expected;
    // Shown only when a case fails, through PrintTo; no check reads it.
    const char* note;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. Seventeen significant digits tell any two doubles apart, so a failing input can be
// copied from the message exactly.
void PrintTo(const NumberCase& c, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", c.x);
    *os << buf << " D=" << c.digits << " (" << c.note << ")";
}

class NumberStringTest : public ::testing::TestWithParam<NumberCase> {};

// One body serves the four tables instantiated below (Forms, Rounding, Layout, FileLengths); a new
// table needs only its own INSTANTIATE line with a new prefix.
TEST_P(NumberStringTest, GivesTheBoardText) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(number_string(c.x, c.digits), c.expected);
}

// In the notes the rounded value is k digits, trailing zeros dropped, times 10^e. The plain form
// holds while k + e <= D and -e <= D. 1200 is 12 * 10^2, and 2 + 2 fits in 7. 12345678 rounds to
// 1234568 * 10^1, and 7 + 1 is above 7, so it takes the exponent form. 0.00000001 is 1 * 10^-8,
// and 8 is above 7, so it does too.
const NumberCase kFormCases[] = {
    {5, 7, " 5", "e = 0"},
    {-32768, 7, "-32768", "e = 0, negative"},
    {1200, 7, " 1200", "e > 0, plain"},
    {12.5, 7, " 12.5", "point inside"},
    {0.5, 7, " .5", "no zero before the point"},
    {0.05, 7, " .05", "exact .0500000000000000027"},
    {-0.25, 7, "-.25", "negative fraction"},
    {12345678, 7, " 1.234568E+7", "k + e > D"},
    {0.00000001, 7, " 1E-8", "exact 1.0000000000000000209E-8"},
    {1.5e-12, 7, " 1.5E-12", "exponent form with point"},
    {0, 7, " 0", "zero"},
    {0, 15, " 0", "zero, D = 15"},
};
INSTANTIATE_TEST_SUITE_P(Forms, NumberStringTest, ::testing::ValuesIn(kFormCases));

// The cut is made on the exact binary value, in one step. 12345665 is exact, so its eighth digit 5
// is a true tie and goes up to 1234567. 2.675 is stored a little below its decimal, so three
// digits give 2.67. A carry can also change the layout: 9999999.5 becomes 1 * 10^7, and 1 + 7 no
// longer fits in seven places.
const NumberCase kRoundingCases[] = {
    // Half up on the exact value; round-half-even would differ on these.
    {12345665, 7, " 1.234567E+7", "exact tie, 6 rounds up to 7"},
    {1234566.5, 7, " 1234567", "exact tie below 10^7"},
    {0.25, 1, " .3", "exact tie, D = 1"},
    {99999995, 7, " 1E+8", "tie carrying through every digit"},
    // Just below a tie: the exact value decides, not the short decimal.
    {9.9999995, 7, " 9.999999", "exact 9.99999949999999948..."},
    {0.15, 1, " .1", "exact .14999999999999999444..."},
    {2.675, 3, " 2.67", "exact 2.67499999999999982236..."},
    {99999.995, 7, " 99999.99", "exact 99999.99499999999534..."},
    {1234567.45, 7, " 1234567", "exact 1234567.4499999999534..."},
    {0.99999995, 7, " .9999999", "exact .99999994999999997080..."},
    // Just above: rounds up with carry.
    {9.99999951, 7, " 10", "exact 9.99999951000000031..., carry to 10"},
    {0.999999951, 7, " 1", "carry out of the fraction"},
    {1.0000005, 7, " 1.000001", "exact 1.00000050000000006988..."},
    {999999.96, 7, " 1000000", "carry to seven digits, still plain"},
    {999999.95, 7, " 999999.9", "exact 999999.94999999995343..."},
    {999999.5, 7, " 999999.5", "seven digits, nothing to cut"},
    {9999999.5, 7, " 1E+7", "eight digits, carry makes k + e = 8"},
    {9999999.4, 7, " 9999999", "exact 9999999.4000000003725..."},
    {-9999999.5, 7, "-1E+7", "negative carry"},
    {-12345678.9, 7, "-1.234568E+7", "negative exponent form"},
    {1.0 / 3.0, 7, " .3333333", "repeating, cut"},
    {2.0 / 3.0, 7, " .6666667", "repeating, rounded up"},
    {0.1, 7, " .1", "exact .1000000000000000055511..."},
    {0.3, 7, " .3", "exact .2999999999999999888977..."},
};
INSTANTIATE_TEST_SUITE_P(Rounding, NumberStringTest, ::testing::ValuesIn(kRoundingCases));

// Whether a fraction stays plain depends on the place of its last kept digit, not its first. 1e-7
// is 1 * 10^-7 and stays plain, while 1.5e-7 is 15 * 10^-8 and needs the exponent, though it is
// the larger number. In the same way 0.0625 is 625 * 10^-4 and stays plain, but 0.001953125 ends
// at 10^-9 and does not.
const NumberCase kLayoutCases[] = {
    {1, 7, " 1", "one"},
    {-1, 7, "-1", "minus one"},
    {-0.0, 7, " 0", "negative zero is zero"},
    {1234567, 7, " 1234567", "seven digits plain"},
    {9999999, 7, " 9999999", "largest plain seven-digit integer"},
    {10000000, 7, " 1E+7", "k = 1, e = 7: 1 + 7 > 7"},
    {12000000, 7, " 1.2E+7", "trailing zeros dropped"},
    {1000000, 7, " 1000000", "k = 1, e = 6"},
    // The 1e-7 / 1e-8 boundary: -e <= D stays plain.
    {1e-7, 7, " .0000001", "exact 9.99999999999999954748E-8 rounds up to 1E-7"},
    {-0.000001, 7, "-.000001", "exact -9.9999999999999995E-7"},
    {1.5e-7, 7, " 1.5E-7", "e = -8 > D although the first digit is at 10^-7"},
    {1.1e-7, 7, " 1.1E-7", "e = -8"},
    {9.5e-8, 7, " 9.5E-8", "exact 9.5000000000000003642E-8"},
    {0.00000009999999, 7, " 9.999999E-8", "exact 9.9999989999999998904E-8"},
    {0.0000001234567, 7, " 1.234567E-7", "exact 1.2345669999999998872E-7"},
    {7.5e-5, 7, " .000075", "exact 7.4999999999999993430E-5"},
    {0.00001, 7, " .00001", "exact 1.00000000000000000818E-5"},
    {0.0625, 7, " .0625", "exact"},
    {0.001953125, 7, " 1.953125E-3", "2^-9: digits 1953125, e = -9 < -7"},
    {123.456, 7, " 123.456", "plain with point"},
    {1e22, 15, " 1E+22", "exact power of ten"},
    {1e300, 7, " 1E+300", "three-digit exponent"},
    {5e-324, 7, " 4.940656E-324", "smallest subnormal, exact 4.9406564584124654E-324"},
    {std::numeric_limits<double>::max(), 7, " 1.797693E+308", "largest double"},
    {std::numeric_limits<double>::max(), 15, " 1.79769313486232E+308", "largest double, D = 15"},
    {-std::numeric_limits<double>::max(), 15, "-1.79769313486232E+308", "most negative double"},
};
INSTANTIATE_TEST_SUITE_P(Layout, NumberStringTest, ::testing::ValuesIn(kLayoutCases));

const NumberCase kFileLengthCases[] = {
    {0, 15, " 0", "empty file"},
    {8388480, 15, " 8388480", "file length"},
    {2147483647, 15, " 2147483647", "largest 32-bit length"},
    {4294967296.0, 15, " 4294967296", "2^32"},
    {-2147483648.0, 15, "-2147483648", "negative 2^31"},
    {999999999999999.0, 15, " 999999999999999", "fifteen nines"},
    {999999999999999.5, 15, " 1E+15", "sixteen digits, tie, carry"},
    {1e15, 15, " 1E+15", "1 + 15 > 15"},
    {123456789012345.6, 15, " 123456789012346", "exact ...345.59375"},
    {9007199254740992.0, 15, " 9.00719925474099E+15", "2^53, first value off the fast path"},
    {123456789012345678.0, 15, " 1.23456789012346E+17", "exact 123456789012345680"},
    {9999999999999995.0, 15, " 1E+16", "exact 9999999999999996"},
    {0.1, 15, " .1", "exact .1000000000000000055511..."},
    {0.1 + 0.2, 15, " .3", "exact .3000000000000000444..."},
    {1.0 / 3.0, 15, " .333333333333333", "fifteen threes"},
    {1.0000000000000002, 15, " 1", "1 + 2^-52"},
    {1e-15, 15, " .000000000000001", "exact 1.00000000000000007771E-15"},
    {1e-16, 15, " 1E-16", "exact 9.9999999999999997910E-17 rounds up"},
    {3, 15, " 3", "days left"},
};
INSTANTIATE_TEST_SUITE_P(FileLengths, NumberStringTest, ::testing::ValuesIn(kFileLengthCases));

// These have no digits to lay out, but the first place is still the sign's: a minus for negative
// infinity and a blank for the other two.
TEST(NumberString, NonFiniteValuesGiveAText) {
    EXPECT_EQ(number_string(std::numeric_limits<double>::infinity(), 7), " INF");
    EXPECT_EQ(number_string(-std::numeric_limits<double>::infinity(), 15), "-INF");
    EXPECT_EQ(number_string(std::numeric_limits<double>::quiet_NaN(), 7), " NAN");
}

// With one digit 26 rounds to 3 * 10^1, and k + e = 2 is above 1, so even this small number takes
// the exponent form; 2 has k + e = 1 and stays plain. A count of 0 gives the same text as a count
// of 1.
TEST(NumberString, DigitCountBelowOneActsAsOne) {
    EXPECT_EQ(number_string(26.0, 0), " 3E+1");
    EXPECT_EQ(number_string(26.0, 1), " 3E+1");
    EXPECT_EQ(number_string(2.0, 1), " 2");
}

// ---------------------------------------------------------------------------
// number_string(float): single-precision figures, widened exactly, D = 7.

struct FloatCase {
    // A float, so that the call below picks the one-argument overload; a double here would hide
    // the single-precision error these cases are about.
    float x;
    const char* expected;
    const char* note;
};

// Nine significant digits identify any float; the cast to double is exact and spells out what a
// variadic call does anyway.
void PrintTo(const FloatCase& c, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(c.x));
    *os << buf << "f (" << c.note << ")";
}

class FloatStringTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatStringTest, GivesTheBoardText) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(number_string(c.x), c.expected);
}

// Widening adds no error, so the digits come from the float's own exact value. 0.45f is
// .44999998..., whose eighth digit 8 carries 4499999 up to 4500000, and the dropped zeros leave
// .45. 9.9999995f is stored as 9.99999904..., so it is cut to 9.999999 and does not reach 10.
const FloatCase kFloatCases[] = {
    {0.1f, " .1", "exact .100000001490116119384765625"},
    {1.430511f, " 1.430511", "exact 1.430510997772216796875"},
    {static_cast<float>(1500000.0 / 1048576.0), " 1.430511",
     "1500000 bytes in MB, exact 1.430511474609375"},
    {117.7376f, " 117.7376", "exact 117.73760223388671875"},
    {static_cast<float>(123456789.0 / 1048576.0), " 117.7376", "exact 117.7375717163086"},
    {0.45f, " .45", "exact .449999988079071044921875"},
    {33.33f, " 33.33", "exact 33.3300018310546875"},
    {12.34f, " 12.34", "exact 12.340000152587890625"},
    {2.5f, " 2.5", "exact"},
    {9.9999995f, " 9.999999", "nearest float is 9.99999904632568359375"},
    {100.0f, " 100", "integer figure"},
    {1048576.0f, " 1048576", "2^20"},
    {16777216.0f, " 1.677722E+7", "2^24: 1677721|6 rounds up"},
    {3.4028235e38f, " 3.402823E+38", "largest float"},
    {1e-8f, " 1E-8", "exact 9.99999993922529029E-9"},
    {0.0f, " 0", "zero"},
    {-0.0f, " 0", "negative zero"},
    {-2.5f, "-2.5", "negative"},
};
INSTANTIATE_TEST_SUITE_P(Single, FloatStringTest, ::testing::ValuesIn(kFloatCases));

// The braces make each argument a real int16_t, which selects that overload. No such value has
// more than five digits, so the exponent form never appears here.
TEST(NumberString, Int16OverloadUsesSevenDigits) {
    EXPECT_EQ(number_string(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(number_string(std::int16_t{32767}), " 32767");
    EXPECT_EQ(number_string(std::int16_t{0}), " 0");
    EXPECT_EQ(number_string(std::int16_t{62}), " 62");
}

// ---------------------------------------------------------------------------
// Cross-checks against an independent exact printer (glibc's printf, which
// prints the exact expansion when asked for enough digits).

// The exact expansion rounded half up to `digits` digits, as "d.ddde<exp>".
std::string reference_rounded(double mag, int digits) {
    // The text takes a little over 800 characters: one digit, the point, 800 more digits and the
    // exponent. A double has at most 767 significant digits, so nothing is rounded by the printing
    // itself.
    std::vector<char> buf(1200);
    // The magnitude must be finite and not negative, since the digits are picked by position below
    // and a minus sign would shift them all.
    std::snprintf(buf.data(), buf.size(), "%.800e", mag);
    std::string s(buf.data());
    const auto epos = s.find('e');
    // Joins the digit before the point to those after it, so that index i is the significant digit
    // i + 1.
    std::string ds = s.substr(0, 1) + s.substr(2, epos - 2);
    int exp10 = std::atoi(s.c_str() + epos + 1);
    // Because the expansion is exact, this one digit settles half up: 5 or more means at or above
    // the tie, whatever follows. It is read before the resize cuts it off.
    const bool up = ds[static_cast<std::size_t>(digits)] >= '5';
    ds.resize(static_cast<std::size_t>(digits));
    if (up) {
        // Carries to the left through nines. With 99999995 and seven digits each kept digit is 9,
        // so i runs down to -1, the digits become 1000000 and the exponent goes from 7 to 8,
        // giving 1.000000e8.
        int i = digits - 1;
        while (i >= 0 && ds[static_cast<std::size_t>(i)] == '9')
            ds[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++ds[static_cast<std::size_t>(i)];
        } else {
            ds = "1" + std::string(static_cast<std::size_t>(digits - 1), '0');
            ++exp10;
        }
    }
    return ds.substr(0, 1) + "." + ds.substr(1) + "e" + std::to_string(exp10);
}

// Random doubles of many kinds: integers, exact ties, widened floats, raw
// bit patterns.
std::vector<double> sample_values() {
    // The fixed seed gives the same values on each run of a build, so a failure can be repeated.
    std::mt19937_64 rng(1992);
    std::vector<double> v;
    // The six kinds take turns. Bit patterns that are infinite or not a number are left out, so
    // the list may hold fewer than 4000 values.
    for (int i = 0; i < 4000; ++i) {
        switch (i % 6) {
            case 0:
                // Whole numbers of up to eleven digits: many must be rounded at seven digits,
                // while none needs it at fifteen.
                v.push_back(static_cast<double>(rng() % 100000000000ULL));
                break;
            case 1: {
                // n * 10 + 5, an exact tie at the 7th or 15th digit.
                const std::uint64_t n = (i & 1) ? 1000000 + rng() % 9000000
                                                : 100000000000000ULL + rng() % 900000000000000ULL;
                // Putting a 5 behind n makes a tie just past the digits of n: 1234566 becomes
                // 12345665, halfway between two seven-digit results. Division by 1024 changes only
                // the binary exponent, so the value stays exact while its decimal digits become
                // quite different ones.
                v.push_back(static_cast<double>(n * 10 + 5) / ((i & 2) ? 1.0 : 1024.0));
                break;
            }
            case 2: {
                float f;
                const auto bits = static_cast<std::uint32_t>(rng());
                // Copies the bits rather than casting a pointer, which would break the aliasing
                // rules. Random bits spread the values over the whole exponent range, very small
                // ones included.
                std::memcpy(&f, &bits, sizeof f);
                if (std::isfinite(f)) v.push_back(static_cast<double>(f));
                break;
            }
            case 3: {
                double d;
                const std::uint64_t bits = rng();
                std::memcpy(&d, &bits, sizeof d);
                if (std::isfinite(d)) v.push_back(d);
                break;
            }
            case 4:
                // An integer below 10^8 fits easily in a double and scaling by a power of two is
                // exact, so these are binary fractions with long but finite decimal expansions.
                v.push_back(std::ldexp(static_cast<double>(rng() % 100000000),
                                       -static_cast<int>(rng() % 40)));
                break;
            case 5:
                // Thousandths below 1000. Few of them are exact in binary, so they lie slightly
                // beside the short decimal they come from.
                v.push_back(static_cast<double>(rng() % 1000000) / 1000.0);
                break;
        }
    }
    return v;
}

TEST(NumberString, AgreesWithAnIndependentExactPrinter) {
    for (double x : sample_values()) {
        // Zero is written as " 0", which the check for a leading zero at the end of the loop would
        // reject.
        if (x == 0) continue;
        for (int d : {kSingleDigits, kDoubleDigits}) {
            const std::string ours = number_string(x, d);
            // The reference works on the magnitude alone; the sign is put back after it has been
            // read.
            const std::string ref = reference_rounded(std::fabs(x), d);
            // Both name a decimal of at most 15 digits; distinct such decimals
            // are distinct doubles, so comparing the parsed values compares
            // the decimals.
            const double ref_value = std::strtod(ref.c_str(), nullptr) * (x < 0 ? -1 : 1);
            // The text goes back in with its sign place, as parse_number skips a leading blank.
            // This makes the test depend on both functions: a failure may lie in the reading as
            // well as in the writing.
            ASSERT_EQ(parse_number(ours), ref_value)
                << "x=" << x << " D=" << d << " ours=" << ours << " ref=" << ref;
            ASSERT_EQ(ours[0], x < 0 ? '-' : ' ');
            ASSERT_NE(ours[1], '0') << ours;  // no zero before the point
        }
    }
}

// Seventeen significant digits single out each finite double, so reading the text back must return
// the very same value. Zero can stay in this time: it reads back as zero, and the comparison takes
// both zeros as equal.
TEST(NumberString, SeventeenDigitsRoundTrip) {
    for (double x : sample_values()) {
        ASSERT_EQ(parse_number(number_string(x, 17)), x) << number_string(x, 17);
    }
}

// ---------------------------------------------------------------------------
// number_text

struct TextCase {
    // No digit count goes with it: number_text works to seven digits, as 2147483647 coming out as
    // 2.147484E+9 shows.
    double x;
    const char* expected;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, IsNumberStringAndABlank) {
    EXPECT_EQ(number_text(GetParam().x), GetParam().expected);
}

// Each text has one place before the figure, a blank or a minus, and one blank after it, also
// behind an exponent.
const TextCase kTextCases[] = {
    {0, " 0 "},
    {26, " 26 "},
    {-5, "-5 "},
    {53, " 53 "},
    {-1, "-1 "},
    {0.5, " .5 "},
    {12345678, " 1.234568E+7 "},
    {2147483647, " 2.147484E+9 "},
};
INSTANTIATE_TEST_SUITE_P(SignPlaceAndBlank, NumberTextTest, ::testing::ValuesIn(kTextCases));

// ---------------------------------------------------------------------------
// parse_number

struct ParseCase {
    // An owning string, because some cases are built at run time with hundreds of repeated digits.
    std::string text;
    double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheNumberAtTheStart) {
    const ParseCase& c = GetParam();
    const double got = parse_number(c.text);
    // Infinity is expected where the magnitude overflows; comparing it directly also checks its
    // sign.
    if (std::isinf(c.expected)) {
        EXPECT_EQ(got, c.expected);
    } else {
        EXPECT_EQ(got, c.expected) << "text '" << c.text << "'";
        // The comparison above takes -0 and +0 as equal, so the sign bit needs its own look.
        // Inputs such as "-", "-0" and "-0.0e10" are the ones that could bring back a negative
        // zero.
        EXPECT_FALSE(std::signbit(got) && got == 0) << "zero must be +0";
    }
}

const double kInf = std::numeric_limits<double>::infinity();

// Reading stops at the first character that cannot continue the number and keeps what it has:
// "15:04:33" gives 15, and the blank in "1 2" ends it at 1. Text with no number at its start gives
// 0, not an error.
const ParseCase kParseStarts[] = {
    {"  42", 42}, {"+7", 7},  {"1.5E3", 1500},  {"&H1F", 31},    {"", 0},
    {"abc", 0},   {"1 2", 1}, {"15:04:33", 15}, {"-12abc", -12},
};
INSTANTIATE_TEST_SUITE_P(StartOfText, ParseNumberTest, ::testing::ValuesIn(kParseStarts));

// The long cases need digits and exponent to be combined before either is judged too large or too
// small. A point, 500 zeros and a 1 is 10^-501, and e505 brings it to 10^4 = 10000; giving up at
// either half alone would yield 0 or infinity. Exponents too long for an integer type must still
// end in infinity or 0.
const ParseCase kParseDecimal[] = {
    {"\t\n 7", 7},  // TAB and LF skipped
    {"\r7", 0},     // CR is not skipped
    {" - 7", 0},    // a blank after the sign stops it
    {".5", 0.5},
    {"5.", 5},
    {"-.25", -0.25},
    {"0.1", 0.1},    // correctly rounded
    {"1.2.3", 1.2},  // second point stops it
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"-.", 0},
    {"+-1", 0},
    {"E5", 0},  // no mantissa digits
    {".E5", 0},
    {"1E", 1},  // exponent letter without digits is ignored
    {"1E+", 1},
    {"1E-", 1},
    {"1e-2", 0.01},
    {"2D3", 2000},
    {"2d-1", 0.2},
    {"1e+5x", 100000},
    {"1E5.5", 100000},
    {"-0", 0},
    {"-0.0e10", 0},
    {"007", 7},
    {"00.0012", 0.0012},
    {"53\r\n", 53},
    {"123456789012345678901234567890", 123456789012345678901234567890.0},
    {"1E999", kInf},
    {"-1E999", -kInf},
    {"1E-999", 0},
    {"1e99999999999999999999999", kInf},
    {"1e-99999999999999999999999", 0},
    {"1" + std::string(400, '0'), kInf},
    {"." + std::string(500, '0') + "1e505", 10000},
    {std::string(300, '9') + "e-300", 1},  // 1 - 10^-300 rounds to 1
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"4.9406564584124654e-324", 5e-324},
    {"32767.5", 32767.5},
};
INSTANTIATE_TEST_SUITE_P(Decimal, ParseNumberTest, ::testing::ValuesIn(kParseDecimal));

// The letter after the ampersand sets the base, in either case; H is 16, O and Q are 8, B is 2,
// and digits with no letter are octal, so "&17" is 8 + 7 = 15. The first digit outside the base
// ends the number: "&q18" gives 1 and "&8" gives 0. Three hundred F digits are about 10^361,
// beyond the largest double.
const ParseCase kParseBased[] = {
    {"&H", 0},
    {"&", 0},
    {"&X1", 0},
    {"&hff", 255},
    {"&HfF", 255},
    {"&HFFFF", 65535},  // unsigned magnitude, not the 16-bit -1
    {"&HFFFFFFFF", 4294967295.0},
    {"&H1G", 1},
    {"&O17", 15},
    {"&o17", 15},
    {"&Q17", 15},
    {"&q18", 1},
    {"&17", 15},
    {"&8", 0},
    {"&B101", 5},
    {"&b102", 2},
    {"  &H10", 16},
    {"-&H10", 0},  // the sign is not part of the based form
    {"&H" + std::string(300, 'F'), kInf},
};
INSTANTIATE_TEST_SUITE_P(Based, ParseNumberTest, ::testing::ValuesIn(kParseBased));

TEST(ParseNumber, NeverThrowsOnOddBytes) {
    std::mt19937 rng(437);
    // Mostly characters that mean something to the parser, so that random strings often get past
    // its first steps, and two high bytes, which are negative where char is signed.
    const std::string alphabet = "0123456789.+-eEdD&HhOoQqBb \t\n\r\x80\xff";
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        // Lengths run from 0 to 23, so the empty text is tried too.
        const int len = static_cast<int>(rng() % 24);
        for (int j = 0; j < len; ++j) s.push_back(alphabet[rng() % alphabet.size()]);
        EXPECT_NO_THROW((void)parse_number(s));
    }
}

// ---------------------------------------------------------------------------
// to_integer

struct IntegerCase {
    double x;
    int expected;  // or kOverflow
};
// Far outside the range of -32768 to 32767 that the table accepts, so the marker can't be mistaken
// for a result.
constexpr int kOverflow = 1 << 20;

void PrintTo(const IntegerCase& c, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", c.x);
    *os << buf;
}

class ToIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ToIntegerTest, NearestTiesToEven) {
    const IntegerCase& c = GetParam();
    if (c.expected == kOverflow) {
        try {
            (void)to_integer(c.x);
            // FAIL leaves the test function at once. Without it a call that returned a value would
            // reach the end of the try block and count as a pass.
            FAIL() << "no overflow";
        } catch (const BoardError& e) {
            // An exception of another type is not caught here, and GoogleTest reports it as a
            // failure.
            EXPECT_EQ(e.code(), ErrorCode::Overflow);
            EXPECT_EQ(e.number(), 6);
        }
    } else {
        EXPECT_EQ(to_integer(c.x), c.expected);
    }
}

// The range is judged after rounding, which makes the two ends differ. 32767.5 ties to the even
// 32768 and overflows, while -32768.5 ties to the even -32768 and is still accepted; -32768.6 goes
// to -32769 and overflows. Not-a-number must overflow as well, though it compares false with both
// limits.
const IntegerCase kIntegerCases[] = {
    {2.5, 2},
    {3.5, 4},
    {-2.5, -2},
    {-3.5, -4},
    {0.5, 0},
    {1.5, 2},
    {-0.5, 0},
    {-1.5, -2},
    {0.49999999999999994, 0},  // floor(x + 0.5) would give 1
    {2.4999, 2},
    {2.5001, 3},
    {-2.5001, -3},
    {0, 0},
    {-0.0, 0},
    {7, 7},
    {-7, -7},
    {32767.4, 32767},
    {32767, 32767},
    {32767.5, kOverflow},
    {32768, kOverflow},
    {-32768, -32768},
    {-32768.5, -32768},
    {-32768.6, kOverflow},
    {-32769, kOverflow},
    {-32767.5, -32768},
    {32766.5, 32766},
    {1e10, kOverflow},
    {-1e300, kOverflow},
    {std::numeric_limits<double>::infinity(), kOverflow},
    {-std::numeric_limits<double>::infinity(), kOverflow},
    {std::numeric_limits<double>::quiet_NaN(), kOverflow},
};
INSTANTIATE_TEST_SUITE_P(Table, ToIntegerTest, ::testing::ValuesIn(kIntegerCases));

TEST(ToSingle, NearestSinglePrecisionValue) {
    EXPECT_EQ(to_single(0.1), 0.1f);
    // 2^24 + 1 lies halfway between the neighbouring floats 16777216 and 16777218.
    EXPECT_EQ(to_single(16777217.0), 16777216.0f);  // tie to even
    // 1500000 fits a float exactly and the divisor is 2^20, so the single-precision division loses
    // nothing and both sides can be compared for equality.
    EXPECT_EQ(to_single(1500000.0) / 1048576.0f, static_cast<float>(1500000.0 / 1048576.0));
}

// ---------------------------------------------------------------------------
// date_text / time_text

host::LocalTime at(int y, int mo, int d, int h, int mi, int s, int hs) {
    // Fills in the parts as given, without checking or carrying; hs is hundredths of a second,
    // which the rounding of the time depends on.
    host::LocalTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    t.hundredths = hs;
    return t;
}

struct DateCase {
    host::LocalTime t;
    const char* date;
    const char* time;
};

class ClockTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ClockTextTest, DateAndTime) {
    // Both texts come from the same moment but are made apart, which is why the time can round
    // past midnight while the date stays.
    EXPECT_EQ(date_text(GetParam().t), GetParam().date);
    EXPECT_EQ(time_text(GetParam().t), GetParam().time);
}

// The time goes to the nearest second, with 50 hundredths going up, and carries through minutes
// and hours: 09:59:59.60 becomes 10:00:00. At 23:59:59.50 it wraps to 00:00:00 beside the old
// date.
const DateCase kClockCases[] = {
    {at(1992, 1, 5, 9, 5, 7, 49), "01-05-1992", "09:05:07"},
    {at(1992, 1, 5, 9, 5, 59, 50), "01-05-1992", "09:06:00"},
    {at(1992, 1, 5, 9, 59, 59, 60), "01-05-1992", "10:00:00"},
    {at(1999, 12, 31, 23, 59, 59, 50), "12-31-1999", "00:00:00"},  // no date carry
    {at(1999, 12, 31, 23, 59, 59, 49), "12-31-1999", "23:59:59"},
    {at(2024, 2, 29, 0, 0, 0, 0), "02-29-2024", "00:00:00"},
    {at(2024, 10, 10, 12, 30, 45, 99), "10-10-2024", "12:30:46"},
    {at(1980, 1, 1, 13, 0, 0, 50), "01-01-1980", "13:00:01"},
    {at(2005, 7, 4, 23, 59, 58, 50), "07-04-2005", "23:59:59"},
};
INSTANTIATE_TEST_SUITE_P(Table, ClockTextTest, ::testing::ValuesIn(kClockCases));

// This reads the real clock, so only ranges can be checked, and a machine set to a year before
// 2000 fails it.
TEST(SystemClock, ReadsAPlausibleLocalTime) {
    host::SystemClock clock;
    const host::LocalTime t = clock.now();
    EXPECT_GE(t.year, 2000);
    EXPECT_LE(t.year, 9999);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_GE(t.hour, 0);
    EXPECT_LE(t.hour, 23);
    EXPECT_GE(t.minute, 0);
    EXPECT_LE(t.minute, 59);
    EXPECT_GE(t.second, 0);
    EXPECT_LE(t.second, 59);
    EXPECT_GE(t.hundredths, 0);
    EXPECT_LE(t.hundredths, 99);
    // Holds because the year has four digits and the other parts are padded to two.
    EXPECT_EQ(date_text(t).size(), 10u);
    EXPECT_EQ(time_text(t).size(), 8u);
}

TEST(SystemClock, PauseWaitsAtLeastTheTime) {
    host::SystemClock clock;
    // A steady clock, because setting the wall clock during the pause would upset the measurement.
    // Only the lower bound is checked, as a busy machine may wake the thread late.
    const auto start = std::chrono::steady_clock::now();
    clock.pause(std::chrono::milliseconds(20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    // Zero and negative times have nothing to assert; the test passes when both calls return
    // without an exception.
    clock.pause(std::chrono::milliseconds(0));
    clock.pause(std::chrono::milliseconds(-5));
}

// Pauses are added up, but the time stands still. Had the 880 ms moved it, 09:05:07.49 would have
// become 09:05:08.37 and the text would end in 08.
TEST(FixedClock, CountsPauses) {
    testing_support::FixedClock clock(at(1992, 1, 5, 9, 5, 7, 49));
    clock.pause(std::chrono::milliseconds(440));
    clock.pause(std::chrono::milliseconds(440));
    EXPECT_EQ(clock.paused(), std::chrono::milliseconds(880));
    EXPECT_EQ(time_text(clock.now()), "09:05:07");
}

}  // namespace
}  // namespace zenta

namespace {

// A page's title: the board's name first, kept to 70 characters, cut after
// a word with "...".
TEST(PageTitle, KeptToSeventyCharactersCutAtAWord) {
    const std::string long_title(60, 'x');
    // The name and its dash take 15 characters, so 55 more make exactly 70 and stay whole. With 56
    // the last blank within the limit is the one after the dash, and the cut there leaves the dash
    // in front of the dots. A single word of 80 has no blank and is cut hard at 67, which the dots
    // fill up to 70.
    const struct {
        std::string board, what, title;
    } cases[] = {
        {"", "All files", "All files"},
        {"Orvane Zenta", "All files", "Orvane Zenta - All files"},
        {"Orvane Zenta", std::string(55, 'a'), "Orvane Zenta - " + std::string(55, 'a')},
        {"Orvane Zenta", std::string(56, 'a'), "Orvane Zenta -..."},
        {"", std::string(80, 'w'), std::string(67, 'w') + "..."},
        {"", "word " + std::string(80, 'w'), "word..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string got = zenta::page_title(c.board, c.what);
        if (!c.title.empty()) {
            EXPECT_EQ(got, c.title);
        }
        std::size_t characters = 0;
        // Counts the bytes that start a UTF-8 character; continuation bytes have the form
        // 10xxxxxx.
        for (const char b : got) characters += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
        EXPECT_LE(characters, 70u);
    }
    // The whole title has 74 characters. The limit of 67 falls inside "more", so the cut goes back
    // to the blank after "and".
    EXPECT_EQ(zenta::page_title("Orvane Zenta",
                                "Section A: Download; Directory - New Uploads and more words"),
              "Orvane Zenta - Section A: Download; Directory - New Uploads and...");
    // Characters, not bytes: 70 box characters are kept whole.
    std::string boxes;
    // Each of these takes three bytes in UTF-8, so 70 characters are 210 bytes; a limit counted in
    // bytes would cut them.
    for (int i = 0; i < 70; ++i) boxes += "\u2550";
    EXPECT_EQ(zenta::page_title("", boxes), boxes);
    EXPECT_EQ(zenta::page_title("", boxes + "x"), boxes.substr(0, 67 * 3) + "...");
}

}  // namespace
