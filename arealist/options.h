// The command line of arealist: host options only.
//
// `--sections LETTERS` (letters A to Z, any case, each once or more) picks
// the sections, every section by default; `--new-since MM-DD-YY` keeps only
// entries uploaded on or after that date; `--text FILE`, `--html FILE`,
// `--json FILE` and `--files-bbs DIR` name the outputs, host paths all. At
// least one output is needed. `--dry-run`, `--quiet`, `--help` and
// `--version` are the options every program takes. Anything else (an
// unknown option, a value missing or malformed, an argument that is no
// option) refuses the run before anything is read or locked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arealist/upload_date.h"
#include "board/board_config.h"

namespace arealist {

struct ListOptions {
    // Index 1 to 26; place 0 is not used.
    std::array<bool, zenta::kMaxSections + 1> selected{};
    bool all_sections = true;
    std::optional<UploadDate> new_since;
    std::string new_since_text;  // as given
    std::optional<std::string> text, html, json, files_bbs;
    bool dry_run = false;
    bool quiet = false;
};

// The options that take a value.
inline constexpr std::array<std::string_view, 6> kValueOptions = {
    "--sections", "--new-since", "--text", "--html", "--json", "--files-bbs",
};

// The run's options, or the reason the command line is refused. (Unknown
// options, --help and --version are answered before the run.)
struct CommandLine {
    ListOptions options;
    std::optional<std::string> refusal;
};

CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace arealist
