// The command line of arealist: host options only.
//
// `--sections LETTERS` (letters A to Z, any case, each once or more) picks
// the sections, every section by default; `--new-since MM-DD-YY` keeps only
// entries uploaded on or after that date; `--text FILE`, `--html FILE`,
// `--json FILE` and `--files-bbs DIR` name the outputs, host paths all, "-"
// standard output (board/output_target.h says where an output may go;
// `--follow` lets it go through a symbolic link). At least one output is
// needed. `--dry-run`, `--quiet`, `--help` and
// `--version` are the options every program takes. Anything else (an
// unknown option, a value missing or malformed, an argument that is no
// option) refuses the run before anything is read or locked.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arealist/upload_date.h"
#include "board/board_config.h"
#include "host/host_options.h"

namespace arealist {

struct ListOptions {
    // Index 1 to 26; place 0 is not used.
    std::array<bool, zenta::kMaxSections + 1> selected{};
    bool all_sections = true;
    std::optional<UploadDate> new_since;
    std::string new_since_text;  // as given
    std::optional<std::string> text, html, json, files_bbs;
    bool follow = false;  // an output that is a symbolic link: write where it leads
    bool dry_run = false;
    bool quiet = false;
};

// arealist's own host options, beside those every program takes: the one
// place they are declared. Its usage tells them in two groups, outputs and
// choices, in this order.
inline constexpr std::array kOutputOptions = {
    zenta::HostOption{"--text", "FILE", "all-files list in the board's own form (CP437, CR LF)"},
    zenta::HostOption{"--html", "FILE", "one self-contained web page (UTF-8)"},
    zenta::HostOption{"--json", "FILE", "one JSON document (UTF-8)"},
    zenta::HostOption{"--files-bbs", "DIR", "one FILES.BBS per section: DIR/A.BBS, DIR/B.BBS, ..."},
};
inline constexpr std::array kChoiceOptions = {
    zenta::HostOption{"--sections", "ABF", "these sections only (letters, any case); default all"},
    zenta::HostOption{"--new-since", "DATE", "entries uploaded on or after DATE (80-99: 19xx)"},
    zenta::HostOption{"--follow", "",
                      "an output that is a symbolic link: write the file it leads to"},
};
// Both groups in one table, as the scan takes them.
std::span<const zenta::HostOption> host_options();

// The run's options, or the reason the command line is refused. (Unknown
// options, --help and --version are answered before the run.)
struct CommandLine {
    ListOptions options;
    std::optional<std::string> refusal;
};

CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace arealist
