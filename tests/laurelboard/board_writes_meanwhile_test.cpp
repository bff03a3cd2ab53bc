// The board's own writes while a posting run works: a sysop saving the
// settings, the board posting a message of its own or rewriting INDEX.MSB
// in place. Whatever the board wrote stays as it made it: a settings file
// saved meanwhile is left to the sysop (status 1); a message the board posts
// keeps its number and the bulletin takes the next free one; every count the
// board moves in INDEX.MSB is kept, with the run's step on top of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "laurelboard/message_index.h"
#include "os/file_system.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace laurelboard_test {
namespace {

using testing_support::BehindMoment;
using testing_support::when;
using testing_support::when_created;

constexpr const char* kFirst = "BBS/MSGS/A/MSG00001";  // the number the run looks at first
constexpr const char* kSecond = "BBS/MSGS/A/MSG00002";
const std::string kBoardsMessage = "\r\nTo  : All\r\nFrom: THE BOARD\r\n";

// Whether one of the run's lines on standard error holds all of `parts`.
bool said(const InProcessRun& run, const std::vector<std::string>& parts) {
    for (const std::string& line : run.diagnostics.lines) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

bool is_bulletin(const BoardDir& board, const char* path) {
    return board.exists(path) && board.read(path).find("From: OPERATOR") != std::string::npos;
}

// INDEX.MSB with base A at `a` and base B at `b`.
std::string index_of(int a, int b) {
    std::vector<int> counts(26, 0);
    counts[0] = a;
    counts[1] = b;
    return index_text(counts);
}

void no_temporaries_left(const BoardDir& board) {
    for (const auto& [name, bytes] : board.snapshot()) {
        EXPECT_EQ(name.find("/."), std::string::npos) << "a temporary left: " << name;
    }
}

TEST(BoardWritesMeanwhile, SettingsSavedDuringTheRunStayAndTheRunSaysSo) {
    Settings edited_settings;
    edited_settings.sender_name = "EDITED BY THE SYSOP";
    const std::string edited = config_text(edited_settings);
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_of(0, 0));
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, BehindMoment{when_created("/LAURLCFG.DAT"), [&] { board.write(kConfig, edited); }});
    InProcessRun run;
    run_in_process(run, board, fs);

    ASSERT_TRUE(fs.happened());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(board.read(kConfig), edited);
    EXPECT_TRUE(said(run, {"LAURLCFG.DAT", "changed during the run"}));
    EXPECT_FALSE(board.exists(kTextFile));
    EXPECT_FALSE(board.exists(kFirst));
    EXPECT_EQ(board.read(kIndex), index_of(0, 0));
    no_temporaries_left(board);
}

// The board posts while the run does: each case is one moment of the run at
// which the board writes. Every write of the board stays; the bulletin is
// posted under a number of its own, counted; the run ends with status 0.
TEST(BoardWritesMeanwhile, TheBoardsPostsAndCountsStayAndTheBulletinIsCounted) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&, const std::string&)> at;
        std::vector<std::pair<std::string, std::string>> writes;
        const char* bulletin;  // where the run's message is at the end
        std::string index;     // INDEX.MSB at the end
    };
    const Case cases[] = {
        // The board read INDEX.MSB before the run advanced it and posts the
        // same number: seen when the bulletin is about to take its name.
        {"the board posts the number while the bulletin is written",
         when_created("/MSG00001"),
         {{kFirst, kBoardsMessage}, {kIndex, index_of(1, 0)}},
         kSecond,
         index_of(2, 0)},
        {"the board posts the number just before the bulletin takes its name",
         when("link", "MSG00001"),
         {{kFirst, kBoardsMessage}, {kIndex, index_of(1, 0)}},
         kSecond,
         index_of(2, 0)},
        // The board counts a message of another base between the run's read
        // of INDEX.MSB and its rewrite: the run reads again and steps on top.
        {"the board counts a message of base B before the run's rewrite",
         when_created("/INDEX.MSB"),
         {{kIndex, index_of(0, 7)}},
         kFirst,
         index_of(1, 7)},
        // The board read INDEX.MSB before the run advanced it, and rewrites
        // it (counting base B) after: base A's step is taken back, and the
        // run counts up to its message again.
        {"the board's rewrite from an earlier read takes the run's count back",
         when_created("/MSG00001"),
         {{kIndex, index_of(0, 7)}},
         kFirst,
         index_of(1, 7)},
        // A caller's message of the next number, not yet counted, appears
        // while the run reads the users.
        {"a caller's message of the next number appears before the run looks",
         when("open", "USERFILE.DAT"),
         {{kFirst, kBoardsMessage}},
         kSecond,
         index_of(2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        write_board(board, Settings{}, report_users(), index_of(0, 0));
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(
            posix, BehindMoment{c.at, [&] {
                                    for (const auto& [path, bytes] : c.writes) {
                                        board.write(path, bytes);
                                    }
                                }});
        InProcessRun run;
        run_in_process(run, board, fs);

        ASSERT_TRUE(fs.happened());
        EXPECT_EQ(run.status, 0);
        for (const auto& [path, bytes] : c.writes) {
            if (path != kIndex) {
                EXPECT_EQ(board.read(path), bytes) << path;
            }
        }
        EXPECT_TRUE(is_bulletin(board, c.bulletin));
        EXPECT_EQ(board.read(kIndex), c.index);
        no_temporaries_left(board);
    }
}

// The board rewrites INDEX.MSB in place, by name, after the run's check of
// it and before the run's new one takes its name: the board's count went
// into the old file. Once the settle time has passed, each base the board
// moved keeps the larger of its count and the run's; `--settle 0` watches
// nothing.
TEST(BoardWritesMeanwhile, ACountTheBoardWritesIntoTheReplacedIndexIsApplied) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string boards;  // what the board writes into the old file
        std::string index;   // INDEX.MSB at the end
        std::chrono::milliseconds settled;
    };
    const Case cases[] = {
        {"the board counts base B", {}, index_of(0, 7), index_of(1, 7), std::chrono::seconds(2)},
        {"the board counts base A past the run",
         {},
         index_of(3, 0),
         index_of(3, 0),
         std::chrono::seconds(2)},
        {"the settle time given",
         {"--settle", "0.5"},
         index_of(0, 7),
         index_of(1, 7),
         std::chrono::milliseconds(500)},
        {"no settle time",
         {"--settle", "0"},
         index_of(0, 7),
         index_of(1, 0),
         std::chrono::milliseconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        write_board(board, Settings{}, report_users(), index_of(0, 0));
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(
            posix,
            BehindMoment{when("rename", "INDEX.MSB"), [&] { board.write(kIndex, c.boards); }});
        InProcessRun run;
        run_in_process(run, board, fs, c.args);

        ASSERT_TRUE(fs.happened());
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(is_bulletin(board, kFirst));
        EXPECT_EQ(board.read(kIndex), c.index);
        EXPECT_GE(run.clock.paused(), c.settled);
        no_temporaries_left(board);
    }
}

// A settle time that is no number of seconds from 0 to 600 refuses the run
// before anything is read.
TEST(BoardWritesMeanwhile, ASettleTimeThatIsNoNumberOfSecondsIsRefused) {
    for (const char* given : {"soon", "601", "-1", ""}) {
        SCOPED_TRACE(given);
        BoardDir board;
        write_board(board, Settings{}, report_users(), index_of(4, 0));
        const auto before = board.snapshot();
        InProcessRun run;
        run_in_process(run, board, {"--settle=" + std::string(given)});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(
            run.said("--settle takes the seconds to watch a replaced INDEX.MSB, from 0 "
                     "to 600, not \"" +
                     std::string(given) + "\""));
        EXPECT_EQ(board.snapshot(), before);
    }
}

// INDEX.MSB is advanced before the message is in place, as the board does:
// when the bulletin takes its name, the index counts it already.
TEST(BoardWritesMeanwhile, TheIndexCountsTheBulletinBeforeItIsInPlace) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_of(4, 0));
    std::string index_then;
    bool message_then = true;
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, BehindMoment{when("link", "MSG00005"), [&] {
                                index_then = board.read(kIndex);
                                message_then = board.exists("BBS/MSGS/A/MSG00005");
                            }});
    InProcessRun run;
    run_in_process(run, board, fs);

    ASSERT_TRUE(fs.happened());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(index_then, index_of(5, 0));
    EXPECT_FALSE(message_then);
    EXPECT_TRUE(is_bulletin(board, "BBS/MSGS/A/MSG00005"));
}

// The board is rewriting INDEX.MSB in place when the run starts: it has
// truncated it and writes the counts a moment later. The run waits for
// them instead of taking the empty file for 26 zeros.
TEST(BoardWritesMeanwhile, AnIndexBeingRewrittenIsWaitedFor) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), "");  // truncated by the board
    int stats = 0;
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, BehindMoment{[&](const std::string& operation, const std::string& path) {
                                return operation == "stat" &&
                                       path.find("INDEX.MSB") != std::string::npos && ++stats == 6;
                            },
                            [&] { board.write(kIndex, index_of(7, 3)); }});
    InProcessRun run;
    run_in_process(run, board, fs);

    ASSERT_TRUE(fs.happened());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read(kIndex), index_of(8, 3));
    EXPECT_TRUE(is_bulletin(board, "BBS/MSGS/A/MSG00008"));
    EXPECT_FALSE(board.exists(kFirst));
}

// A board that never stops rewriting INDEX.MSB (every look finds other
// counts): the run gives up after its patience, posts nothing and leaves
// the index to the board (status 1).
TEST(BoardWritesMeanwhile, AnIndexThatKeepsChangingIsLeftAndNothingPosted) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_of(0, 0));
    int rewrites = 0;
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, BehindMoment{when("stat", "INDEX.MSB"),
                            [&] { board.write(kIndex, index_of(0, ++rewrites)); }, 1000000});
    InProcessRun run;
    run_in_process(run, board, fs);

    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(said(run, {"Not posted: INDEX.MSB kept changing"}));
    EXPECT_EQ(board.read(kIndex), index_of(0, rewrites));
    EXPECT_FALSE(board.exists(kFirst));
    EXPECT_GE(run.clock.paused(), laurelboard::kIndexPatience);
    no_temporaries_left(board);
}

// A board that posts the bulletin's number just before it takes its name,
// at every try: its messages all stay, the run gives up after its tries and
// says which number INDEX.MSB counts without a bulletin (status 1).
TEST(BoardWritesMeanwhile, ABoardThatTakesEveryNumberFirstKeepsThemAll) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_of(0, 0));
    const std::string base = board.at(kMessages) + "/";
    std::string taking;
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, BehindMoment{[&](const std::string& operation, const std::string& path) {
                                if (operation != "link" || !path.starts_with(base)) return false;
                                taking = path;
                                return true;
                            },
                            [&] {
                                std::FILE* f = std::fopen(taking.c_str(), "wb");
                                ASSERT_NE(f, nullptr);
                                std::fputs(kBoardsMessage.c_str(), f);
                                std::fclose(f);
                            },
                            1000});
    InProcessRun run;
    run_in_process(run, board, fs);

    EXPECT_EQ(run.status, 1);
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_EQ(board.read(std::string("BBS/MSGS/A/MSG0000") + n), kBoardsMessage) << n;
    }
    EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00004"));
    EXPECT_EQ(board.read(kIndex), index_of(3, 0));
    EXPECT_TRUE(said(run, {"Not posted: the board took message number 3 at each of 3 tries"}));
    EXPECT_TRUE(said(run, {"INDEX.MSB counts message 3 of base A, which was not posted"}));
    no_temporaries_left(board);
}

}  // namespace
}  // namespace laurelboard_test
