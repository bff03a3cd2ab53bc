// How a run ends, as the host tells a batch file or a scheduler.
#pragma once

namespace zenta::host {

// The run did its job or had nothing to do.
inline constexpr int kExitDone = 0;
// An error ended the run, or it passed over a failure that kept it from
// replacing a file that exists, or a section could not be reached, or
// another run holds the board.
inline constexpr int kExitFailed = 1;
// The run refused its input (bad options, a refused setting).
inline constexpr int kExitRefused = 2;

}  // namespace zenta::host
