#include "os/run_lock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace zenta::host {

void sleep_wait(std::chrono::milliseconds how_long) {
    std::this_thread::sleep_for(how_long);
}

// The lock is on a file of its own: the board's files are replaced while a
// run works, so a lock on one of them would not keep out the next run, and
// ZENTA.LCK is never replaced.
RunLock RunLock::acquire(FileSystem& fs, const std::string& home, LockTiming timing,
                         const LockWait& wait, LockMode mode, LockFile file) {
    const std::string path = join_path(home, kLockFileName);
    const auto step = std::max(timing.poll, std::chrono::milliseconds{1});
    std::chrono::milliseconds waited{0};
    for (;;) {
        std::unique_ptr<HostLock> held;
        try {
            held = fs.lock_file(path, mode, file);
        } catch (const BoardError& error) {
            const bool missing =
                error.code() == ErrorCode::FileNotFound || error.code() == ErrorCode::PathNotFound;
            return RunLock(missing ? LockStatus::Missing : LockStatus::Unlockable, nullptr,
                           error.failure());
        }
        if (held) return RunLock(LockStatus::Held, std::move(held));
        if (waited >= timing.patience) return RunLock(LockStatus::Busy, nullptr);
        wait(step);
        waited += step;
    }
}

RunLock::RunLock(RunLock&& other) noexcept
    : status_(std::exchange(other.status_, LockStatus::Unlockable)),
      held_(std::move(other.held_)),
      failure_(std::exchange(other.failure_, std::nullopt)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
    if (this != &other) {
        held_ = std::move(other.held_);  // the lock held before goes
        status_ = std::exchange(other.status_, LockStatus::Unlockable);
        failure_ = std::exchange(other.failure_, std::nullopt);
    }
    return *this;
}

}  // namespace zenta::host
