// The built laurelboard as a real process: exit status, transcript, and the
// same files as an in-process run apart from the clock's stamps.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

// The users of the report tests, one of them with board bytes that a
// terminal would take as control characters.
std::vector<User> users_with_escape() {
    std::vector<User> users = report_users();
    users[3].name = "B\x1b[2J\x84";
    return users;
}

// The pieces of a text between its CR LFs (the last one too), the one at
// `skip` (0-based) left out.
std::vector<std::string> lines_without(const std::string& text, std::size_t skip) {
    std::vector<std::string> lines = testing_support::crlf_lines(text + "\r\n");
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(skip));
    return lines;
}

TEST(Program, PostingRunMatchesTheInProcessRunButForTheStamps) {
    BoardDir board;
    write_board(board, Settings{}, users_with_escape());
    const ProcessRun run = run_program(board);
    BoardDir same;
    write_board(same, Settings{}, users_with_escape());
    InProcessRun fixed;
    run_in_process(fixed, same);

    ASSERT_EQ(run.status, 0) << run.transcript;
    const std::string text = board.read(kTextFile);
    const std::string message = board.read("BBS/MSGS/A/MSG00001");
    EXPECT_TRUE(std::regex_search(
        text, std::regex("\r\n {23}Top 10 List For [0-3][0-9] [A-Z][a-z][a-z] [0-9][0-9]\r\n")));
    EXPECT_TRUE(
        std::regex_search(message, std::regex("\r\nDate: [0-3][0-9] [A-Z][a-z][a-z] [0-9][0-9] @ "
                                              "(1[0-2]|[1-9]):[0-5][0-9] [ap]m\r\n")));
    EXPECT_EQ(lines_without(text, 3), lines_without(same.read(kTextFile), 3));
    EXPECT_EQ(lines_without(message, 4), lines_without(same.read("BBS/MSGS/A/MSG00001"), 4));
    EXPECT_EQ(board.read(kIndex), same.read(kIndex));
    EXPECT_EQ(board.read(kConfig), same.read(kConfig));

    // The transcript is the screen's rows as they left it, glyphs in UTF-8.
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), std::string(18, ' ') + "Laurelboard v2.0");
    EXPECT_EQ(run.transcript.find('\x1b'), std::string::npos);
    EXPECT_NE(run.transcript.find("B\u2190[2J\u00e4"), std::string::npos);
    EXPECT_EQ(run.lines.size(), fixed.lines().size());
}

// The summary goes to standard error as plain lines, under the run's date
// and time; the transcript is the real run's screen alone.
TEST(Program, DryRunSummaryGoesToStandardError) {
    BoardDir board;
    write_board(board, Settings{});
    board.write("ZENTA.LCK", "");  // the lock an earlier real run made
    const auto before = board.snapshot();
    const ProcessRun run = run_program(board, {"--dry-run"});
    BoardDir same;
    write_board(same, Settings{});
    InProcessRun real;
    run_in_process(real, same);

    EXPECT_EQ(run.status, 0) << run.transcript;
    EXPECT_EQ(board.snapshot(), before);
    EXPECT_EQ(run.lines.size(), real.lines().size()) << run.transcript;
    ASSERT_EQ(run.error_lines.size(), 6u) << run.errors;
    EXPECT_TRUE(std::regex_match(
        run.error_lines[0],
        std::regex(
            R"(laurelboard: Dry run of [0-1][0-9]-[0-3][0-9]-[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9])")))
        << run.error_lines[0];
    // The date stamp has one width, so the text section has the in-process
    // run's size; the time stamp's width varies with the hour.
    const std::vector<std::string> fixed = {
        "laurelboard: Dry run: nothing was changed.",
        "laurelboard: LAURLCFG.DAT: day counter 6 -> 0 (posting run)",
        "laurelboard: Text section: would write C:\\BBS\\TOP10.TXT (" +
            std::to_string(same.read(kTextFile).size()) + " bytes)",
        "laurelboard: Message base A: INDEX.MSB count 0 -> 1"};
    EXPECT_EQ(std::vector<std::string>(run.error_lines.begin() + 1, run.error_lines.end() - 1),
              fixed);
    EXPECT_TRUE(std::regex_match(
        run.error_lines.back(),
        std::regex(R"(laurelboard:   would write C:\\BBS\\MSGS\\A\\MSG00001 \([0-9]+ bytes\))")))
        << run.error_lines.back();
}

TEST(Program, ExitStatusTellsHowTheRunEnded) {
    struct Case {
        const char* label;
        Settings settings;
        int users;
        bool config;
        int status;
        std::vector<std::string> transcript;
    };
    Settings off;
    off.message_dir = "NO";
    off.text_file = "NO";
    Settings not_due;
    not_due.text_file = "NO";
    not_due.day_counter = "2";
    Settings no_base;
    no_base.message_dir = "c:\\bbs\\msgs\\";
    const std::string too_few =
        std::string(14, ' ') + "This program will not run with fewer than 10 users.";
    const Case cases[] = {
        {"outputs off", off, 12, true, 0, {}},
        {"posting not due", not_due, 12, true, 0, {}},
        {"missing settings", Settings{}, 12, false, 1, {"Error 53"}},
        {"fewer than 10 users", Settings{}, 9, true, 2, {"", "", "", "", too_few}},
    };
    for (const Case& c : cases) {
        BoardDir board;
        write_board(board, c.settings, numbered_users(c.users));
        if (!c.config) std::remove(board.at(kConfig).c_str());
        const ProcessRun run = run_program(board, {});
        EXPECT_EQ(run.status, c.status) << c.label;
        EXPECT_EQ(run.lines, c.transcript) << c.label;
    }

    BoardDir board;
    write_board(board, no_base);
    const ProcessRun refused = run_program(board);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find("Not posted: message directory ends in no base letter"),
              std::string::npos);
}

}  // namespace
}  // namespace laurelboard_test
