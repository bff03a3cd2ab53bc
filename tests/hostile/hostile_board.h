// Boards for the hostile-input tests, and the built programs run on them
// as real processes (tests/support/program_run.h), with COMSPEC set to
// `true` so areakeep's closing command does nothing.
#pragma once

#include <string>
#include <vector>

#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace hostile_test {

using testing_support::ProcessRun;

ProcessRun run_on_board(const std::string& program, const testing_support::BoardDir& board,
                        const std::vector<std::string>& args = {});
// Whether a transcript line holds `text`.
bool shows(const ProcessRun& run, const std::string& text);

// ZENTACFG.INI with sections A, B, ... at C:\FILES\A, C:\FILES\B, ...
std::string board_config(int sections);
// A 256-byte catalogue record of eight lines.
std::string catalogue_record(const std::vector<std::string>& lines);
// The usual eight lines of an entry.
std::vector<std::string> entry_lines(const std::string& name, const std::string& size);
using testing_support::rewritten;

// laurelboard's board: its settings (posting day unless `counter` says
// otherwise), users, index and outputs, host-relative.
inline constexpr const char* kConfig = "LAURLCFG.DAT";
inline constexpr const char* kUsers = "BBS/USERFILE.DAT";
inline constexpr const char* kIndex = "BBS/INDEX.MSB";
inline constexpr const char* kText = "BBS/TOP10.TXT";
std::string settings(const std::string& counter = "Day counter = 6");
// `count` users, user i with every figure i.
std::string users(int count);
// INDEX.MSB with base A at `base_a`, the others at 0.
std::string index_text(int base_a);
// A board on its posting day, with two messages in base A.
void write_board(const testing_support::BoardDir& board);

// The start of the ERROR.LOG line of a code (the time is the real clock's).
std::string log_start(int code);

}  // namespace hostile_test
