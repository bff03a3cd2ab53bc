// Upload dates as a catalogue records them and as --new-since takes them:
// "MM-DD-YY", two digits each; years 80 to 99 are 1980 to 1999, 00 to 79
// are 2000 to 2079. A month outside 1 to 12, a day outside 1 to 31 or any
// other form does not parse.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace arealist {

struct UploadDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const UploadDate&) const = default;
};

std::optional<UploadDate> parse_upload_date(std::string_view text);

}  // namespace arealist
