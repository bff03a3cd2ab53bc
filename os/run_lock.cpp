#include "os/run_lock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace zenta::host {

void sleep_wait(std::chrono::milliseconds how_long) {
    std::this_thread::sleep_for(how_long);
}

RunLock RunLock::acquire(FileSystem& fs, const std::string& host_path, LockTiming timing,
                         const LockWait& wait, LockMode mode) {
    const auto step = std::max(timing.poll, std::chrono::milliseconds{1});
    std::chrono::milliseconds waited{0};
    for (;;) {
        std::unique_ptr<HostLock> held;
        try {
            held = fs.lock(host_path, mode);
        } catch (const BoardError& error) {
            const bool missing = zenta::is_missing(error.code());
            return RunLock(missing ? LockStatus::Missing : LockStatus::Unlockable, nullptr);
        }
        if (held) return RunLock(LockStatus::Held, std::move(held));
        if (waited >= timing.patience) return RunLock(LockStatus::Busy, nullptr);
        wait(step);
        waited += step;
    }
}

RunLock::RunLock(RunLock&& other) noexcept
    : status_(std::exchange(other.status_, LockStatus::Unlockable)),
      held_(std::move(other.held_)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
    if (this != &other) {
        held_ = std::move(other.held_);  // the lock held before goes
        status_ = std::exchange(other.status_, LockStatus::Unlockable);
    }
    return *this;
}

}  // namespace zenta::host
