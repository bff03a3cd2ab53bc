/*
 * Parses the fixed eight-character date form into a UploadDate whose year is already widened to
 * four digits, so that dates compare correctly across 1999 and 2000.
 */
#include "arealist/upload_date.h"

namespace arealist {

namespace {

std::optional<int> two_digits(std::string_view text) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
        return std::nullopt;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<UploadDate> parse_upload_date(std::string_view text) {
    // The length test comes first and keeps the indexing and the substr calls below in range.
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
    const auto month = two_digits(text.substr(0, 2));
    const auto day = two_digits(text.substr(3, 2));
    const auto year = two_digits(text.substr(6, 2));
    if (!month || !day || !year) return std::nullopt;
    // The day is not checked against the month, so 02-31-93 parses.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    // "03-14-93" gives 1993, 3, 14, while a year of "79" gives 2079.
    return UploadDate{*year >= 80 ? 1900 + *year : 2000 + *year, *month, *day};
}

}  // namespace arealist
