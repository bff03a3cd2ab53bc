// The command line of arealist: host options only, each declared once in
// kOutputOptions and kChoiceOptions below, beside `--dry-run`, `--quiet`,
// `--help` and `--version`, which every program takes. Outputs are host paths
// ("-" standard output), at least one; where an output may go is
// board/output_target.h's rule, and `--follow` lets it go through a symbolic
// link.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arealist/files_bbs.h"
#include "arealist/upload_date.h"
#include "board/board_config.h"
#include "host/host_options.h"

namespace arealist {

struct ListOptions {
    // Index 1 to 26; place 0 is not used. `--sections LETTERS` (A to Z, any
    // case; given more than once, the letters of all), else every section.
    std::array<bool, zenta::kMaxSections + 1> selected{};
    bool all_sections = true;
    // Only entries uploaded on or after a date: `--new-since DATE`
    // (MM-DD-YY or YYYY-MM-DD) or `--new-days N` (N days before today).
    std::optional<UploadDate> new_since;
    std::string new_since_text;  // as given
    std::optional<int> new_days;
    std::optional<std::string> text, html, html_dir, json, files_bbs, feed;
    FilesBbsForm files_bbs_form;
    int feed_days = 7;
    std::size_t page_size = 500;  // 1 to 32,767
    std::string title;
    std::string base_url;
    bool raw = false;
    bool partial = false;  // write what could be read when a section cannot be
    bool follow = false;   // an output that is a symbolic link: write where it leads
    bool dry_run = false;
};

// arealist's own host options, beside those every program takes: the one
// place they are declared. Its usage tells them in two groups, outputs and
// choices, in this order.
inline constexpr std::array kOutputOptions = {
    zenta::HostOption{"--text", "FILE", "all-files list in the board's own form (CP437, CR LF)"},
    zenta::HostOption{"--html", "FILE", "one self-contained web page (UTF-8)"},
    zenta::HostOption{"--html-dir", "DIR",
                      "DIR/index.html and pages of each section: DIR/A.html, ..."},
    zenta::HostOption{"--json", "FILE", "one JSON document, format 2 (UTF-8)"},
    zenta::HostOption{"--files-bbs", "DIR", "one FILES.BBS per section: DIR/A.BBS, DIR/B.BBS, ..."},
    zenta::HostOption{"--feed", "FILE", "an Atom feed of the new uploads (UTF-8)"},
};
inline constexpr std::array kChoiceOptions = {
    zenta::HostOption{"--sections", "ABF", "these sections only (letters, any case); default all"},
    zenta::HostOption{"--new-since", "DATE",
                      "on or after DATE: MM-DD-YY (80-99: 19xx) or YYYY-MM-DD"},
    zenta::HostOption{"--new-days", "N", "entries uploaded on or after the day N days ago"},
    zenta::HostOption{"--files-bbs-style", "FORM", "common (the default) or dir (size and date)"},
    zenta::HostOption{"--files-bbs-counts", "", "the download count as [n] in FILES.BBS"},
    zenta::HostOption{"--raw", "", "the board's own lines 4, 7 and 8 in the JSON too"},
    zenta::HostOption{"--feed-days", "N", "the feed's uploads of the last N days (default 7)"},
    zenta::HostOption{"--page-size", "N", "entries on a page of --html-dir (default 500)"},
    zenta::HostOption{"--title", "TEXT", "the board's name, for the pages' titles and the feed"},
    zenta::HostOption{"--base-url", "URL",
                      "where the section directories are served: names become links"},
    zenta::HostOption{"--partial", "", "write what can be read when a section cannot be"},
    zenta::HostOption{"--follow", "",
                      "an output that is a symbolic link: write the file it leads to"},
};
// Both groups in one table, as the scan takes them.
std::span<const zenta::HostOption> host_options();

// The run's options, or the reason the command line is refused.
struct CommandLine {
    ListOptions options;
    std::optional<std::string> refusal;
};

// An unknown option or a missing value is refused first, before --help and
// --version are answered (program_start.h). Refused then, before anything
// is read or locked (status 2): a value malformed (an impossible date, a
// count that is no number), an option other than --sections given twice,
// both --new-since and --new-days, a choice for an output not asked for, an
// argument that is no option, and no output at all.
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace arealist
