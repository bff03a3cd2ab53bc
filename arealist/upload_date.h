// Upload dates as a catalogue records them and as --new-since takes them.
//
// A catalogue's date is "MM-DD-YY", two digits each; years 80 to 99 are
// 1980 to 1999, 00 to 79 are 2000 to 2079 (the rule the all-files list and
// the JSON document both use). --new-since also takes "YYYY-MM-DD". A date
// that is not on the calendar (02-30-95, 02-29-99, month 13) or any other
// form does not parse. Dates are counted in days for --new-days and the
// feed's window, and written as ISO 8601 ("1995-01-03") for the JSON
// document and the feed.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "os/clock.h"

namespace arealist {

struct UploadDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const UploadDate&) const = default;
};

// "MM-DD-YY", as a catalogue records it.
std::optional<UploadDate> parse_upload_date(std::string_view text);
// "MM-DD-YY" or "YYYY-MM-DD", as an option takes it.
std::optional<UploadDate> parse_option_date(std::string_view text);

// "YYYY-MM-DD".
std::string iso_date(const UploadDate& date);

UploadDate date_of(const zenta::host::LocalTime& time);
// The date `days` days before `date`.
UploadDate days_before(const UploadDate& date, int days);

// "+01:00", "-05:30", "+00:00": a local time's offset as ISO 8601 writes it.
std::string utc_offset_text(int minutes);
// "2027-01-04T01:50:10+01:00".
std::string iso_time(const zenta::host::LocalTime& time);

}  // namespace arealist
