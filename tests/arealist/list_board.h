// Small boards for arealist's tests: ZENTACFG.INI and catalogues of
// 256-byte records from the board builder (tests/support/board_builder.h),
// in a scratch directory that is the board's home and drive C:. Also the
// built program run on them, and the sample board copied to a scratch
// directory.
#pragma once

#include <string>
#include <vector>

#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace arealist_test {

using testing_support::BoardDir;
using testing_support::ProcessRun;

// The board's files: tests/support/board_builder.h. Sections name their
// block 4 value ("C:\FILES\A", "D:\DISC /CDROM") and block 7 title;
// ZENTACFG.INI names the CD-ROM root C:\CDCAT.
using namespace testing_support::areakeep_files;

// ZENTACFG.INI with the one section A (C:\FILES\A) titled `title`, and its
// catalogue of `entries`.
void write_section_a(const BoardDir& board, const std::string& title,
                     const std::vector<Entry>& entries);

// The eight lines of each live entry of catalogue bytes, deleted records
// left out.
std::vector<std::vector<std::string>> live_entries(const std::string& catalogue_bytes);

// arealist built, run in the board's home (or `home` below it).
ProcessRun run_arealist(const BoardDir& board, const std::vector<std::string>& args,
                        const std::string& home = "");

// The one output of `arealist OPTION NAME` (NAME relative to the home), for
// a run that must succeed; a failed run fails the test and gives "".
std::string one_output(const BoardDir& board, const std::string& option, const std::string& name,
                       const std::string& home = "");

// The sample board of examples/ copied into `board` (its home is "BBS").
void copy_sample_board(const BoardDir& board);

}  // namespace arealist_test

namespace arealist_test {

// A tool of the distribution run on the test's files: its exit status and
// what it wrote to standard output and standard error together.
struct ToolRun {
    int status = -1;
    std::string output;
};
// Each argument is passed as it is (quoted for the shell).
ToolRun run_tool(const std::vector<std::string>& argv);

}  // namespace arealist_test
