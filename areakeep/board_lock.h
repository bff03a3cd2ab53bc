// The run lock of areakeep: one run that changes a board at a time.
//
// A run takes the board's lock (host/board_lock.h: ZENTA.LCK in the home,
// made by the first real run in a home that holds ZENTACFG.INI) right after
// the error trap is installed and before the configuration is read, and
// keeps it until it ends, command processor included: a real run
// exclusively, as laurelboard does, a dry run shared. A lock held by
// another run is waited for (`LockPatience`, RunLock's 10 s by default);
// when it stays held, or a real run can have no lock at all, the run ends
// with status 1, says why and changes nothing. Taking the lock throws no
// BoardError and sends nothing to the error trap.
#pragma once

#include "host/board_lock.h"
#include "host/host.h"
#include "os/run_lock.h"

namespace areakeep {

struct LockPatience {
    zenta::host::LockTiming timing{};
    zenta::host::LockWait wait = zenta::host::sleep_wait;
};

// The board's lock for a real run, or for a dry one (`dry_run`).
zenta::host::BoardLock lock_board(zenta::host::Host& host, bool dry_run,
                                  const LockPatience& patience);

}  // namespace areakeep
