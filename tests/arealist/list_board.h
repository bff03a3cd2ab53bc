// Small boards for arealist's tests: a ZENTACFG.INI naming the sections, and
// catalogues of 256-byte records, in a scratch directory that is the board's
// home and drive C:. Also the built program run on them, and the sample
// board copied to a scratch directory.
#pragma once

#include <string>
#include <vector>

#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace arealist_test {

using testing_support::BoardDir;
using testing_support::ProcessRun;

struct Section {
    std::string dir;    // block 4 value ("C:\FILES\A", "D:\DISC /CDROM")
    std::string title;  // block 7 value
};

// ZENTACFG.INI with these sections and the CD-ROM root C:\CDCAT.
std::string config_file(const std::vector<Section>& sections);

using Entry = std::vector<std::string>;  // the eight lines of a record
// An entry with the usual lines 4, 7 and 8.
Entry entry(const std::string& name, const std::string& size, const std::string& date,
            const std::string& downloads, const std::string& description);
// A deleted record: the marker line over an old record.
Entry deleted();
// A catalogue: each entry in a 256-byte record of its own, zero-filled.
std::string catalogue(const std::vector<Entry>& entries);

// The live entries of catalogue bytes, read as the board reads them: each
// 256-byte record's eight CR LF lines, deleted records left out.
std::vector<Entry> live_entries(const std::string& catalogue_bytes);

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
