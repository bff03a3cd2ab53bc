// ZENTACFG.INI as areakeep reads it.
//
// The file is read once, from the current directory, as counted blocks (a
// count line, then that many lines); only blocks 1 to 7 are read and values
// are taken by position: block 3 line 1 gives `home_drive` (its first two
// characters), block 3 line 13 `cdrom_root`, block 4 the `section_dir`s,
// block 7 the `section_title`s and, through its count, `section_count`.
// Block 3 always gives 13 lines, whatever its count says. Sections beyond 26
// have no place: their lines are read and passed over, `section_count` stops
// at 26, and `listed_sections` keeps the larger count so the driver can say so.
// Every read is a step of the error trap; a file that cannot be opened with a
// skip-set code gives no configuration (the driver shows its screen). A read
// that the trap passes over would put every later value in the wrong place,
// so it ends the run through the trap once the file is closed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "areakeep/error_trap.h"
#include "areakeep/options.h"
#include "linefile/data_file.h"

namespace areakeep {

struct BoardConfig {
    std::string home_drive;
    std::string cdrom_root;
    // Index 1 to 26; place 0 is not used.
    std::array<std::string, kMaxSections + 1> section_dir{};
    std::array<std::string, kMaxSections + 1> section_title{};
    std::int16_t section_count = 0;
    // The larger of the counts of blocks 4 and 7, before the cut to 26.
    std::int16_t listed_sections = 0;
};

// Blanks removed at both ends, every run of blanks inside reduced to one.
std::string squeeze_blanks(std::string_view text);
// The squeezed text after the first "=", or the whole line without one.
std::string config_value(std::string_view line);

// Empty when ZENTACFG.INI could not be opened with a skip-set code.
std::optional<BoardConfig> read_board_config(ErrorTrap& trap, linefile::DataFiles& files);

}  // namespace areakeep
