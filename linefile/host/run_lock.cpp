#include "linefile/host/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace linefile::host {

void sleep_wait(std::chrono::milliseconds how_long) {
    std::this_thread::sleep_for(how_long);
}

RunLock RunLock::acquire(const std::string& host_path, LockTiming timing, const LockWait& wait,
                         LockMode mode) {
    // O_NONBLOCK: a FIFO of that name must not hang the run in open().
    int fd;
    do {
        fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return RunLock(missing ? LockStatus::Missing : LockStatus::Unlockable, -1);
    }
    RunLock lock(LockStatus::Held, fd);  // from here on fd is closed on every way out

    const auto step = std::max(timing.poll, std::chrono::milliseconds{1});
    std::chrono::milliseconds waited{0};
    for (;;) {
        const int how = mode == LockMode::Shared ? LOCK_SH : LOCK_EX;
        if (::flock(fd, how | LOCK_NB) == 0) return lock;
        if (errno == EINTR) continue;
        // Keep nothing open for a lock this run does not hold.
        if (errno != EWOULDBLOCK) return RunLock(LockStatus::Unlockable, -1);
        if (waited >= timing.patience) return RunLock(LockStatus::Busy, -1);
        wait(step);
        waited += step;
    }
}

RunLock::RunLock(RunLock&& other) noexcept
    : status_(std::exchange(other.status_, LockStatus::Unlockable)),
      fd_(std::exchange(other.fd_, -1)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
    if (this != &other) {
        release();
        status_ = std::exchange(other.status_, LockStatus::Unlockable);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

RunLock::~RunLock() {
    release();
}

void RunLock::release() noexcept {
    if (fd_ < 0) return;
    // Closing releases the lock once no copy of the descriptor is left (a
    // child between fork and exec holds one briefly). No LOCK_UN: in a forked
    // child that unwinds it would free the lock its parent still means to hold.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace linefile::host
