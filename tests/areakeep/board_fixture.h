// Boards for areakeep tests: ZENTACFG.INI, catalogues with exact record
// bytes, listed files; and two ways to run areakeep on them.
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
#include "linefile/host/clock.h"
#include "linefile/host/commands.h"
#include "linefile/host/screen.h"
#include "linefile/host/file_system.h"
#include "tests/support/board_dir.h"
#include "tests/support/in_process_run.h"
#include "tests/support/program_run.h"

namespace areakeep_test {

using testing_support::BoardDir;

// One catalogue entry's eight lines.
struct Entry {
    std::string file_name;
    std::string file_size = "100";
    std::string upload_date = "01-05-92";
    std::string line4 = "SYSOP";
    std::string download_count = "3";
    std::string description = "A file";
    std::string line7 = "";
    std::string line8 = "";

    std::vector<std::string> lines() const;
};

// A 256-byte record: the eight lines with CR LF, then `fill` bytes.
std::string record_of(const Entry& entry, char fill = '\0');
// A record whose first line is the deleted marker.
std::string deleted_record(char fill = '\0');
std::string catalogue_of(const std::vector<Entry>& entries, char fill = '\0');

// The bytes a rewrite writes for `entries`: each record the lines over the
// bytes the buffer held before (zero bytes before the first record).
std::string rewritten(const std::vector<Entry>& entries);

struct Section {
    std::string dir;  // block 4 value
    std::string title;
};

// ZENTACFG.INI with "Key=value" lines: blocks 1, 2, 5 and 6 filler, block 3
// of 13 lines (home drive value first, CD-ROM root last), block 4 the dirs,
// block 7 the titles, and a few lines after block 7 that must not matter.
std::string config_text(const std::vector<Section>& sections, const std::string& home = "C:\\BBS",
                        const std::string& cdrom_root = "C:\\CDCAT");

// Sections "A", "B", ... with dirs C:\FILES\A ... and titles "Area A" ...
std::vector<Section> plain_sections(int count);

// Host-relative directory of a plain section ("FILES/A").
std::string section_path(char letter);

// The screen as the console left it.
using testing_support::row_bytes;  // 80 bytes
std::string text_at(const linefile::host::ScreenCells& cells, int row, int column,
                    std::size_t length);

inline constexpr linefile::host::LocalTime kRunTime{1993, 1, 15, 14, 5, 9, 0};
inline constexpr const char* kComspec = "/opt/dos/command.com";

struct InProcessRun : testing_support::InProcessRun {
    InProcessRun() : testing_support::InProcessRun(kRunTime) {}
};

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, int runner_fails_with = 0);
// `patience` stands in for the 10 s wait for another run's lock.
void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, linefile::host::FileSystem& fs,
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

// A transcript line's text from board bytes: the double rule as its glyph.
std::string glyphs(const std::string& bytes);

}  // namespace areakeep_test
