// The text forms of numbers, dates and times.
//
// number_string works on the EXACT decimal expansion of the binary double:
// the first D significant digits are kept and the digit after them decides,
// 5 or more rounding the last kept digit up (half up, with carry). Because a
// following digit of 5 already rounds up, only the first D + 1 digits of the
// exact expansion matter, truncated, never rounded.
//
// * Fast path: integral values below 2^53 in magnitude are exact 64-bit
//   integers; their digits come from an integer conversion.
// * Exact path: any other finite value is m * 2^q with m odd. Its exact
//   decimal expansion has a bounded number of significant digits (at most
//   the digits of m * 5^-q for q < 0, of m * 2^q for q >= 0); asking
//   std::to_chars for at least that many digits yields the expansion itself,
//   without any rounding of the printer getting in the way. Single-precision
//   figures widened to double have a 24-bit m and need only a few dozen
//   digits; the worst case (subnormals) is under 770.
//
// parse_number's own choices where the board's reading leaves a form open:
// * "&H", "&O", "&Q", "&B" and "&" + digits read the digits as an unsigned
//   magnitude: "&HFFFF" is 65535 (not the 16-bit -1 of the old interpreter),
//   since the result is a number, not a 16-bit integer. A sign in front of
//   "&" is not part of that form ("-&H10" reads as "-" with no digits: 0).
// * A mantissa without digits ("-", ".", "E5", "&H") gives 0; an exponent
//   letter with no exponent digits ("1E", "1E+") is ignored (1).
// * Exponents beyond the double range give +-infinity (overflow) or 0
//   (underflow); exponent digits are accumulated with a clamp, so very long
//   exponents cannot overflow an integer. Mantissas of any length are
//   converted correctly rounded.
// * A zero result is always +0.
#include "text/text_forms.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "base/error.h"

namespace zenta {

namespace {

// Big enough for the exact expansion of any double in scientific form:
// at most 767 significant digits, ".", "e-324".
constexpr int kMaxExactDigits = 800;
constexpr std::size_t kExactBuffer = kMaxExactDigits + 16;

// The exact significant digits of a positive finite magnitude: the value
// equals d[0].d[1]d[2]...d[n-1] x 10^point, with d[0] != '0' (trailing zero
// digits may follow).
struct Digits {
    char d[kExactBuffer];
    int n = 0;
    int point = 0;
};

void integer_digits(std::uint64_t v, Digits& out) {
    auto res = std::to_chars(out.d, out.d + sizeof out.d, v);
    out.n = static_cast<int>(res.ptr - out.d);
    out.point = out.n - 1;
}

// Exact expansion of a positive finite non-integral (or huge) magnitude.
void exact_digits(double mag, Digits& out) {
    int ex = 0;
    double f = std::frexp(mag, &ex);  // mag = f * 2^ex, 0.5 <= f < 1
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int q = ex - 53;
    int tz = std::countr_zero(m);
    m >>= tz;
    q += tz;
    // Upper bound on the significant digits of m * 2^q.
    const int mbits = 64 - std::countl_zero(m);
    int bound;
    if (q >= 0) {
        // m * 2^q < 2^(mbits + q)
        bound = static_cast<int>((mbits + q) * 0.30103) + 2;
    } else {
        // value * 10^-q = m * 5^-q < 2^mbits * 5^-q
        bound = static_cast<int>(mbits * 0.30103 + (-q) * 0.69898) + 2;
    }
    if (bound > kMaxExactDigits) bound = kMaxExactDigits;
    char buf[kExactBuffer];
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, bound - 1);
    // Form: d[.ddd]e(+|-)xx
    const char* p = buf;
    const char* end = res.ptr;
    int n = 0;
    while (p < end && *p != 'e') {
        if (*p != '.') out.d[n++] = *p;
        ++p;
    }
    int exp10 = 0;
    if (p < end) {
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp10);
    }
    out.n = n;
    out.point = exp10;
}

std::string non_finite_text(double x) {
    if (std::isnan(x)) return " NAN";
    return x < 0 ? "-INF" : " INF";
}

}  // namespace

std::string number_string(double x, int digits) {
    if (!std::isfinite(x)) return non_finite_text(x);
    if (x == 0) return " 0";
    if (digits < 1) digits = 1;

    const bool negative = std::signbit(x);
    const double mag = std::fabs(x);

    Digits dg;
    if (mag < 9007199254740992.0 && mag == std::floor(mag)) {
        integer_digits(static_cast<std::uint64_t>(mag), dg);
    } else {
        exact_digits(mag, dg);
    }

    // Cut to D digits, half up on the next digit.
    int n = dg.n;
    int point = dg.point;
    char* d = dg.d;
    if (n > digits) {
        const bool up = d[digits] >= '5';
        n = digits;
        if (up) {
            int i = n - 1;
            while (i >= 0 && d[i] == '9') {
                d[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++d[i];
            } else {
                d[0] = '1';
                n = 1;
                ++point;
            }
        }
    }
    while (n > 1 && d[n - 1] == '0') --n;

    const int k = n;
    const int e = point - k + 1;  // power of ten of the last digit

    std::string out;
    out.reserve(static_cast<std::size_t>(k) + 16);
    out.push_back(negative ? '-' : ' ');

    auto exponent_form = [&] {
        out.push_back(d[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(d + 1, static_cast<std::size_t>(k - 1));
        }
        const int pe = e + k - 1;
        out.push_back('E');
        out.push_back(pe < 0 ? '-' : '+');
        char eb[16];
        auto r = std::to_chars(eb, eb + sizeof eb, pe < 0 ? -pe : pe);
        out.append(eb, r.ptr);
    };

    if (e == 0) {
        out.append(d, static_cast<std::size_t>(k));
    } else if (e > 0) {
        if (k + e <= digits) {
            out.append(d, static_cast<std::size_t>(k));
            out.append(static_cast<std::size_t>(e), '0');
        } else {
            exponent_form();
        }
    } else {
        const int frac = -e;
        if (frac <= digits) {
            if (k > frac) {
                out.append(d, static_cast<std::size_t>(k - frac));
                out.push_back('.');
                out.append(d + (k - frac), static_cast<std::size_t>(frac));
            } else {
                out.push_back('.');
                out.append(static_cast<std::size_t>(frac - k), '0');
                out.append(d, static_cast<std::size_t>(k));
            }
        } else {
            exponent_form();
        }
    }
    return out;
}

std::string number_text(double x) {
    std::string s = number_string(x, kSingleDigits);
    s.push_back(' ');
    return s;
}

namespace {

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

double parse_based(std::string_view text, std::size_t i, int base) {
    double v = 0;
    for (; i < text.size(); ++i) {
        const int dv = digit_value(text[i]);
        if (dv >= base) break;
        v = v * base + dv;
    }
    return v;
}

}  // namespace

double parse_number(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i >= n) return 0;

    if (text[i] == '&') {
        ++i;
        if (i >= n) return 0;
        const char c = text[i];
        if (c == 'H' || c == 'h') return parse_based(text, i + 1, 16);
        if (c == 'O' || c == 'o' || c == 'Q' || c == 'q') return parse_based(text, i + 1, 8);
        if (c == 'B' || c == 'b') return parse_based(text, i + 1, 2);
        if (c >= '0' && c <= '9') return parse_based(text, i, 8);
        return 0;
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }

    // Mantissa: digits with at most one point. Leading zeros are dropped
    // (keeping track of where the point falls), the rest copied as they are.
    bool any_digit = false;
    bool seen_point = false;
    bool nonzero = false;
    long long int_digits = 0;  // significant digits before the point
    long long zero_frac = 0;
    const std::size_t mant_start = i;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any_digit = true;
            if (!seen_point) {
                ++int_digits;
                if (!nonzero && c == '0') --int_digits;  // leading zero, not significant
            } else if (!nonzero && c == '0') {
                ++zero_frac;
            }
            if (c != '0') nonzero = true;
        } else if (c == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    const std::size_t mant_end = i;
    if (!any_digit) return 0;
    // The first significant digit stands at 10^(lead_exp - 1), before the exponent.
    const long long lead_exp = int_digits > 0 ? int_digits : -zero_frac;

    long long exp10 = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool eneg = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            eneg = text[j] == '-';
            ++j;
        }
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            for (; j < n && text[j] >= '0' && text[j] <= '9'; ++j) {
                if (exp10 < 1000000) exp10 = exp10 * 10 + (text[j] - '0');
            }
            if (eneg) exp10 = -exp10;
        }
    }
    if (!nonzero) return 0;

    // A value of magnitude 10^(lead_exp + exp10 - 1) or so: decide far-out
    // ranges here, so the conversion below never sees an absurd exponent.
    const long long magnitude = lead_exp + exp10;
    double v;
    if (magnitude > 400) {
        v = HUGE_VAL;
    } else if (magnitude < -400) {
        v = 0;
    } else {
        std::string canon(text.data() + mant_start, mant_end - mant_start);
        canon.push_back('e');
        char eb[24];
        auto r = std::to_chars(eb, eb + sizeof eb, exp10);
        canon.append(eb, r.ptr);
        v = 0;
        auto res = std::from_chars(canon.data(), canon.data() + canon.size(), v,
                                   std::chars_format::general);
        if (res.ec == std::errc::result_out_of_range) {
            v = magnitude > 0 ? HUGE_VAL : 0.0;
        } else if (res.ec != std::errc{}) {
            v = 0;
        }
    }
    if (v == 0) return 0;
    return negative ? -v : v;
}

std::int16_t to_integer(double x) {
    if (!(x > -40000.0 && x < 40000.0)) raise(ErrorCode::Overflow);  // also NaN
    const double fl = std::floor(x);
    const double frac = x - fl;  // exact for this range
    double r = fl;
    if (frac > 0.5) {
        r = fl + 1;
    } else if (frac == 0.5) {
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    }
    if (r < -32768.0 || r > 32767.0) raise(ErrorCode::Overflow);
    return static_cast<std::int16_t>(r);
}

namespace {

void two_digits(std::string& out, int v) {
    if (v < 0) v = 0;
    v %= 100;
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

std::string date_text(const host::LocalTime& t) {
    std::string out;
    out.reserve(10);
    two_digits(out, t.month);
    out.push_back('-');
    two_digits(out, t.day);
    out.push_back('-');
    int y = t.year < 0 ? 0 : t.year % 10000;
    two_digits(out, y / 100);
    two_digits(out, y % 100);
    return out;
}

std::string time_text(const host::LocalTime& t) {
    int h = t.hour;
    int m = t.minute;
    int s = t.second;
    if (t.hundredths >= 50) {
        if (++s >= 60) {
            s = 0;
            if (++m >= 60) {
                m = 0;
                if (++h >= 24) h = 0;
            }
        }
    }
    std::string out;
    out.reserve(8);
    two_digits(out, h);
    out.push_back(':');
    two_digits(out, m);
    out.push_back(':');
    two_digits(out, s);
    return out;
}

std::string utc_offset_text(int minutes) {
    std::string out(1, minutes < 0 ? '-' : '+');
    const int magnitude = minutes < 0 ? -minutes : minutes;
    two_digits(out, magnitude / 60 % 100);
    out.push_back(':');
    two_digits(out, magnitude % 60);
    return out;
}

std::string iso_time_text(const host::LocalTime& t) {
    std::string out = std::to_string(t.year < 0 ? 0 : t.year % 10000);
    while (out.size() < 4) out.insert(out.begin(), '0');
    for (const auto& [mark, value] :
         {std::pair{'-', t.month}, std::pair{'-', t.day}, std::pair{'T', t.hour},
          std::pair{':', t.minute}, std::pair{':', t.second}}) {
        out.push_back(mark);
        two_digits(out, value);
    }
    return out + utc_offset_text(t.utc_offset_minutes);
}

}  // namespace zenta
