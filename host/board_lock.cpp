#include "host/board_lock.h"

#include <string>

#include "board/failure_text.h"

namespace zenta::host {

namespace {

// Whether the home holds the program's configuration, found as the
// program finds it (by its DOS name, without regard to case).
bool home_holds(Host& host, std::string_view name) {
    try {
        DosPaths paths = board_paths(host, host.fs);
        return host.fs.stat(paths.to_host(name)).kind != EntryKind::Missing;
    } catch (const BoardError&) {
        return false;
    }
}

}  // namespace

BoardLock lock_board(Host& host, BoardUse use, std::string_view made_beside, LockTiming timing,
                     const LockWait& wait) {
    const LockWait pause =
        wait ? wait : [&host](std::chrono::milliseconds how_long) { host.clock.pause(how_long); };
    const bool changes = use == BoardUse::Changes;
    const bool a_board_here = home_holds(host, made_beside);
    const LockFile file = changes && a_board_here ? LockFile::MadeWhenMissing : LockFile::MustExist;
    BoardLock taken{RunLock::acquire(host.fs, host.current_dir, timing, pause,
                                     changes ? LockMode::Exclusive : LockMode::Shared, file),
                    false};
    switch (taken.lock.status()) {
        case LockStatus::Held:
            taken.goes_ahead = true;
            break;
        case LockStatus::Busy:
            host.diagnostics.say(kBoardBusy);
            break;
        case LockStatus::Missing:
            // No lock file and no configuration either: no board to keep
            // safe; the run's own missing-configuration end tells.
            taken.goes_ahead = true;
            if (!a_board_here) break;
            [[fallthrough]];
        case LockStatus::Unlockable: {
            const std::string why =
                taken.lock.failure() ? failure_text(*taken.lock.failure()) : "no lock";
            if (changes) {
                host.diagnostics.say("cannot lock the board: " + why + "; nothing changed");
            } else {
                host.diagnostics.say("reading the board without its lock: " + why);
                taken.goes_ahead = true;
            }
            break;
        }
    }
    return taken;
}

}  // namespace zenta::host
