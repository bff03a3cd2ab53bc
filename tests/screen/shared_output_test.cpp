// The host's lines when standard error goes where the screen goes: held
// below a terminal's screen, and ordered with the transcript in one log.
#include "screen/shared_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "screen/console.h"
#include "screen/terminal_display.h"
#include "screen/transcript_display.h"
#include "tests/support/fixed_clock.h"

namespace zenta::host {
namespace {

using testing_support::FixedClock;

// Rows 1 to `count` of a section's listing, left on the screen.
void list_section(Console& console, const std::string& section, int count) {
    for (int n = 1; n <= count; ++n) {
        console.print_text(section + " row " + std::to_string(n));
        console.new_line();
    }
}

// Standard output and standard error on one log, as `2>&1` makes them.
class SharedLogTest : public ::testing::Test {
protected:
    std::stringbuf log;
    std::ostream out{&log};
    std::ostream err{&log};
    StreamDiagnostics stream{err, "areakeep"};
    TranscriptDisplay display{out};
    SharedOutputDiagnostics diagnostics{stream, display, Sharing::Log};
    FixedClock clock{LocalTime{}};
    Console console{display, clock};
};

TEST_F(SharedLogTest, EachSummaryFollowsItsSectionsRowsAndNoRowIsWrittenTwice) {
    list_section(console, "A", 3);
    const std::string summary[] = {"Section 'A'", "  wrote 3 records"};
    diagnostics.say_all(summary);
    // The next section's rows come below A's on the same screen; A's rows
    // are written already and stay out of the transcript from now on.
    list_section(console, "B", 2);
    diagnostics.say("Section 'B'");
    console.clear_screen();
    console.print_text("All Done");
    console.finish();
    diagnostics.say("Ran the command processor");

    EXPECT_EQ(log.str(),
              "A row 1\nA row 2\nA row 3\n"
              "areakeep: Section 'A'\nareakeep:   wrote 3 records\n"
              "\n\n\nB row 1\nB row 2\n"
              "areakeep: Section 'B'\n"
              "All Done\n"
              "areakeep: Ran the command processor\n");
}

TEST_F(SharedLogTest, ARowThatChangesAfterALineIsWrittenAgain) {
    console.print_text("Sorting");
    diagnostics.say("a notice");
    console.print_text("...");
    console.finish();
    EXPECT_EQ(log.str(), "Sorting\nareakeep: a notice\nSorting...\n");
}

class SharedTerminalTest : public ::testing::Test {
protected:
    std::ostringstream screen;
    std::ostringstream err;
    StreamDiagnostics stream{err, "areakeep"};
    TerminalDisplay display{screen};
    SharedOutputDiagnostics diagnostics{stream, display, Sharing::Terminal};
    FixedClock clock{LocalTime{}};
};

TEST_F(SharedTerminalTest, ALineBeforeTheScreenIsDrawnGoesOutAtOnce) {
    diagnostics.say("refused '/A --x'");
    EXPECT_EQ(err.str(), "areakeep: refused '/A --x'\n");
    EXPECT_EQ(screen.str(), "");
}

TEST_F(SharedTerminalTest, LinesWhileTheScreenShowsWaitBelowItsEnd) {
    Console console(display, clock);
    console.print_text("listing");
    diagnostics.say("Section 'A'");
    const std::string more[] = {"  wrote 3 records", "Section 'B'"};
    diagnostics.say_all(more);
    EXPECT_EQ(err.str(), "");
    console.finish();
    const std::size_t screen_end = screen.str().size();
    diagnostics.release();
    EXPECT_EQ(err.str(),
              "areakeep: Section 'A'\nareakeep:   wrote 3 records\nareakeep: Section 'B'\n");
    // Nothing more reached the terminal's screen after its end.
    EXPECT_EQ(screen.str().size(), screen_end);
    diagnostics.release();
    EXPECT_EQ(err.str(),
              "areakeep: Section 'A'\nareakeep:   wrote 3 records\nareakeep: Section 'B'\n");
}

TEST_F(SharedTerminalTest, ALineAfterTheEndBringsTheHeldOnesFirst) {
    Console console(display, clock);
    console.print_text("listing");
    diagnostics.say("held");
    console.finish();
    diagnostics.say("after the end");
    EXPECT_EQ(err.str(), "areakeep: held\nareakeep: after the end\n");
}

}  // namespace
}  // namespace zenta::host
