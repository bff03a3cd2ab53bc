#include "areakeep/board_lock.h"

#include <string>

namespace areakeep {

std::optional<linefile::host::RunLock> lock_board(ErrorTrap& trap, linefile::host::DosPaths& paths,
                                                  const LockPatience& patience) {
    std::string host_path;
    if (!trap.step([&] { host_path = paths.to_host("ZENTACFG.INI"); })) return std::nullopt;
    return linefile::host::RunLock::acquire(host_path, patience.timing, patience.wait);
}

}  // namespace areakeep
