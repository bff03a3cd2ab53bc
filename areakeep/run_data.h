// The data of one areakeep run, created by `run` and handed to every step
// of the section processing; nothing of it outlives the run.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "areakeep/backups.h"
#include "areakeep/board_config.h"
#include "areakeep/catalogue.h"
#include "areakeep/error_trap.h"
#include "areakeep/live_board.h"
#include "areakeep/options.h"
#include "areakeep/run_summary.h"
#include "board/data_file.h"
#include "os/clock.h"
#include "screen/console.h"
#include "screen/diagnostics.h"

namespace areakeep {

struct RunData {
    zenta::DataFiles& files;
    zenta::Console& console;
    ErrorTrap& trap;
    zenta::host::Diagnostics& diagnostics;  // the host's words, on standard error
    RunSummary& summary;                    // what the run changes, told as it goes
    BoardConfig config{};
    // ZENTACFG.INI's start as read, for the line a failure's path came from.
    std::string config_start{};
    RunOptions options{};
    CatalogueTable table{};
    // Records read in the whole run, modulo 10: a dot for every tenth.
    int progress_count = 0;
    int current_section = 0;
    // A section could not be replaced although its catalogue is there, or
    // was replaced without the disk confirming it: the run ends with 1.
    bool section_failed = false;
    // Change nothing on the board: the load only reads, the rewrite only
    // lists, the trap logs nothing and no command processor runs.
    bool dry_run = false;
    // --backups: where dated copies of replaced catalogues go, and how many.
    std::optional<BackupPlan> backups{};
    // The time in a dated copy's name; the waits between tries and for the
    // board to settle.
    zenta::host::Clock* clock = nullptr;
    // How long a replaced catalogue is watched for the board's late writes
    // (0: the board is down, nothing is watched), and the catalogues
    // replaced so far, watched until the run's end.
    std::chrono::milliseconds settle = zenta::kDefaultSettle;
    std::vector<WatchedCatalogue> watched{};
    // This try of the section is its last: a section changed meanwhile is
    // then left, else done again.
    bool last_try = true;
};

}  // namespace areakeep
