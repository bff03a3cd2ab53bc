// The lines of `arealist --help`.
#pragma once

#include <array>
#include <string_view>

namespace arealist {

// The 19 must match the number of strings, blank ones included: one string more does not compile,
// and one fewer leaves an empty line at the end. The strings carry no line ends, so whoever prints
// them has to add one after each. The array is inline, so every file that includes this header
// shares the same one.
inline constexpr std::array<std::string_view, 19> kHelpLines = {
    "Usage: arealist [--sections LETTERS] [--new-since MM-DD-YY] OUTPUTS...",
    "",
    "Lists the board's download sections from ZENTACFG.INI and each section's",
    "XFERFILE.DAT, as they are; run it in the board's home. Changes no board file.",
    "",
    "Outputs (host paths, each put in place whole):",
    "  --text FILE       all-files list in the board's own form (CP437, CR LF)",
    "  --html FILE       one self-contained web page (UTF-8)",
    "  --json FILE       one JSON document (UTF-8)",
    "  --files-bbs DIR   one FILES.BBS per section: DIR/A.BBS, DIR/B.BBS, ...",
    "",
    "Choices:",
    "  --sections ABF    these sections only (letters, any case); default all",
    "  --new-since DATE  entries uploaded on or after DATE (80-99: 19xx)",
    "  --dry-run         write nothing; say what would be written",
    "  --quiet           no summary on standard error",
    "  --help, --version",
    "",
    "Status: 0 done, 1 a section or output failed, 2 options refused.",
};

}  // namespace arealist
