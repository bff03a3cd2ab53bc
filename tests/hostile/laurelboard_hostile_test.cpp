// Hostile user files, settings and links tried on the built laurelboard:
// each has a clear outcome, and no setting, index, bulletin or message is
// lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;
namespace fs = std::filesystem;

// Everything but LAURLCFG.DAT, which every run that gets past its first
// check rewrites with the stepped counter.
std::map<std::string, std::string> all_but_settings(const BoardDir& board) {
    std::map<std::string, std::string> files;
    for (auto& [name, bytes] : board.snapshot()) {
        if (name != kConfig) files[name] = bytes;
    }
    return files;
}

// 32,768 records: one more than a 16-bit count holds. The count fails with
// code 6 before a record is read; the settings are rewritten whole (the
// counter has been stepped, as on every run that gets that far), and the
// index, the bulletin and the messages are as they were.
TEST(HostileUsers, AUserFileOf32768RecordsIsError6) {
    BoardDir board;
    write_board(board);
    fs::resize_file(board.at(kUsers), std::uintmax_t{32768} * 512);  // sparse
    const auto before = all_but_settings(board);
    const ProcessRun run = run_on_board("laurelboard", board);
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Error 6");
    EXPECT_EQ(board.read(kConfig), settings("Day counter = 0") + "\r\n");
    EXPECT_EQ(all_but_settings(board), before);
}

// Settings lines without "=": each line's first character is its head and
// the rest its value, so the run goes by the values that gives, and the
// rewritten file gives every line back as it was but the day counter's,
// whose value follows its head.
TEST(HostileSettings, LinesWithoutEqualsAreGivenBack) {
    BoardDir board;
    write_board(board);
    const std::vector<std::string> lines{
        "C:\\BBS", "C:\\BBS\\MSGS\\A", "C:\\BBS\\TOP10.TXT", "7", "6", "OPERATOR", "Town", "XX"};
    board.write(kConfig, testing_support::crlf(lines));
    const auto before = all_but_settings(board);
    const ProcessRun run = run_on_board("laurelboard", board);
    // The board directory is ":\BBS", which is nowhere: the run says so.
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Error 76");
    std::vector<std::string> after = lines;
    after[4] = "61";  // head "6", then the stepped counter 1
    after.push_back("");
    EXPECT_EQ(board.read(kConfig), testing_support::crlf(after));
    EXPECT_EQ(all_but_settings(board), before);
}

// A day counter line that ends at its "=", or is empty: the stepped count
// is written with a blank after the head, so the next run reads it back
// and keeps counting instead of taking the count for part of the label.
TEST(HostileSettings, ACounterLineWithNothingAfterItsEqualsKeepsCounting) {
    for (const std::string counter : {"Day counter=", ""}) {
        SCOPED_TRACE("\"" + counter + "\"");
        BoardDir board;
        write_board(board);
        board.write(kConfig, settings(counter));
        for (const char* expected : {" 1", " 2", " 3"}) {
            const ProcessRun run = run_on_board("laurelboard", board);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(board.read(kConfig), settings(counter + expected) + "\r\n");
        }
    }
}

// An INDEX.MSB of garbage. Read as numbers it would give counts whose next
// message may be one the base holds, which the post would replace. The run refuses to
// post, says why, and leaves the index and every message as they were; the
// text section is written as on any run.
TEST(HostileIndex, AnIndexOfGarbageIsLeftAloneAndNothingIsPosted) {
    std::string garbage;
    for (unsigned i = 0, x = 12345; i < 600; ++i) {
        x = x * 1103515245 + 12345;
        garbage += static_cast<char>(x >> 16);
    }
    struct Case {
        const char* label;
        std::string index;
        std::string refusal;
    };
    const Case cases[] = {
        {"random bytes", garbage, "INDEX.MSB holds something other than message counts"},
        {"text", "MSGS: 2\r\nlast: 1993\r\n",
         "INDEX.MSB holds something other than message counts"},
        {"a line of control bytes", index_with_base_a_at(0) + "\x01\x02\r\n",
         "INDEX.MSB holds something other than message counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoardDir board;
        write_board(board);
        board.write(kIndex, c.index);
        const ProcessRun run = run_on_board("laurelboard", board);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(says(run, "Not posted: " + c.refusal));
        EXPECT_EQ(board.read(kIndex), c.index);
        EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), "the first message\r\n");
        EXPECT_EQ(board.read("BBS/MSGS/A/MSG00002"), "the second message\r\n");
        EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00003"));
        EXPECT_TRUE(board.read(kText).find("Top 10") != std::string::npos);
    }
}

// Links where the settings or the bulletin should be: the file a link
// names is never written; the board gets the new file in its own place and
// the old one stays where the link pointed.
TEST(HostileLinks, LinkedSettingsAndBulletinKeepTheirTargets) {
    BoardDir board;
    write_board(board);
    board.write("ELSEWHERE/LAURLCFG.DAT", settings());
    board.write("ELSEWHERE/TOP10.TXT", "the linked bulletin\r\n");
    fs::remove(board.at(kConfig));
    fs::remove(board.at(kText));
    ASSERT_EQ(::symlink("ELSEWHERE/LAURLCFG.DAT", board.at(kConfig).c_str()), 0);
    ASSERT_EQ(::symlink("../ELSEWHERE/TOP10.TXT", board.at(kText).c_str()), 0);
    const ProcessRun run = run_on_board("laurelboard", board);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read("ELSEWHERE/LAURLCFG.DAT"), settings());
    EXPECT_EQ(board.read("ELSEWHERE/TOP10.TXT"), "the linked bulletin\r\n");
    EXPECT_FALSE(fs::is_symlink(board.at(kConfig)));
    EXPECT_EQ(board.read(kConfig), settings("Day counter = 0") + "\r\n");
    EXPECT_FALSE(fs::is_symlink(board.at(kText)));
    EXPECT_TRUE(board.read(kText).find("Top 10") != std::string::npos);
    EXPECT_EQ(board.read(kIndex), index_with_base_a_at(3));
    EXPECT_TRUE(board.exists("BBS/MSGS/A/MSG00003"));
}

}  // namespace
}  // namespace hostile_test
