// The run lock of areakeep: one run at a time on a board.
//
// A run locks ZENTACFG.INI of the current directory (the file it reads
// first, found as every DOS name is) with RunLock, right after the error
// trap is installed and before the configuration is read, and keeps the
// lock until it ends, command processor included. A lock held by another
// run is waited for (`LockPatience`, RunLock's 10 s by default); when it
// stays held the run ends with "Another run holds this board; try again
// later" and changes nothing. A missing or unlockable file, or a name that
// cannot be turned into a host path, leaves the run unlocked: the
// configuration read then reports what is wrong, as without a lock. Taking
// the lock throws nothing and sends nothing to the error trap.
#pragma once

#include <optional>

#include "linefile/host/dos_paths.h"
#include "linefile/host/run_lock.h"

namespace areakeep {

struct LockPatience {
    linefile::host::LockTiming timing{};
    linefile::host::LockWait wait = linefile::host::sleep_wait;
};

// Empty when ZENTACFG.INI has no host path; otherwise the lock as acquired.
std::optional<linefile::host::RunLock> lock_board(linefile::host::DosPaths& paths,
                                                  const LockPatience& patience);

}  // namespace areakeep
