/*
 * Builds the boards that the hostile tests start from, runs a built program on one, and searches
 * the run's lines. The text functions make file contents, which the write functions put in place.
 * A test can then overwrite or remove a file before the run.
 */
#include "tests/hostile/hostile_board.h"

namespace hostile_test {

bool shows(const ProcessRun& run, const std::string& text) {
    return testing_support::any_line_holds(run.lines, text);
}

bool says(const ProcessRun& run, const std::string& text) {
    return testing_support::any_line_holds(run.error_lines, text);
}

ProcessRun run_on_board(const std::string& program, const testing_support::BoardDir& board,
                        const std::vector<std::string>& args) {
    return testing_support::run_program(program, board, args, {{"COMSPEC", "/bin/true"}});
}

std::string settings(const std::string& counter) {
    std::vector<std::string> lines =
        testing_support::laurelboard_files::Settings{.board_dir = "C:\\BBS",
                                                     .message_dir = "C:\\BBS\\MSGS\\A",
                                                     .text_file = "C:\\BBS\\TOP10.TXT",
                                                     .sender_region = "XX"}
            .lines();
    // Replaces the whole line, label included, so a caller can pass "Day counter=" or an empty
    // line.
    lines[4] = counter;
    return testing_support::crlf(lines);
}

std::string users(int count) {
    using namespace testing_support::laurelboard_files;
    return user_file(users_with_figures(count, [](int i) { return long{i}; }));
}

void write_board(const testing_support::BoardDir& board) {
    board.write(kConfig, settings());
    board.write(kUsers, users(10));
    // The count must match the messages written below: with 2 here, the next post becomes MSG00003
    // and replaces neither.
    board.write(kIndex, index_with_base_a_at(2));
    board.write(kText, "the last bulletin\r\n");
    board.write("BBS/MSGS/A/MSG00001", "the first message\r\n");
    board.write("BBS/MSGS/A/MSG00002", "the second message\r\n");
}

void write_one_section(const testing_support::BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    // The entry's figure is 1 though A.ZIP holds three bytes, so an updated entry differs from the
    // old one.
    board.write("FILES/A/XFERFILE.DAT", record_of(entry("A.ZIP", "1")));
    board.write("FILES/A/A.ZIP", "abc");
}

std::string log_start(int code) {
    return "Error - " + std::to_string(code) + "  at ";
}

}  // namespace hostile_test
