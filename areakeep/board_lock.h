// The run lock of areakeep: one run at a time on a board.
//
// A run locks the board's home, the current directory it runs in, itself
// (exclusively, as laurelboard does: the two never work on one board at
// once), right after the error trap is installed and before the
// configuration is read, and keeps the lock until it ends, command
// processor included. A directory stays while its files are replaced, so a
// ZENTACFG.INI saved by an editor during a run cannot let a second run in.
// A lock held by another run is waited for (`LockPatience`, RunLock's 10 s
// by default); when it stays held the run ends with kBoardBusy and changes
// nothing. A home that cannot be locked leaves the run unlocked: the
// configuration read then reports what is wrong, as without a lock. Taking
// the lock throws no BoardError and sends nothing to the error trap.
#pragma once

#include "dos/dos_paths.h"
#include "os/run_lock.h"

namespace areakeep {

struct LockPatience {
    zenta::host::LockTiming timing{};
    zenta::host::LockWait wait = zenta::host::sleep_wait;
};

// The lock on the home of `paths`, as acquired.
zenta::host::RunLock lock_board(zenta::host::DosPaths& paths, const LockPatience& patience);

}  // namespace areakeep
