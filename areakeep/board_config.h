// ZENTACFG.INI as areakeep reads it: the board's reader (linefile/
// board_config.h) with every read a step of the error trap.
//
// A file that cannot be opened with a skip-set code gives no configuration
// (the driver shows its screen). A read that the trap passes over would put
// every later value in the wrong place, so it ends the run through the trap
// once the file is closed.
#pragma once

#include <optional>

#include "areakeep/error_trap.h"
#include "linefile/board_config.h"
#include "linefile/data_file.h"

namespace areakeep {

using linefile::BoardConfig;
using linefile::config_value;
using linefile::kMaxSections;
using linefile::squeeze_blanks;

// Empty when ZENTACFG.INI could not be opened with a skip-set code.
std::optional<BoardConfig> read_board_config(ErrorTrap& trap, linefile::DataFiles& files);

}  // namespace areakeep
