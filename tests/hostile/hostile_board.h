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

// Time and memory bounds are the normal build's: a sanitizer build's
// allocator keeps freed memory aside to catch late uses, and its checks cost
// time, so there the runs are checked for what they do, not what they cost.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBoundsApply = false;
#else
inline constexpr bool kBoundsApply = true;
#endif

using testing_support::ProcessRun;

ProcessRun run_on_board(const std::string& program, const testing_support::BoardDir& board,
                        const std::vector<std::string>& args = {});
// Whether a transcript line holds `text`.
bool shows(const ProcessRun& run, const std::string& text);
// Whether a line on standard error holds `text`.
bool says(const ProcessRun& run, const std::string& text);

// The board's files come from the board builder (tests/support/board_builder.h).
using testing_support::catalogue_record;
using testing_support::rewritten;
using testing_support::areakeep_files::config_text;
using testing_support::areakeep_files::entry;
using testing_support::areakeep_files::plain_sections;
using testing_support::areakeep_files::record_of;
using testing_support::areakeep_files::rewritten;

// laurelboard's board: its settings (posting day unless `counter` says
// otherwise), users, index and outputs, host-relative.
using testing_support::laurelboard_files::kConfig;
using testing_support::laurelboard_files::kIndex;
using testing_support::laurelboard_files::kUsers;
inline constexpr const char* kText = testing_support::laurelboard_files::kTextFile;
// The settings in capitals, with `counter` as the day counter's line.
std::string settings(const std::string& counter = "Day counter = 6");
// `count` users, user i with every figure i.
std::string users(int count);
// INDEX.MSB with base A at a count, the others at 0.
using testing_support::laurelboard_files::index_with_base_a_at;
// A board on its posting day, with two messages in base A.
void write_board(const testing_support::BoardDir& board);
// areakeep's and arealist's board: ZENTACFG.INI with one section, A, whose
// catalogue lists A.ZIP, which is there.
void write_one_section(const testing_support::BoardDir& board);

// The start of the ERROR.LOG line of a code (the time is the real clock's).
std::string log_start(int code);

}  // namespace hostile_test
