// Dry runs in-process beside the real runs they stand for: the board left
// byte for byte as it was, the real run's screens, the real run's exit
// status, and the closing summary (standard error) of what the real run wrote
// where, which the real run tells in the past tense.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/run_lock.h"
#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

struct Board {
    Settings settings;
    std::vector<User> users = report_users();
    std::optional<std::string> index = index_with_base_a_at(12);  // none: INDEX.MSB missing
    bool config = true;                                           // false: LAURLCFG.DAT missing
    bool text_file_is_a_directory = false;
};

// The board, with the base's last message and a file of the next number
// (left by a run that stopped), which a posting run passes over: its
// bulletin takes the first free number after it.
void write_test_board(const BoardDir& dir, const Board& board) {
    write_board(dir, board.settings, board.users, board.index.value_or(""));
    dir.write("BBS/MSGS/A/MSG00012", "the last message\r\n");
    dir.write("BBS/MSGS/A/MSG00013", "left by a run that stopped\r\n");
    if (!board.index) std::remove(dir.at(kIndex).c_str());
    if (!board.config) std::remove(dir.at(kConfig).c_str());
    if (board.text_file_is_a_directory) dir.make_dir(kTextFile);
}

// "{text}" and "{message}" in a line become the sizes of the files the real
// run wrote, so the summary is held to what the real run did.
std::string with_sizes(std::string line, const BoardDir& real) {
    const auto put = [&](const std::string& key, const char* file) {
        const std::size_t at = line.find(key);
        if (at != std::string::npos) {
            line.replace(at, key.size(), std::to_string(real.read(file).size()));
        }
    };
    put("{text}", kTextFile);
    put("{message}", "BBS/MSGS/A/MSG00014");
    return line;
}

TEST(DryRun, ShowsTheRealRunThenWhatItWouldHaveWritten) {
    Board posting_due;
    Board not_due;
    not_due.settings.day_counter = "2";
    Board text_only;
    text_only.settings.message_dir = "NO";
    Board posting_only_due;
    posting_only_due.settings.text_file = "NO";
    Board posting_only_not_due;
    posting_only_not_due.settings.text_file = "NO";
    posting_only_not_due.settings.day_counter = "2";
    // The counter as stored equals the interval: the run is due, but with the
    // text section off it ends on its counter, which steps past the interval.
    Board counter_at_interval;
    counter_at_interval.settings.text_file = "NO";
    counter_at_interval.settings.day_counter = "7";
    Board outputs_off;
    outputs_off.settings.message_dir = "NO";
    outputs_off.settings.text_file = "NO";
    Board too_few;
    too_few.users = numbered_users(9);
    Board no_index;
    no_index.index = std::nullopt;
    Board no_base_letter;
    no_base_letter.settings.message_dir = "c:\\bbs\\msgs\\";
    Board base_full;
    base_full.index = index_with_base_a_at(32767);
    Board no_config;
    no_config.config = false;
    // Where the real run cannot put a file, the dry run finds it by looking.
    Board no_text_dir;
    no_text_dir.settings.text_file = "c:\\nodir\\top10.txt";
    Board no_message_dir;
    no_message_dir.settings.message_dir = "c:\\bbs\\gone\\b";
    Board text_dir_in_the_way;
    text_dir_in_the_way.text_file_is_a_directory = true;

    const std::string dry = "Dry run: nothing was changed.";
    const std::string stepped = "LAURLCFG.DAT: day counter 6 -> 0 (posting run)";
    const std::string text = "Text section: would write C:\\BBS\\TOP10.TXT ({text} bytes)";
    const std::vector<std::string> posted = {
        "Message base A: INDEX.MSB count 12 -> 14",
        "  would write C:\\BBS\\MSGS\\A\\MSG00014 ({message} bytes)"};

    struct Case {
        const char* label;
        Board board;
        int status;
        // The dry run's summary on standard error, under its header.
        std::vector<std::string> tail;
        std::string notice = "";  // the line before the summary, if any
        // The failure that ended the run, first of all, "{board}" for the
        // board's directory.
        std::string failure = "";
        // A line the real run adds after the failure: what it changed that
        // the dry run does not (INDEX.MSB advanced before the message).
        std::string real_only = "";
    };
    const Case cases[] = {
        {"posting due", posting_due, 0, {dry, stepped, text, posted[0], posted[1]}},
        {"not due",
         not_due,
         0,
         {dry, "LAURLCFG.DAT: day counter 2 -> 3", text,
          "Message base A: not posted: not due (update in 4 Days)"}},
        {"text only",
         text_only,
         0,
         {dry, "LAURLCFG.DAT: day counter 6 -> 0", text, "Message base: off"}},
        {"posting only, due",
         posting_only_due,
         0,
         {dry, stepped, "Text section: off", posted[0], posted[1]}},
        {"posting only, not due",
         posting_only_not_due,
         0,
         {dry, "LAURLCFG.DAT: day counter 2 -> 3", "Text section: off",
          "Message base A: not posted: not due (update in 4 Days)"}},
        {"counter at the interval",
         counter_at_interval,
         0,
         {dry, "LAURLCFG.DAT: day counter 7 -> 8", "Text section: off",
          "Message base A: not posted: not due"}},
        {"both outputs off",
         outputs_off,
         0,
         {dry, "LAURLCFG.DAT: left as it is (both outputs off)", "Text section: off",
          "Message base: off"}},
        {"fewer than 10 users",
         too_few,
         2,
         {dry, stepped, "Text section: not written: fewer than 10 users",
          "Message base A: not posted: fewer than 10 users"}},
        {"missing INDEX.MSB",
         no_index,
         1,
         {dry, stepped, text, "Message base A: not posted: Error 53"},
         "",
         "posting the message: C:\\BBS\\INDEX.MSB ({board}/BBS/INDEX.MSB): file not found (53)"},
        {"no base letter",
         no_base_letter,
         2,
         {dry, stepped, text,
          "Message base: not posted: message directory ends in no base letter A to Z"},
         "Not posted: message directory ends in no base letter A to Z"},
        {"base full",
         base_full,
         2,
         {dry, stepped, text,
          "Message base A: not posted: INDEX.MSB holds 32767 for base A, no next number"},
         "Not posted: INDEX.MSB holds 32767 for base A, no next number"},
        {"missing LAURLCFG.DAT",
         no_config,
         1,
         {dry, "LAURLCFG.DAT: not rewritten: Error 53"},
         "",
         "reading the settings: LAURLCFG.DAT ({board}/LAURLCFG.DAT): file not found (53); run it "
         "from the board's home, the directory that holds "
         "LAURLCFG.DAT"},
        {"text file's directory missing",
         no_text_dir,
         1,
         {dry, stepped, "Text section: not written: Error 76",
          "Message base A: not posted: Error 76"},
         "",
         "writing the text section: C:\\NODIR\\TOP10.TXT ({board}/NODIR/TOP10.TXT): path not "
         "found (76)"},
        {"message directory missing",
         no_message_dir,
         1,
         {dry, stepped, text, "Message base B: not posted: Error 76"},
         "",
         "posting the message: C:\\BBS\\GONE\\B\\MSG00001 ({board}/BBS/GONE/B/MSG00001): "
         "path not found (76)",
         "INDEX.MSB counts message 1 of base B, which was not posted: the number is used up"},
        {"a directory where the text file goes",
         text_dir_in_the_way,
         1,
         {dry, stepped, "Text section: not written: Error 75",
          "Message base A: not posted: Error 75"},
         "",
         "writing the text section: C:\\BBS\\TOP10.TXT ({board}/BBS/TOP10.TXT): path or file "
         "access error (75)"},
    };
    for (const Case& c : cases) {
        BoardDir real_board;
        write_test_board(real_board, c.board);
        InProcessRun real;
        run_in_process(real, real_board);

        BoardDir board;
        write_test_board(board, c.board);
        board.write("ZENTA.LCK", "");  // the lock an earlier real run made
        const auto before = board.snapshot();
        InProcessRun run;
        run_in_process(run, board, {"--dry-run"});

        EXPECT_EQ(real.status, c.status) << c.label;
        EXPECT_EQ(run.status, real.status) << c.label;
        EXPECT_EQ(board.snapshot(), before) << c.label;

        // The screen is the real run's; the summary goes to standard error.
        EXPECT_EQ(run.lines(), real.lines()) << c.label;
        EXPECT_TRUE(run.display.finished) << c.label;
        std::vector<std::string> said;
        if (!c.failure.empty()) {
            std::string line = c.failure;
            line.replace(line.find("{board}"), 7, board.path());
            said.push_back("test: " + line);
        }
        if (!c.notice.empty()) said.push_back("test: " + c.notice);
        said.push_back("test: Dry run of 01-05-1992 00:07:00");
        for (const std::string& line : c.tail)
            said.push_back("test: " + with_sizes(line, real_board));
        EXPECT_EQ(run.diagnostics.lines, said) << c.label;

        // The real run tells the same in the past tense.
        std::vector<std::string> told;
        for (std::string line : said) {
            if (line == "test: " + dry) continue;
            if (const auto at = line.find(board.path()); at != std::string::npos) {
                line.replace(at, board.path().size(), real_board.path());
            }
            if (line == "test: Dry run of 01-05-1992 00:07:00")
                line = "test: Run of 01-05-1992 00:07:00";
            for (const auto& [future, past] :
                 {std::pair<std::string, std::string>{"would write ", "wrote "},
                  {"left as it is", "left as it was"}}) {
                if (const auto at = line.find(future); at != std::string::npos) {
                    line.replace(at, future.size(), past);
                }
            }
            told.push_back(line);
            if (!c.real_only.empty() && told.size() == 1) told.push_back("test: " + c.real_only);
        }
        EXPECT_EQ(real.diagnostics.lines, told) << c.label;
    }
}

// Another run holding the board keeps out a run and its dry run alike: each
// waits the 10 s for the other run, then ends with 1, nothing on the screen
// and the board as it was.
TEST(DryRun, KeptOutByAnotherRunAsTheRealRunIs) {
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::vector<std::string> said;  // standard error
    };
    const Case cases[] = {
        {"real run",
         {},
         {"test: Another run holds this board; try again later", "test: Run of 01-05-1992 00:07:00",
          "test: LAURLCFG.DAT: not rewritten: another run holds this board"}},
        {"dry run",
         {"--dry-run"},
         {"test: Another run holds this board; try again later",
          "test: Dry run of 01-05-1992 00:07:00", "test: Dry run: nothing was changed.",
          "test: LAURLCFG.DAT: not rewritten: another run holds this board"}},
    };
    for (const Case& c : cases) {
        BoardDir board;
        write_board(board, Settings{});
        const auto before = board.snapshot();
        zenta::host::PosixFileSystem posix;
        const auto held = zenta::host::RunLock::acquire(
            posix, board.path(), {}, zenta::host::sleep_wait, zenta::host::LockMode::Exclusive,
            zenta::host::LockFile::MadeWhenMissing);
        ASSERT_TRUE(held.held());
        InProcessRun run;
        run_in_process(run, board, c.args);

        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_EQ(board.snapshot(), before) << c.label;
        EXPECT_TRUE(run.lines().empty()) << c.label;
        EXPECT_EQ(run.diagnostics.lines, c.said) << c.label;
        EXPECT_GE(run.clock.paused(), std::chrono::seconds(10)) << c.label;  // it waited
    }
}

// "--dry-run" counts only as a whole argument; any other argument that is
// no host option refuses the run, a dry one too, before anything changes
// (other spellings of the option are refused before the run:
// host_options_test.cpp; in the run itself "-dry-run" is no dry run).
TEST(DryRun, AskedForByAnArgumentOfItsOwnAnywhere) {
    struct Case {
        std::vector<std::string> args;
        bool dry;
        int status = 0;
    };
    const Case cases[] = {
        {{"--dry-run"}, true},
        {{"--dry-run", "--dry-run"}, true},
        {{"/1", "--dry-run"}, false, 2},
        {{"--dry-run", "/A"}, false, 2},
        {{"/1", "--dry-run", "--dry-run"}, false, 2},
        {{}, false},
        {{"-dry-run"}, false},
        {{"/1 --dry-run"}, false, 2},
        {{" --dry-run"}, false, 2},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) label += "[" + arg + "]";
        BoardDir board;
        write_board(board, Settings{});
        const auto before = board.snapshot();
        InProcessRun run;
        run_in_process(run, board, c.args);

        const bool real = !c.dry && c.status == 0;
        EXPECT_EQ(run.status, c.status) << label;
        EXPECT_EQ(board.snapshot() == before, !real) << label;
        EXPECT_EQ(board.exists("BBS/MSGS/A/MSG00001"), real) << label;
        const auto& said = run.diagnostics.lines;
        EXPECT_EQ(std::count(said.begin(), said.end(), "test: Dry run: nothing was changed."),
                  c.dry ? 1 : 0)
            << label;
    }
}

}  // namespace
}  // namespace laurelboard_test
