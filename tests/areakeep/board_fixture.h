// Boards for areakeep tests (ZENTACFG.INI and catalogues with exact record
// bytes from the board builder, listed files), and two ways to run areakeep
// on them.
//
// * `run_in_process`: `areakeep::run` over the real file system of the
//   board (or a wrapper of it), a recording display, a fixed clock
//   (14:05:09 on 01-15-1993) and a recording process runner, with COMSPEC
//   set so the command processor shows up as a runner call.
// * `run_program`: the built program as a real process, the board as drive
//   C: and its current directory, standard output (the transcript) in a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "areakeep/board_lock.h"
#include "os/clock.h"
#include "os/commands.h"
#include "os/file_system.h"
#include "screen/screen.h"
#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/in_process_run.h"
#include "tests/support/program_run.h"

namespace areakeep_test {

using testing_support::BoardDir;

// The board's files: tests/support/board_builder.h.
using namespace testing_support::areakeep_files;

// The screen as the console left it.
using testing_support::glyphs;
using testing_support::row_bytes;
using testing_support::text_at;

inline constexpr const char* kComspec = "/opt/dos/command.com";

struct InProcessRun : testing_support::InProcessRun {
    InProcessRun() : testing_support::InProcessRun(kRunTime) {}
};

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, int runner_fails_with = 0);
// `patience` stands in for the 10 s wait for another run's lock.
void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, zenta::host::FileSystem& fs,
                    const areakeep::LockPatience& patience = {});

using testing_support::ProcessRun;

inline ProcessRun run_program(const BoardDir& board, const std::vector<std::string>& args,
                              const std::map<std::string, std::string>& extra_env = {}) {
    return testing_support::run_program("areakeep", board, args, extra_env);
}

// The built program started as for `run_program`, left running until
// `finish` waits for it (the destructor too, should a test end early).
class StartedProgram : public testing_support::StartedProgram {
public:
    StartedProgram(const BoardDir& board, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& extra_env = {})
        : testing_support::StartedProgram("areakeep", board, args, extra_env) {}
};

// The board counts a download of A.ZIP in the catalogue at `host_path`:
// its record (the second) rewritten in place.
void count_download_in_a(const std::string& host_path);

// The all-done screen's 14 rows as the transcript (and the terminal) shows
// them at the end of the run.
std::vector<std::string> all_done_lines();

}  // namespace areakeep_test
