#include "tests/hostile/hostile_board.h"
namespace hostile_test {

bool shows(const ProcessRun& run, const std::string& text) {
    for (const std::string& line : run.lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

ProcessRun run_on_board(const std::string& program, const testing_support::BoardDir& board,
                        const std::vector<std::string>& args) {
    return testing_support::run_program(program, board, args, {{"COMSPEC", "/bin/true"}});
}

std::string board_config(int sections) {
    std::vector<std::string> lines{"0", "0", "13", "Home=C:\\BBS"};
    for (int i = 2; i <= 12; ++i) lines.push_back("Setting=x");
    lines.push_back("CdRom=C:\\CDCAT");
    lines.push_back(std::to_string(sections));
    for (int i = 0; i < sections; ++i)
        lines.push_back(std::string("Dir=C:\\FILES\\") + char('A' + i));
    lines.insert(lines.end(), {"0", "0", std::to_string(sections)});
    for (int i = 0; i < sections; ++i) lines.push_back(std::string("Title=Area ") + char('A' + i));
    return testing_support::crlf(lines);
}

std::string catalogue_record(const std::vector<std::string>& lines) {
    return testing_support::record(lines, 256);
}

std::vector<std::string> entry_lines(const std::string& name, const std::string& size) {
    return {name, size, "01-05-92", "SYSOP", "3", "About " + name, "", ""};
}

std::string settings(const std::string& counter) {
    return testing_support::crlf(
        {"Board directory = C:\\BBS", "Message directory = C:\\BBS\\MSGS\\A",
         "Text section file = C:\\BBS\\TOP10.TXT", "Update interval = 7", counter,
         "Sender name = OPERATOR", "Sender city = Town", "Sender region = XX"});
}

std::string users(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        std::vector<std::string> lines{"USER " + std::to_string(i)};
        for (int line = 2; line <= 12; ++line) lines.push_back("data");
        for (int figure = 0; figure < 5; ++figure) lines.push_back(std::to_string(i));
        bytes += testing_support::record(lines, 512);
    }
    return bytes;
}

std::string index_text(int base_a) {
    std::string bytes = " " + std::to_string(base_a) + " \r\n";
    for (int base = 2; base <= 26; ++base) bytes += " 0 \r\n";
    return bytes;
}

void write_board(const testing_support::BoardDir& board) {
    board.write(kConfig, settings());
    board.write(kUsers, users(10));
    board.write(kIndex, index_text(2));
    board.write(kText, "the last bulletin\r\n");
    board.write("BBS/MSGS/A/MSG00001", "the first message\r\n");
    board.write("BBS/MSGS/A/MSG00002", "the second message\r\n");
}

std::string log_start(int code) {
    return "Error - " + std::to_string(code) + "  at ";
}

}  // namespace hostile_test
