// LAURLCFG.DAT: line heads, upper-casing, the outputs, the day counter and
// the rewrite.
#include "laurelboard/poster_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/laurelboard/board_fixture.h"
#include "tests/support/case_name.h"
#include "text/letter_case.h"

namespace laurelboard {
namespace {

using laurelboard_test::BoardDir;
using laurelboard_test::InProcessRun;
using laurelboard_test::Settings;

// Checks how a line of LAURLCFG.DAT splits into head and value, and what a run makes of the file.
// The first two tests call the parsing functions directly; the others lay out a board, run
// laurelboard in process and compare the files left behind. With an output switched on, a run
// steps the day counter and writes the settings back, some of them in upper case. The counter and
// the two outputs together decide whether a message is posted. An error in the settings must end
// the run before the board changes.
TEST(SplitConfigLine, HeadTakesTheCharacterAfterTheFirstEquals) {
    struct Case {
        const char* line;
        const char* head;
        const char* value;
    };
    // The head runs one character past the first '=', normally the blank. In "Text section
    // file=NO" that character is the N, which leaves "O" as the value. A line without '=' splits
    // after one character, as if the '=' stood just before the line.
    const Case cases[] = {
        {"Board directory = c:\\bbs", "Board directory = ", "c:\\bbs"},
        {"Text section file=NO", "Text section file=N", "O"},
        {"Name = A = B", "Name = ", "A = B"},
        {"Name = ", "Name = ", ""},
        {"Name=", "Name=", ""},
        {"no equals sign", "n", "o equals sign"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const ConfigLine split = split_config_line(c.line);
        EXPECT_EQ(split.head, c.head) << c.line;
        EXPECT_EQ(split.value, c.value) << c.line;
    }
}

// A counts as 1 and Z as 26. Another last character, or an empty path, gives 0: the path names no
// base.
TEST(BaseNumber, LastCharacterAToZ) {
    EXPECT_EQ(base_number_of("C:\\MSGS\\A"), 1);
    EXPECT_EQ(base_number_of("C:\\MSGS\\Z"), 26);
    EXPECT_EQ(base_number_of("C:\\MSGS\\7"), 0);
    EXPECT_EQ(base_number_of("C:\\MSGS\\"), 0);
    EXPECT_EQ(base_number_of(""), 0);
}

// Runs laurelboard on a board with the given settings and reports what the
// run left behind.
struct CounterCase {
    const char* name;
    const char* message_dir;
    const char* text_file;
    const char* interval;
    const char* counter;
    const char* stored;  // the rewritten counter; nullptr: LAURLCFG.DAT untouched
    bool text_written;
    // Looked at only where text_written is true. Among those rows the date goes with a message
    // directory being set, even when no posting is due.
    bool text_dated;
    bool posted;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class DayCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(DayCounter, StepsRewritesAndDecidesThePasses) {
    const CounterCase& c = GetParam();
    BoardDir board;
    Settings settings;
    settings.message_dir = c.message_dir;
    settings.text_file = c.text_file;
    settings.update_interval = c.interval;
    settings.day_counter = c.counter;
    laurelboard_test::write_board(board, settings);
    const std::string before = board.read(laurelboard_test::kConfig);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    if (c.stored == nullptr) {
        EXPECT_EQ(board.read(laurelboard_test::kConfig), before);
    } else {
        Settings rewritten = settings;
        for (std::string* upper : {&rewritten.board_dir, &rewritten.message_dir,
                                   &rewritten.text_file, &rewritten.sender_region}) {
            *upper = zenta::board_upper(*upper);
        }
        rewritten.day_counter = c.stored;
        EXPECT_EQ(board.read(laurelboard_test::kConfig),
                  laurelboard_test::config_text(rewritten) + "\r\n");
    }
    ASSERT_EQ(board.exists(laurelboard_test::kTextFile), c.text_written);
    if (c.text_written) {
        EXPECT_EQ(board.read(laurelboard_test::kTextFile).find("Top 10 List For 05 Jan 92") !=
                      std::string::npos,
                  c.text_dated);
    }
    EXPECT_EQ(board.exists("BBS/MSGS/A/MSG00001"), c.posted);
    EXPECT_EQ(board.read(laurelboard_test::kIndex).substr(0, 5), c.posted ? " 1 \r\n" : " 0 \r\n");
    if (!c.text_written && !c.posted) {
        EXPECT_TRUE(run.lines().empty());  // only the cleared screen
    }
}

// Typed in lower case, while the tests look for the files under upper-case names, so the run has
// to convert the paths.
const char* const kA = "c:\\bbs\\msgs\\a";
const char* const kText = "c:\\bbs\\top10.txt";

INSTANTIATE_TEST_SUITE_P(
    Runs, DayCounter,
    testing::Values(
        CounterCase{"BothOff", "NO", "no", "7", "2", nullptr, false, false, false},
        CounterCase{"PostingOnlyNotDue", kA, "NO", "7", "2", "3", false, false, false},
        CounterCase{"PostingOnlyDue", kA, "NO", "7", "6", "0", false, false, true},
        CounterCase{"BothDue", kA, kText, "7", "6", "0", true, true, true},
        CounterCase{"BothNotDue", kA, kText, "7", "2", "3", true, true, false},
        CounterCase{"TextOnly", "NO", kText, "7", "2", "3", true, false, false},
        CounterCase{"TextOnlyAtInterval", "NO", kText, "7", "6", "0", true, false, false},
        // A counter set by hand to the interval: the numbers are equal, so a
        // run with both outputs posts, and the counter goes past the interval.
        CounterCase{"BothCounterAtInterval", kA, kText, "7", "7", "8", true, true, true},
        // Posting only: the early end tests the stepped counter, not `due`.
        CounterCase{"PostingOnlyCounterAtInterval", kA, "NO", "7", "7", "8", false, false, false},
        CounterCase{"IntervalZero", kA, kText, "0", "0", "1", true, true, true},
        CounterCase{"IntervalOne", kA, kText, "1", "0", "0", true, true, true}),
    testing_support::CaseName());

// Ten lines go in and nine come out, the last one empty. The message directory line has no '=', so
// its value is everything after the M; posting is not due at 3 of 7, so no message is tried there.
// Byte 84 hex becomes 8E, the same letter in upper case in the board's character set.
TEST(ConfigRewrite, NinthLineEmptyAndLinesAfterTheEighthDropped) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{});
    board.write(laurelboard_test::kConfig,
                testing_support::crlf({"BBS=_c:\\bbs", "MSG: c:\\bbs\\msgs\\a", "Text=NO",
                                       "Days = 7", "Count = 2", "Name = Op", "City = Town",
                                       "Region = \x84stland", "extra line", "another"}));
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    // Any character after "=" belongs to the head; a line without "=" splits
    // after its first character; "=NO" without a blank leaves the value "O".
    EXPECT_EQ(board.read(laurelboard_test::kConfig),
              testing_support::crlf({"BBS=_C:\\BBS", "M" + std::string("SG: C:\\BBS\\MSGS\\A"),
                                     "Text=NO", "Days = 7", "Count = 3", "Name = Op", "City = Town",
                                     "Region = \x8ESTLAND", ""}));
    // The text section file is "O" in the current directory.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(board.exists("O"));
}

TEST(ConfigRewrite, NoWithATrailingBlankIsAFileName) {
    BoardDir board;
    Settings settings;
    settings.message_dir = "NO";
    settings.text_file = "NO ";
    laurelboard_test::write_board(board, settings);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    EXPECT_EQ(run.status, 0);
    // The name is "NO " as read; DOS drops its trailing blank.
    EXPECT_TRUE(board.exists("NO"));
    EXPECT_FALSE(board.exists("NO "));
}

// DOS drops a name's trailing blanks: the board shows the file the run
// writes, never a new "TOP10.TXT " beside it.
TEST(ConfigRewrite, ATextFileWithATrailingBlankIsTheFileWithout) {
    BoardDir board;
    Settings settings;
    settings.text_file = "c:\\bbs\\top10.txt ";
    laurelboard_test::write_board(board, settings);
    board.write(laurelboard_test::kTextFile, "the old bulletin");
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(board.read(laurelboard_test::kTextFile), "the old bulletin");
    EXPECT_FALSE(board.exists("BBS/TOP10.TXT "));
    EXPECT_FALSE(board.exists("BBS/top10.txt "));
}

TEST(ConfigRewrite, KeepsThePermissionBits) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{});
    // A new file would get 0644 under a umask of 022, so a rewrite that lost the old bits would
    // show.
    board.set_mode(laurelboard_test::kConfig, 0640);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.mode(laurelboard_test::kConfig), 0640u);
}

TEST(ConfigFailures, EndTheRunWithTheCodeAndLeaveTheFileAlone) {
    struct Case {
        const char* label;
        std::string config;  // empty: no LAURLCFG.DAT
        const char* error;
    };
    const Settings settings;
    std::vector<std::string> seven = settings.lines();
    // Without the last setting the file is one line short of the eight that are read.
    seven.pop_back();
    Settings big = settings;
    // Above 32767, the largest signed 16-bit number, so the value cannot be taken in. The next
    // case can be read but not stepped to 32768; both expect Error 6.
    big.day_counter = "40000";
    Settings full = settings;
    full.day_counter = "32767";  // cannot step
    const Case cases[] = {
        {"missing", "", "Error 53"},
        {"seven lines", testing_support::crlf(seven), "Error 62"},
        {"counter beyond 16 bits", laurelboard_test::config_text(big), "Error 6"},
        {"counter cannot step", laurelboard_test::config_text(full), "Error 6"},
    };
    for (const Case& c : cases) {
        BoardDir board;
        laurelboard_test::write_board(board, settings);
        if (c.config.empty()) {
            std::remove(board.at(laurelboard_test::kConfig).c_str());
        } else {
            board.write(laurelboard_test::kConfig, c.config);
        }
        // Taken after the case's own change to LAURLCFG.DAT, so a difference can come only from
        // the run.
        const auto before = board.snapshot();
        InProcessRun run;
        laurelboard_test::run_in_process(run, board);

        EXPECT_EQ(run.status, 1) << c.label;
        // The error must be the only line on the screen: the run ends before it shows anything
        // else.
        EXPECT_EQ(run.lines(), std::vector<std::string>{c.error}) << c.label;
        EXPECT_EQ(run.screen()[0][0].fg, 7) << c.label;
        EXPECT_EQ(run.screen()[0][0].bg, 0) << c.label;
        EXPECT_EQ(board.snapshot(), before) << c.label;  // nothing created, nothing changed
    }
}

}  // namespace
}  // namespace laurelboard
