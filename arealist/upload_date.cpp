/*
 * Turns date text into UploadDate values and back. Both parsers check the form and the digits,
 * then leave the calendar check to on_calendar, so a parsed date is a real one; date_of copies the
 * clock's fields unchecked.
 */
#include "arealist/upload_date.h"

#include <chrono>
#include <cstdio>

#include "text/text_forms.h"

namespace arealist {

namespace {

// Signs and blanks are refused along with letters. There is no overflow check: callers must pass
// short text, here at most four characters.
std::optional<int> digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<UploadDate> on_calendar(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The ranges are tested on the ints because chrono's month and day hold only small values
    // reliably; ok() then catches days past the month's end, leap years included.
    if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
    return UploadDate{year, month, day};
}

}  // namespace

std::optional<UploadDate> parse_upload_date(std::string_view text) {
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
    const auto month = digits(text.substr(0, 2));
    const auto day = digits(text.substr(3, 2));
    const auto year = digits(text.substr(6, 2));
    if (!month || !day || !year) return std::nullopt;
    // The century is chosen before the calendar check, since it decides leap years: 02-29-00
    // passes as 2000, 02-29-99 fails as 1999.
    return on_calendar(*year >= 80 ? 1900 + *year : 2000 + *year, *month, *day);
}

std::optional<UploadDate> parse_option_date(std::string_view text) {
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const auto year = digits(text.substr(0, 4));
        const auto month = digits(text.substr(5, 2));
        const auto day = digits(text.substr(8, 2));
        if (!year || !month || !day) return std::nullopt;
        // A four-digit year is taken as written, without the century rule.
        return on_calendar(*year, *month, *day);
    }
    return parse_upload_date(text);
}

std::string iso_date(const UploadDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

UploadDate date_of(const zenta::host::LocalTime& time) {
    return {time.year, time.month, time.day};
}

UploadDate days_before(const UploadDate& date, int days) {
    using namespace std::chrono;
    // Counting in whole days lets the subtraction cross months and years: 5 days before 1995-01-03
    // is 1994-12-29. The date must already be on the calendar.
    const sys_days from{year(date.year) / month(static_cast<unsigned>(date.month)) /
                        day(static_cast<unsigned>(date.day))};
    const year_month_day back{from - std::chrono::days(days)};
    return {static_cast<int>(back.year()), static_cast<int>(static_cast<unsigned>(back.month())),
            static_cast<int>(static_cast<unsigned>(back.day()))};
}

std::string utc_offset_text(int minutes) {
    return zenta::utc_offset_text(minutes);
}

std::string iso_time(const zenta::host::LocalTime& time) {
    return zenta::iso_time_text(time);
}

}  // namespace arealist
