// The update countdown on the screen and the stamps that date the report.
//
// * Countdown: "Message Base Update " and then, by the interval minus the
//   rewritten day counter, "in N Days" (more than one left), "Tomorrow"
//   (one left) or "TONIGHT!" (a posting run). Any other count leaves the
//   line open, so the next screen output continues it.
// * Date stamp "05 Jan 92" (title block, message header) and time stamp
//   "3:45 pm" (message header), both from one clock reading taken once per
//   run, so the text section file and the message of a run agree and a run
//   at midnight cannot pair one day's date with the next day's time.
#pragma once

#include <string>
#include <string_view>

#include "laurelboard/poster_config.h"
#include "os/clock.h"
#include "screen/console.h"

namespace laurelboard {

struct Countdown {
    std::string text;  // what follows "Message Base Update "
    bool ends_line = true;
};

Countdown countdown(std::string_view update_interval, std::string_view day_counter, bool due);

// Two line advances, then the countdown line.
void show_countdown(zenta::Console& console, const PosterConfig& config, const PosterRun& run);

struct Stamps {
    std::string date;             // "05 Jan 92"
    std::string time;             // "12:07 am"
    zenta::host::LocalTime made;  // the run's time they stamp
};

// From the clock's date text "MM-DD-YYYY" and time text "HH:MM:SS".
Stamps build_stamps(const zenta::host::LocalTime& now);

}  // namespace laurelboard
