// The end of a dry run: what the real run it stands for would have done.
//
// Printed below the run's last screen after one empty row, so everything
// above it is what the real run shows. Plain lines, short enough for one row
// with a board's usual paths, as they read in a scheduler's log:
//
//   Dry run: nothing was changed.
//   LAURLCFG.DAT: day counter 6 -> 0 (posting run)
//   Text section: would write C:\BBS\TOP10.TXT (3412 bytes)
//   Message base A: INDEX.MSB count 12 -> 13
//     would write C:\BBS\MSGS\A\MSG00013 (3605 bytes)
//
// An output switched off is "off"; one a real run would not write says why
// ("not posted: not due (update in 4 Days)", the base's refusal, "fewer than
// 10 users", "Error 53"). A run that ended before its settings were known
// gives only the LAURLCFG.DAT line, with what ended it.
#pragma once

#include <string>
#include <vector>

#include "laurelboard/poster_config.h"
#include "laurelboard/run_record.h"
#include "linefile/console.h"

namespace laurelboard {

// `config` and `state` as the run left them (the counter stepped).
std::vector<std::string> dry_run_summary(const RunRecord& record, const PosterConfig& config,
                                         const PosterRun& state);

void print_dry_run_summary(linefile::Console& console, const std::vector<std::string>& lines);

}  // namespace laurelboard
