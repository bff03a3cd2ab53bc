/*
 * Takes the exclusive run lock on the current directory of `paths`, waiting as the caller's
 * `patience` lays down.
 */
#include "areakeep/board_lock.h"

namespace areakeep {

linefile::host::RunLock lock_board(linefile::host::DosPaths& paths, const LockPatience& patience) {
    return linefile::host::RunLock::acquire(paths.fs(), paths.current_dir(), patience.timing,
                                            patience.wait, linefile::host::LockMode::Exclusive);
}

}  // namespace areakeep
