#include "areakeep/board_lock.h"

namespace areakeep {

zenta::host::RunLock lock_board(zenta::host::DosPaths& paths, const LockPatience& patience) {
    return zenta::host::RunLock::acquire(paths.fs(), paths.current_dir(), patience.timing,
                                         patience.wait, zenta::host::LockMode::Exclusive);
}

}  // namespace areakeep
