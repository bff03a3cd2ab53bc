#include "areakeep/board_lock.h"

#include <string>

#include "linefile/error.h"

namespace areakeep {

std::optional<linefile::host::RunLock> lock_board(linefile::host::DosPaths& paths,
                                                  const LockPatience& patience) {
    std::string host_path;
    try {
        host_path = paths.to_host("ZENTACFG.INI");
    } catch (const linefile::BoardError&) {
        return std::nullopt;  // the configuration read meets the same and reports it
    }
    return linefile::host::RunLock::acquire(paths.fs(), host_path, patience.timing, patience.wait);
}

}  // namespace areakeep
