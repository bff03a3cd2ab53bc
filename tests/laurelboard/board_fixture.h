// Boards for laurelboard tests and two ways to run the program on them.
//
// A board: LAURLCFG.DAT in the board's top directory (the run's current
// directory, drive C:), and under BBS/ the user file of 512-byte records,
// INDEX.MSB, the message base directory MSGS/A and the text section file
// TOP10.TXT.
//
// * `run_in_process`: `laurelboard::run` over the real file system (or a
//   wrapper of it), a recording display and a fixed clock (00:07 on
//   5 January 1992), so stamps and screen rows are exact. Its pauses (the
//   run lock's waits) return at once and are only added up.
// * `run_program`: the built program as a real process; its standard output
//   (the transcript) goes to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "linefile/host/clock.h"
#include "linefile/host/commands.h"
#include "linefile/host/file_system.h"
#include "tests/support/board_dir.h"
#include "tests/support/in_process_run.h"
#include "tests/support/program_run.h"

namespace laurelboard_test {

using testing_support::BoardDir;

// The eight settings as values; `lines` gives the file's lines with labels.
struct Settings {
    std::string board_dir = "c:\\bbs";
    std::string message_dir = "c:\\bbs\\msgs\\a";
    std::string text_file = "c:\\bbs\\top10.txt";
    std::string update_interval = "7";
    std::string day_counter = "6";
    std::string sender_name = "OPERATOR";
    std::string sender_city = "Town";
    std::string sender_region = "xx";

    std::vector<std::string> lines() const;  // "Label = value"
};

std::string config_text(const Settings& settings);

// Host-relative places of the board's files.
inline constexpr const char* kConfig = "LAURLCFG.DAT";
inline constexpr const char* kUsers = "BBS/USERFILE.DAT";
inline constexpr const char* kIndex = "BBS/INDEX.MSB";
inline constexpr const char* kMessages = "BBS/MSGS/A";
inline constexpr const char* kTextFile = "BBS/TOP10.TXT";

struct User {
    std::string name;
    std::string calls = "0";
    std::string posts = "0";
    std::string reads = "0";
    std::string bytes_up = "0";
    std::string bytes_down = "0";
};

// A 512-byte record: the name, eleven lines of other data, the five figures.
std::string user_record(const User& user);
std::string user_file(const std::vector<User>& users);
// Users "USER 1" ... "USER n" with calls n, n - 1, ... 1.
std::vector<User> numbered_users(int count);

// " n " CR LF for each count.
std::string index_text(const std::vector<int>& counts);
// 26 bases without messages.
std::string empty_index();

// The twelve users of the report tests: ties, long names, small and large
// megabyte figures.
std::vector<User> report_users();

// Writes LAURLCFG.DAT, the user file, INDEX.MSB and the message directory.
void write_board(const BoardDir& board, const Settings& settings,
                 const std::vector<User>& users = report_users(),
                 const std::string& index = empty_index());

// Text lines joined with CR LF after each.
std::string crlf_text(const std::string& lines_with_lf);

inline constexpr linefile::host::LocalTime kRunTime{1992, 1, 5, 0, 7, 0, 0};

struct InProcessRun : testing_support::InProcessRun {
    InProcessRun() : testing_support::InProcessRun(kRunTime) {}
};

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args = {});
void run_in_process(InProcessRun& result, const BoardDir& board, linefile::host::FileSystem& fs,
                    const std::vector<std::string>& args = {});

using testing_support::ProcessRun;

inline ProcessRun run_program(const BoardDir& board, const std::vector<std::string>& args = {}) {
    return testing_support::run_program("laurelboard", board, args);
}

// A row of the screen as text (80 characters, code page 437 bytes).
using testing_support::row_bytes;

}  // namespace laurelboard_test
