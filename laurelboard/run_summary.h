// The end of every run: what it changed on the board, for the sysop's log.
// One plain line each on standard error, as it reads in a scheduler's log,
// under a header with the run's date and time; a dry run says what the real
// run it stands for would have done.
#pragma once

#include <string>
#include <vector>

#include "laurelboard/poster_config.h"
#include "laurelboard/run_record.h"
#include "os/clock.h"
#include "screen/diagnostics.h"

namespace laurelboard {

enum class RunKind { real, dry };

// `config` and `state` as the run left them (the counter stepped); the
// lines below the header:
//
//   Run of 01-15-1993 14:05:09
//   LAURLCFG.DAT: day counter 6 -> 0 (posting run)
//   Text section: wrote C:\BBS\TOP10.TXT (3412 bytes)
//   Message base A: INDEX.MSB count 12 -> 13
//     wrote C:\BBS\MSGS\A\MSG00013 (3605 bytes)
//
// A dry run's header is "Dry run of ...", followed by "Dry run: nothing was
// changed.", and its files are those it "would write". An output switched
// off is "off"; one the run did not write says why ("not posted: not due
// (update in 4 Days)", the base's refusal, "fewer than 10 users", "Error
// 53"). A run that ended before its settings were known gives only the
// LAURLCFG.DAT line, with what ended it.
std::vector<std::string> run_summary(RunKind kind, const RunRecord& record,
                                     const PosterConfig& config, const PosterRun& state);

// The header, then the lines, each as the board's bytes are shown.
void tell_run_summary(zenta::host::Diagnostics& diagnostics, RunKind kind,
                      const zenta::host::LocalTime& at, const std::vector<std::string>& lines);

}  // namespace laurelboard
