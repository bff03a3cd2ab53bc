// ZENTACFG.INI as areakeep reads it: the board's reader (board/
// board_config.h) with every read a step of the error trap.
//
// A file that cannot be opened with a skip-set code gives no configuration
// (the driver shows its screen). A read that the trap passes over would put
// every later value in the wrong place, so it ends the run through the trap
// once the file is closed.
#pragma once

#include <optional>

#include "areakeep/error_trap.h"
#include "board/board_config.h"
#include "board/data_file.h"

namespace areakeep {

using zenta::BoardConfig;
using zenta::config_value;
using zenta::kMaxSections;
using zenta::squeeze_blanks;

// Empty when ZENTACFG.INI could not be opened with a skip-set code.
std::optional<BoardConfig> read_board_config(ErrorTrap& trap, zenta::DataFiles& files);

}  // namespace areakeep
