// The countdown line and the date and time stamps.
#include "laurelboard/stamps.h"

#include <cstdint>

#include "text/text_forms.h"

namespace laurelboard {

using zenta::number_string;
using zenta::parse_number;
using zenta::to_integer;

namespace {

// Three letters a month with nothing between them, so that a name is found by position alone.
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// The number_string of a small count without its sign place.
std::string bare_number(std::int16_t n) {
    // `number_string` puts a space for the sign before a number that is not negative, and dropping
    // the first character removes it. A negative count would lose its minus here.
    return number_string(n).substr(1);
}

}  // namespace

Countdown countdown(std::string_view update_interval, std::string_view day_counter, bool due) {
    // A posting run says "TONIGHT!" whatever the counter holds, so the subtraction matters only
    // when the run is not due. Interval "7" with counter "3" leaves 4, and the sign place of the
    // number supplies the space in "in 4 Days".
    if (due) return {"TONIGHT!", true};
    const double days_left = parse_number(update_interval) - parse_number(day_counter);
    if (days_left > 1)
        return {"in" + number_string(days_left, zenta::kDoubleDigits) + " Days", true};
    if (days_left == 1) return {"Tomorrow", true};
    // Anything below one day, zero and negative counts included, gives no text and leaves the line
    // open.
    return {"", false};
}

void show_countdown(zenta::Console& console, const PosterConfig& config, const PosterRun& run) {
    console.new_line();
    console.new_line();
    console.print_text(std::string(20, ' ') + "Message Base Update ");
    const Countdown shown = countdown(config.update_interval, config.day_counter, run.due != 0);
    if (!shown.text.empty()) console.print_text(shown.text);
    if (shown.ends_line) console.new_line();
}

namespace {

// The text is cut by fixed positions, so it must be "MM-DD-YYYY": "01-05-1992" gives day 5, padded
// to "05", month 1 and year "92".
std::string date_stamp(std::string_view date_text) {
    const std::int16_t day = to_integer(parse_number(date_text.substr(3, 2)));
    const std::int16_t month = to_integer(parse_number(date_text.substr(0, 2)));
    std::string day_text = bare_number(day);
    if (day_text.size() == 1) day_text.insert(0, "0");
    // Month 1 starts at 0 ("Jan") and month 12 at 33 ("Dec").
    const auto name_at = static_cast<std::size_t>(3 * month - 3);
    return day_text + " " + std::string(kMonthNames.substr(name_at, 3)) + " " +
           std::string(date_text.substr(date_text.size() - 2));
}

std::string time_stamp(std::string_view time_text) {
    std::int16_t hour = to_integer(parse_number(time_text));
    // The suffix is chosen while the hour still counts from 0 to 23. Folding it first would make
    // 15 into 3 and call it "am". Hour 0 becomes 12 am, and 12 stays 12 pm.
    const char* suffix = hour < 12 ? "am" : "pm";
    if (hour == 0) hour = 12;
    if (hour > 12) hour = static_cast<std::int16_t>(hour - 12);
    // Characters 2 to 4 are the colon and minutes, ":45" of "15:45:09", which needs an hour of two
    // digits.
    return bare_number(hour) + std::string(time_text.substr(2, 3)) + " " + suffix;
}

}  // namespace

Stamps build_stamps(const zenta::host::LocalTime& now) {
    return {date_stamp(zenta::date_text(now)), time_stamp(zenta::time_text(now)), now};
}

}  // namespace laurelboard
