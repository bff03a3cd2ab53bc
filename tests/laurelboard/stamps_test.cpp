// The date and time stamps and the update countdown.
#include "laurelboard/stamps.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/console.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_display.h"

namespace laurelboard {
namespace {

using zenta::host::LocalTime;

// Midnight and noon are the edges of the twelve hour clock: hour 0 shows as 12 am and hour 12 as
// 12 pm, and only from 13 on is 12 taken off. The day is padded to two digits but the hour is not.
// In the last case the rounding carries through seconds and minutes into the hour, so 9:59:59
// becomes 10:00.
TEST(Stamps, DayMonthNameYearAndTwelveHourClock) {
    struct Case {
        LocalTime at;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{1992, 1, 5, 0, 7, 0, 0}, "05 Jan 92", "12:07 am"},
        {{1999, 12, 31, 12, 30, 0, 0}, "31 Dec 99", "12:30 pm"},
        {{2000, 3, 1, 23, 59, 0, 0}, "01 Mar 00", "11:59 pm"},
        {{1992, 12, 23, 15, 45, 10, 0}, "23 Dec 92", "3:45 pm"},
        {{1993, 6, 9, 1, 0, 0, 0}, "09 Jun 93", "1:00 am"},
        {{1993, 6, 9, 11, 5, 0, 0}, "09 Jun 93", "11:05 am"},
        {{1993, 6, 9, 13, 5, 0, 0}, "09 Jun 93", "1:05 pm"},
        // The time text has already rounded to whole seconds.
        {{1993, 6, 9, 9, 59, 59, 60}, "09 Jun 93", "10:00 am"},
    };
    for (const Case& c : cases) {
        const Stamps stamps = build_stamps(c.at);
        EXPECT_EQ(stamps.date, c.date);
        EXPECT_EQ(stamps.time, c.time);
    }
}

// The days left are the interval less the counter, so 7 and 5 give "in 2 Days", a difference of 1
// reads "Tomorrow", and 7.5 less 1 keeps its fraction. A due run overrides the subtraction:
// interval 1 with counter 0 would otherwise say "Tomorrow". A difference of zero or less on a run
// that is not due gives no text.
TEST(Countdown, RunsLeftUntilThePostingRun) {
    struct Case {
        const char* interval;
        const char* counter;  // as rewritten by this run
        bool due;
        const char* text;
        bool ends_line;
    };
    const Case cases[] = {
        {"7", "5", false, "in 2 Days", true}, {"7", "1", false, "in 6 Days", true},
        {"7", "6", false, "Tomorrow", true},  {"7", "0", true, "TONIGHT!", true},
        {"1", "0", true, "TONIGHT!", true},   {"7.5", "1", false, "in 6.5 Days", true},
        {"7", "10", false, "", false},  // beyond the interval: the line stays open
        {"7", "7", false, "", false},
    };
    for (const Case& c : cases) {
        const Countdown shown = countdown(c.interval, c.counter, c.due);
        EXPECT_EQ(shown.text, c.text) << c.interval << " " << c.counter;
        EXPECT_EQ(shown.ends_line, c.ends_line) << c.interval << " " << c.counter;
    }
}

class CountdownScreen : public testing::Test {
protected:
    std::string row(int r) const { return laurelboard_test::row_bytes(display.last_cells, r); }

    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock{laurelboard_test::kRunTime};
    // Built from the display and the clock, so it has to be declared after both.
    zenta::Console console{display, clock};
    PosterConfig config;
    PosterRun run;
};

TEST_F(CountdownScreen, TwoLineAdvancesThenTheLine) {
    config.update_interval = "7";
    config.day_counter = "5";
    console.print_text("above");
    console.new_line();
    show_countdown(console, config, run);
    // "above" is on row 1 and its line end leads to row 2, so two more advances put the countdown
    // on row 4.
    EXPECT_EQ(row(4),
              std::string(20, ' ') + "Message Base Update in 2 Days" + std::string(31, ' '));
    EXPECT_EQ(console.cursor().row, 5);
    EXPECT_EQ(console.cursor().column, 1);
}

TEST_F(CountdownScreen, OpenLineIsContinuedByTheNextOutput) {
    config.update_interval = "7";
    config.day_counter = "10";
    show_countdown(console, config, run);
    console.print_text("next");
    // With no text the label still ends in one space: 20 blanks, 20 characters of label and the 4
    // of "next" make the 44 compared.
    EXPECT_EQ(row(3).substr(0, 44), std::string(20, ' ') + "Message Base Update next");
}

}  // namespace
}  // namespace laurelboard
