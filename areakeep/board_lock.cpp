/*
 * Turns the dry-run flag into the kind of use the board's lock is taken for, passing the caller's
 * patience on.
 */
#include "areakeep/board_lock.h"

namespace areakeep {

zenta::host::BoardLock lock_board(zenta::host::Host& host, bool dry_run,
                                  const LockPatience& patience) {
    return zenta::host::lock_board(
        host, dry_run ? zenta::host::BoardUse::Reads : zenta::host::BoardUse::Changes,
        "ZENTACFG.INI", patience.timing, patience.wait);
}

}  // namespace areakeep
