#include "tests/laurelboard/board_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "laurelboard/run.h"
#include "linefile/host/host.h"

namespace laurelboard_test {

using linefile::host::Host;

std::vector<std::string> Settings::lines() const {
    return {"Board directory = " + board_dir,   "Message directory = " + message_dir,
            "Text section file = " + text_file, "Update interval = " + update_interval,
            "Day counter = " + day_counter,     "Sender name = " + sender_name,
            "Sender city = " + sender_city,     "Sender region = " + sender_region};
}

std::string config_text(const Settings& settings) {
    return testing_support::crlf(settings.lines());
}

std::string user_record(const User& user) {
    std::vector<std::string> lines{user.name};
    for (int i = 2; i <= 12; ++i) lines.push_back("data " + std::to_string(i));
    for (const std::string* figure :
         {&user.calls, &user.posts, &user.reads, &user.bytes_up, &user.bytes_down}) {
        lines.push_back(*figure);
    }
    lines.push_back("after the figures");
    return testing_support::record(lines, 512);
}

std::string user_file(const std::vector<User>& users) {
    std::string bytes;
    for (const User& user : users) bytes += user_record(user);
    return bytes;
}

std::vector<User> numbered_users(int count) {
    std::vector<User> users;
    for (int i = 1; i <= count; ++i) {
        users.push_back({"USER " + std::to_string(i), std::to_string(count + 1 - i)});
    }
    return users;
}

std::string index_text(const std::vector<int>& counts) {
    std::string bytes;
    for (const int count : counts) bytes += " " + std::to_string(count) + " \r\n";
    return bytes;
}

std::string empty_index() {
    return index_text(std::vector<int>(26, 0));
}

std::vector<User> report_users() {
    return {
        {"JANE DOE", "57", "3", "120", "123456789", "0"},
        {"JOHN SMITH", "12", "1234", "80", "1500000", "65536"},
        {"ALICE", "57", "3", "300", "1572864", "2097152"},
        {"BOB", "8", "40", "80", "0", "12945"},
        {"CAROL", "30", "3", "15", "5000", "1048576"},
        {"DAVE", "8", "0", "7", "524288", "5000"},
        {"  EVE", "1", "41", "99", "2097152", "1024"},
        {"FRANK", "0", "3", "0", "16777217", "0"},
        {"THE VERY LONG NAMED BOARD MEMBER", "99", "50", "80", "3", "10485"},
        {"GRACE", "8", "17", "60", "1048576", "123456789"},
        {"HEIDI", "2", "3", "1", "100", "300"},
        {"IVAN", "4", "9", "2", "0", "1000000"},
    };
}

void write_board(const BoardDir& board, const Settings& settings, const std::vector<User>& users,
                 const std::string& index) {
    board.write(kConfig, config_text(settings));
    board.write(kUsers, user_file(users));
    board.write(kIndex, index);
    board.make_dir(kMessages);
}

std::string crlf_text(const std::string& lines_with_lf) {
    std::string out;
    for (const char c : lines_with_lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void run_in_process(InProcessRun& result, const BoardDir& board, linefile::host::FileSystem& fs,
                    const std::vector<std::string>& args) {
    Host host = result.host_for(board, fs, args);
    result.status = laurelboard::run(host);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args) {
    linefile::host::PosixFileSystem fs;
    run_in_process(result, board, fs, args);
}

}  // namespace laurelboard_test
