// Posting: INDEX.MSB, the message file's name, whole messages, refused
// bases and permission bits.
#include "laurelboard/posting.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/faulty_fs.h"

namespace laurelboard {
namespace {

using laurelboard_test::BoardDir;
using laurelboard_test::index_text;
using laurelboard_test::InProcessRun;
using laurelboard_test::Settings;

// Checks the message pass of a posting run: the number a message gets, what its file holds and how
// INDEX.MSB counts it. INDEX.MSB holds one count for each base A to Z; the base's count plus one
// becomes the message number and is stored as the new count. The text section is written before
// this pass, so it must be complete even when posting is refused, with status 2, or fails, with
// status 1. This constant is the closing line that the default settings give, with which a posted
// message must end.
const std::string kClosing = "OPERATOR from Town, XX - Replies: ";

// Fills the list with zeros up to 26, one count for each base: index_with({1}) gives 1 and then 25
// zeros. The resize would also cut a longer list, so the case with 30 numbers calls index_text
// itself.
std::string index_with(std::vector<int> counts) {
    counts.resize(26, 0);
    return index_text(counts);
}

// The number is filled with zeros to five digits. 32767, the highest count a base can reach, still
// fits that width.
TEST(MessageFileName, FiveDigitsNoExtension) {
    EXPECT_EQ(message_file_name("C:\\BBS\\MSGS\\A", 1), "C:\\BBS\\MSGS\\A\\MSG00001");
    EXPECT_EQ(message_file_name("C:\\BBS\\MSGS\\A", 154), "C:\\BBS\\MSGS\\A\\MSG00154");
    EXPECT_EQ(message_file_name("C:\\BBS\\MSGS\\A", 32767), "C:\\BBS\\MSGS\\A\\MSG32767");
}

TEST(ClosingLine, NameCityAndUpperCasedRegion) {
    PosterConfig config;
    config.sender_name = "OPERATOR";
    config.sender_city = "Town";
    config.sender_region = "XX";
    // The line ends in a blank after the colon, and the comparison includes it.
    EXPECT_EQ(closing_line(config), kClosing);
}

struct IndexCase {
    const char* name;
    char base;  // letter of the message directory
    // Raw text, so a case can hold commas, empty lines or too few numbers, which the rewritten
    // file does not have.
    std::string index;
    std::string rewritten;
    const char* message;  // file name in the base's directory
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(MessageIndex, AdvancesTheBaseAndNamesTheMessage) {
    const IndexCase& c = GetParam();
    BoardDir board;
    Settings settings;
    settings.message_dir = std::string("c:\\bbs\\msgs\\") + c.base;
    const std::string dir = std::string("BBS/MSGS/") + c.base;
    laurelboard_test::write_board(board, settings, laurelboard_test::report_users(), c.index);
    // The base may be another than A, so its directory is made before the run; a missing one would
    // end the run with Error 76.
    board.make_dir(dir);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read(laurelboard_test::kIndex), c.rewritten);
    // An ASSERT, so the message is read only if it was written under the expected number.
    ASSERT_TRUE(board.exists(dir + "/" + c.message));
    const std::string message = board.read(dir + "/" + c.message);
    // Thirteen characters: CR LF, the nine of "To  : All", and CR LF.
    EXPECT_EQ(message.substr(0, 13), "\r\nTo  : All\r\n");
    // An empty line stands before the closing line, and nothing follows it, not even a CR LF.
    EXPECT_TRUE(message.ends_with("\r\n\r\n" + kClosing));
    EXPECT_TRUE(
        run.has_line(std::string(16, ' ') + "Posting Top 10 list to Message Base " + c.base));
}

INSTANTIATE_TEST_SUITE_P(
    Bases, MessageIndex,
    testing::Values(
        IndexCase{"FirstMessage", 'A', index_with({}), index_with({1}), "MSG00001"},
        // Every place is written back in number form, whatever form it had.
        IndexCase{"BaseC", 'C', index_with({}).replace(0, 5, "0\r\n4,99\r\n7\r\n"),
                  index_with({0, 4, 100, 7}), "MSG00100"},
        IndexCase{"LargeCount", 'A', index_with({12345}), index_with({12346}), "MSG12346"},
        IndexCase{"TwentyNumbers", 'Z', index_text(std::vector<int>(20, 3)),
                  index_with({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                              3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 1}),
                  "MSG00001"},
        // An empty line is a number 0 and moves the later numbers on.
        IndexCase{"EmptyLineShifts", 'C', "5\r\n\r\n8\r\n9\r\n", index_with({5, 0, 9, 9}),
                  "MSG00009"},
        // Numbers after the 26th are read and not written back.
        IndexCase{"MoreThan26", 'B', index_text(std::vector<int>(30, 2)),
                  index_text(std::vector<int>{2, 3}) + index_text(std::vector<int>(24, 2)),
                  "MSG00003"}),
    testing_support::CaseName());

// Messages of the next numbers that INDEX.MSB does not count yet (a
// caller's, or the bulletin of a run that stopped) keep their numbers: the
// bulletin takes the first free one after them, and INDEX.MSB counts up to it.
TEST(Message, MessagesOfTheNextNumbersStayAndTheBulletinTakesTheFirstFree) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{}, laurelboard_test::report_users(),
                                  index_with({0, 4}));
    const std::string callers(20000, 'x');
    board.write("BBS/MSGS/A/MSG00001", callers);
    board.set_mode("BBS/MSGS/A/MSG00001", 0604);
    board.write("BBS/MSGS/A/MSG00002", "left by a run that stopped");
    board.set_mode("BBS/MSGS/A/MSG00002", 0640);
    board.write("BBS/MSGS/A/MSG00004", "a later one");
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), callers);
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00002"), "left by a run that stopped");
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00004"), "a later one");
    EXPECT_TRUE(board.read("BBS/MSGS/A/MSG00003").ends_with(kClosing));
    EXPECT_EQ(board.mode("BBS/MSGS/A/MSG00003"), 0640u);  // the newest below it
    EXPECT_EQ(board.read(laurelboard_test::kIndex), index_with({3, 4}));
}

// An INDEX.MSB that holds no counts at all (being rewritten by the board, or
// emptied by hand) is waited for through the board's 2 seconds, then
// refused: nothing is posted over it, and the sysop is told how to make one.
TEST(Message, AnIndexThatStaysEmptyIsRefused) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{}, laurelboard_test::report_users(), "");
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(board.read(laurelboard_test::kIndex), "");
    EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00001"));
    EXPECT_TRUE(run.said("Not posted: INDEX.MSB holds no message counts"));
    bool told_how = false;
    for (const std::string& line : run.diagnostics.lines) {
        told_how = told_how || line.find(
                                   "to start one, write the last message number of each "
                                   "base A to Z") != std::string::npos;
    }
    EXPECT_TRUE(told_how);
    EXPECT_GE(run.clock.paused(), std::chrono::milliseconds(2000));
    EXPECT_TRUE(board.read(laurelboard_test::kTextFile).ends_with(" Mb\r\n\r\n"));
}

// A base that cannot take a new message is refused: no message file is
// written or overwritten, INDEX.MSB stays as it was, the text pass stands.
TEST(Refusal, BaseWithoutLetterOrWithoutNextNumber) {
    struct Case {
        const char* label;
        const char* message_dir;
        std::string index;
        std::string shown;
    };
    // The 7 selects no count at all, 32767 has no successor in 16 bits, and -1 would step to
    // message number 0.
    const Case cases[] = {
        {"no base letter", "c:\\bbs\\msgs\\7", index_with({}),
         "Not posted: message directory ends in no base letter A to Z"},
        {"full base", "c:\\bbs\\msgs\\a", index_with({32767}),
         "Not posted: INDEX.MSB holds 32767 for base A, no next number"},
        {"negative count", "c:\\bbs\\msgs\\b", index_with({4, -1}),
         "Not posted: INDEX.MSB holds -1 for base B, no next number"},
    };
    for (const Case& c : cases) {
        BoardDir board;
        Settings settings;
        settings.message_dir = c.message_dir;
        laurelboard_test::write_board(board, settings, laurelboard_test::report_users(), c.index);
        // Both directories exist and hold a message, so a refusal cannot come from a missing path,
        // and an overwritten file would show in its text.
        for (const char* dir : {"BBS/MSGS/7", "BBS/MSGS/B"}) {
            board.make_dir(dir);
            board.write(std::string(dir) + "/MSG00001", "message one");
        }
        InProcessRun run;
        laurelboard_test::run_in_process(run, board);

        EXPECT_EQ(run.status, 2) << c.label;
        const auto& said = run.diagnostics.lines;
        // Other diagnostics may come with it, so the notice is searched for among the lines;
        // "test: " is the program name of an in-process run.
        EXPECT_NE(std::find(said.begin(), said.end(), "test: " + c.shown), said.end()) << c.label;
        EXPECT_EQ(board.read(laurelboard_test::kIndex), c.index) << c.label;
        for (const char* dir : {"BBS/MSGS/7", "BBS/MSGS/B", "BBS/MSGS/A"}) {
            // MSG00000 and MSG32768 are the names that stepping -1 and 32767 would lead to.
            EXPECT_FALSE(board.exists(std::string(dir) + "/MSG00000")) << c.label;
            EXPECT_FALSE(board.exists(std::string(dir) + "/MSG32768")) << c.label;
        }
        EXPECT_EQ(board.read("BBS/MSGS/7/MSG00001"), "message one") << c.label;
        EXPECT_EQ(board.read("BBS/MSGS/B/MSG00001"), "message one") << c.label;
        EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00001")) << c.label;
        // The end of the report, a size and an empty line, shows that the text section was
        // finished.
        EXPECT_TRUE(board.read(laurelboard_test::kTextFile).ends_with(" Mb\r\n\r\n")) << c.label;
    }
}

TEST(PermissionBits, NewMessageTakesTheNewestMessagesBits) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{}, laurelboard_test::report_users(),
                                  index_with({4}));
    // The count of 4 makes the new message number 5. The bits come from number 4, found although
    // its name is in lower case; 2 is older, 9 lies above the new number, and MSGNOTES has no
    // number. Each file has different bits, so a wrong choice would show.
    const struct {
        const char* name;
        std::uint32_t mode;
    } existing[] = {{"MSG00002", 0600}, {"msg00004", 0640}, {"MSG00009", 0606}, {"MSGNOTES", 0604}};
    for (const auto& e : existing) {
        board.write(std::string("BBS/MSGS/A/") + e.name, "old");
        board.set_mode(std::string("BBS/MSGS/A/") + e.name, e.mode);
    }
    // INDEX.MSB and the text section already exist, so they must keep their own bits and not take
    // those of a message.
    board.set_mode(laurelboard_test::kIndex, 0604);
    board.write(laurelboard_test::kTextFile, "old report");
    board.set_mode(laurelboard_test::kTextFile, 0640);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.mode("BBS/MSGS/A/MSG00005"), 0640u);  // from MSG00004, the newest below
    EXPECT_EQ(board.mode(laurelboard_test::kIndex), 0604u);
    EXPECT_EQ(board.mode(laurelboard_test::kTextFile), 0640u);
}

TEST(PermissionBits, FirstMessageOfABaseGetsTheUsualDefault) {
    // The umask belongs to the whole process, so it is set for this run and put back before the
    // checks. With 022, a new file's 0666 becomes 0644.
    const mode_t mask = umask(022);
    BoardDir board;
    laurelboard_test::write_board(board, Settings{});
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    umask(mask);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.mode("BBS/MSGS/A/MSG00001"), 0644u);
}

TEST(PostingFailures, EndTheRunWithWhatWasWrittenBeforeInPlace) {
    struct Case {
        const char* label;
        std::string index;  // empty: no INDEX.MSB
        bool message_dir;
        const char* error;
        std::string index_after;
    };
    const Case cases[] = {
        {"missing index", "", true, "Error 53", ""},
        {"count beyond 16 bits", index_with({40000}), true, "Error 6", index_with({40000})},
        // INDEX.MSB is advanced before the message is made, as the board
        // does: the number is used up, and the run says so.
        {"missing message directory", index_with({}), false, "Error 76", index_with({1})},
    };
    for (const Case& c : cases) {
        BoardDir board;
        laurelboard_test::write_board(board, Settings{}, laurelboard_test::report_users(), c.index);
        if (c.index.empty()) std::remove(board.at(laurelboard_test::kIndex).c_str());
        if (!c.message_dir) std::remove(board.at(laurelboard_test::kMessages).c_str());
        InProcessRun run;
        laurelboard_test::run_in_process(run, board);

        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_EQ(run.lines().back(), c.error) << c.label;
        // The text section was complete before the message pass began.
        EXPECT_TRUE(board.read(laurelboard_test::kTextFile).ends_with(" Mb\r\n\r\n")) << c.label;
        EXPECT_EQ(board.exists(laurelboard_test::kIndex), !c.index.empty()) << c.label;
        if (!c.index.empty()) {
            EXPECT_EQ(board.read(laurelboard_test::kIndex), c.index_after) << c.label;
        }
        EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00001")) << c.label;
        EXPECT_EQ(run.said("INDEX.MSB counts message 1 of base A, which was not posted: the "
                           "number is used up"),
                  c.index_after == index_with({1}))
            << c.label;
    }
}

}  // namespace
}  // namespace laurelboard

namespace laurelboard {
namespace {

// A host (a network share, say) that can neither link nor rename without
// replacing: the bulletin is written into a file created under its number
// only while the number is free, and a caller's message that takes the
// number first stays.
TEST(Message, WithoutLinksOrSafeRenamesTheBulletinIsCreatedOnlyUnderAFreeNumber) {
    for (const bool caller_first : {false, true}) {
        SCOPED_TRACE(caller_first ? "a caller's message takes the number first" : "alone");
        BoardDir board;
        laurelboard_test::write_board(board, Settings{});
        const std::string base = board.at("BBS/MSGS/A");
        bool wrote = false;
        zenta::host::PosixFileSystem posix;
        testing_support::FaultyFileSystem fs(posix, [&](const testing_support::FsOperation& op) {
            using testing_support::FsOp;
            const bool into_base = zenta::host::parent_of(op.to) == base;
            if ((op.kind == FsOp::Link || op.kind == FsOp::Rename) && into_base) {
                return testing_support::FsDecision::fail(zenta::ErrorCode::PathFileAccess);
            }
            if (caller_first && !wrote && op.kind == FsOp::Open && op.path == base + "/MSG00001") {
                board.write("BBS/MSGS/A/MSG00001", "a caller's message");
                wrote = true;
            }
            return testing_support::FsDecision::proceed();
        });
        InProcessRun run;
        laurelboard_test::run_in_process(run, board, fs);

        EXPECT_EQ(run.status, 0);
        const char* bulletin = caller_first ? "BBS/MSGS/A/MSG00002" : "BBS/MSGS/A/MSG00001";
        EXPECT_TRUE(board.read(bulletin).ends_with(kClosing));
        if (caller_first) {
            EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), "a caller's message");
        }
        EXPECT_EQ(board.read(laurelboard_test::kIndex), index_with({caller_first ? 2 : 1}));
        for (const auto& [name, bytes] : board.snapshot()) {
            EXPECT_EQ(name.find("/."), std::string::npos) << "left: " << name;
        }
    }
}

}  // namespace
}  // namespace laurelboard
