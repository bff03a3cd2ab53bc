// A run lock: keeps two runs of a program off one board at the same time.
//
// A run locks the board's home, the directory it runs in, which stays while
// the files in it are replaced (a lock on a file that is renamed over would
// not keep out the next run), so no lock file is ever created in the
// board's directories: areakeep and laurelboard exclusively, a run that
// only reads shared. The lock is FileSystem::lock (on the host: flock on a
// read-only, close-on-exec descriptor of that file or directory), held for
// the life of the RunLock. It is advisory: it keeps out other runs that take
// it, nothing else. Taking it is an operation of the file system like any
// other, so its failures arrive as the board's codes.
//
// Contract of `RunLock::acquire(fs, host_path, timing, wait, mode)`:
// * Held: this object holds the lock until it is destroyed (or moved from).
//   The kernel drops it when the process ends, however it ends, so a run that
//   crashed never leaves the board locked. Programs the run starts (the
//   command processor) do not inherit it.
// * Missing: nothing exists at the path (53 or 76). Nothing is locked and
//   nothing is created; the run goes on and its own missing-configuration
//   path applies.
// * Busy: another process held the lock through the whole patience (10 s by
//   default, tried again every 100 ms). The caller ends the run without
//   touching the board and tells the operator so.
// * Unlockable: the entry exists but could not be opened or locked for
//   another reason (no read permission, a file system without locks). Nothing
//   is locked; the run may go on unlocked, its own access to the file reports
//   any real fault.
// A moved-from RunLock holds nothing and reports Unlockable.
// `LockMode::Shared` lets other shared holders in and keeps out only an
// exclusive one: runs that only read the board may run together.
// `acquire` throws no BoardError. Waiting goes through `wait`, and the time
// spent is the sum of the waits asked for (not the wall clock), so a test's
// wait can return at once and count.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "os/file_system.h"

namespace zenta::host {

enum class LockStatus { Held, Missing, Busy, Unlockable };

// What a run that finds its board Busy tells the operator (on standard error).
inline constexpr const char* kBoardBusy = "Another run holds this board; try again later";

struct LockTiming {
    std::chrono::milliseconds patience{10'000};  // how long to wait for another run
    std::chrono::milliseconds poll{100};         // between attempts; below 1 ms counts as 1 ms
};

using LockWait = std::function<void(std::chrono::milliseconds)>;

// A real sleep of the given length.
void sleep_wait(std::chrono::milliseconds how_long);

// [[nodiscard]]: a lock thrown away at once would be released at once.
class [[nodiscard]] RunLock {
public:
    static RunLock acquire(FileSystem& fs, const std::string& host_path, LockTiming timing = {},
                           const LockWait& wait = sleep_wait, LockMode mode = LockMode::Exclusive);

    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&& other) noexcept;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() = default;  // releases a held lock

    LockStatus status() const { return status_; }
    bool held() const { return status_ == LockStatus::Held; }

private:
    RunLock(LockStatus status, std::unique_ptr<HostLock> held)
        : status_(status), held_(std::move(held)) {}

    LockStatus status_;
    std::unique_ptr<HostLock> held_;  // there exactly while the lock is held
};

}  // namespace zenta::host
