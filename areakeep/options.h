// The command line of areakeep as run options.
//
// The command tail is the arguments joined by one blank, leading blanks
// removed. `option_line` is "AREAKEEP " and the tail, upper-cased ("a".."z"
// and the code page 437 letters a-umlaut, o-umlaut, u-umlaut, e-acute,
// n-tilde, a-ring, c-cedilla). Every option is found as a substring anywhere
// in `option_line`: "/1" sort, "/2" fix sizes, "/3" drop missing files, "/A"
// to "/Z" one section each, "/ALL" sections 1 to `section_count`. "/HELP"
// counts only as typed in capitals, in the tail itself.
//
// The arguments are those the host option scan (host/host_options.h)
// leaves: every argument that starts with "-" is the host's, and every
// other is DOS text that means what it always meant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_config.h"
#include "host/host_options.h"

namespace areakeep {

using zenta::kMaxSections;

struct RunOptions {
    bool sort_catalogue = false;
    bool fix_sizes = false;
    bool drop_missing = false;
    // Index 1 to 26 (section "A" is 1); place 0 is not used.
    std::array<bool, kMaxSections + 1> section_selected{};
    bool any_section = false;
    bool help_requested = false;
    std::string option_line;
};

// areakeep's own host options, beside those every program takes: the one
// place they are declared (the scan and the usage both read it).
std::span<const zenta::HostOption> host_options();

std::string command_tail(const std::vector<std::string>& args);
RunOptions parse_command_line(std::string_view tail, std::int16_t section_count);

// A blank-separated piece of one DOS argument that starts with "-"
// ("--dry-run" in "/1/2/3/ALL --dry-run"): a host option the sysop meant,
// which would otherwise be passed over and the run done for real.
struct HiddenOption {
    std::string piece;     // "--dry-run"
    std::string argument;  // "/1/2/3/ALL --dry-run"
};
std::optional<HiddenOption> hidden_host_option(const std::vector<std::string>& args);

// A piece of the tail the board's parsing passes over. The tail is split
// at "/" and blanks; of a piece after "/" the parser takes "1", "2", "3", a
// letter, "ALL" (any case) or "HELP" (in capitals) at its start, and
// `text` is what is left ("2" of "/12"), or the whole piece with its "/"
// when it takes nothing ("/4"); a piece with no "/" before it ("ALL") is
// passed over whole. The parse itself is unchanged by this.
struct PassedOver {
    std::string text;   // "2", "/4", "ALL"
    std::string piece;  // what it was part of: "/12", "/4", "ALL"
};
std::vector<PassedOver> passed_over(std::string_view tail);

}  // namespace areakeep
