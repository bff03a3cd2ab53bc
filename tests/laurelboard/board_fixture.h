// Boards for laurelboard tests and two ways to run the program on them.
//
// A board, its files from the board builder (tests/support/board_builder.h):
// LAURLCFG.DAT in the board's top directory (the run's current directory,
// drive C:), and under BBS/ the user file of 512-byte records, INDEX.MSB,
// the message base directory MSGS/A and the text section file TOP10.TXT.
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

#include "os/clock.h"
#include "os/commands.h"
#include "os/file_system.h"
#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/in_process_run.h"
#include "tests/support/program_run.h"

namespace laurelboard_test {

using testing_support::BoardDir;

// The board's files: tests/support/board_builder.h.
using namespace testing_support::laurelboard_files;

// Text lines joined with CR LF after each.
std::string crlf_text(const std::string& lines_with_lf);

struct InProcessRun : testing_support::InProcessRun {
    InProcessRun() : testing_support::InProcessRun(kRunTime) {}
};

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args = {});
void run_in_process(InProcessRun& result, const BoardDir& board, zenta::host::FileSystem& fs,
                    const std::vector<std::string>& args = {});

using testing_support::ProcessRun;

inline ProcessRun run_program(const BoardDir& board, const std::vector<std::string>& args = {}) {
    return testing_support::run_program("laurelboard", board, args);
}

// A row of the screen as text (80 characters, code page 437 bytes).
using testing_support::row_bytes;

}  // namespace laurelboard_test
