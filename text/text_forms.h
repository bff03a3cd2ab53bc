// The text forms of numbers, dates and times, byte for byte as the board
// writes them into its files and onto its screens. Single-precision figures
// are passed as float and keep 7 digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/clock.h"

namespace zenta {

// D, the number of significant digits.
inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// A blank (or "-") in the sign place, at most `digits` significant digits
// (the exact binary value rounded half up at the last digit), no zero before
// the point, exponent form "1.5E-12" when the plain form would need more
// digits.
std::string number_string(double x, int digits);
// The float overloads exist so a caller cannot by accident format the
// widened double with 15 digits.
inline std::string number_string(float x) {
    return number_string(static_cast<double>(x), kSingleDigits);
}
inline std::string number_string(std::int16_t x) {
    return number_string(static_cast<double>(x), kSingleDigits);
}
std::string number_string(int x) = delete;  // say which precision is meant

// number_string(x, 7) and one blank, the form written into files (" 53 ").
std::string number_text(double x);

// The number at the start of a text; never fails.
double parse_number(std::string_view text);

// To the nearest 16-bit integer, ties to even; throws BoardError(Overflow)
// outside -32768..32767.
std::int16_t to_integer(double x);

// Nearest single-precision value, as the board stores user figures.
inline float to_single(double x) {
    return static_cast<float>(x);
}

// "MM-DD-YYYY" and "HH:MM:SS" of a clock reading, with 50 hundredths or more
// rounding the seconds up (no date carry).
std::string date_text(const host::LocalTime& t);
std::string time_text(const host::LocalTime& t);
// "+01:00", "-05:30", "+00:00": an offset from UTC as ISO 8601 writes it.
std::string utc_offset_text(int minutes);
// "2027-01-04T01:50:10+01:00": a local time with its offset, as ISO 8601
// and HTML's <time datetime> write it.
std::string iso_time_text(const host::LocalTime& t);

}  // namespace zenta
