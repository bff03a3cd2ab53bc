// A run lock: keeps the runs that change a board off it while another run
// works on it. It is a record lock of ZENTA.LCK in the board's home (the
// directory a run works in): exclusive for areakeep and laurelboard, shared
// for a run that only reads (shared holders let each other in and keep out
// only an exclusive one). ZENTA.LCK is made by the first run that changes the
// board (mode 0660, the home's group, never through a symbolic link): a user
// who can only read the board can neither hold it nor keep the board's runs
// out. The lock is advisory: it keeps out other runs that take it, nothing
// else.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "os/file_system.h"

namespace zenta::host {

// What `RunLock::acquire` found:
// * Held: the RunLock holds the lock until it is destroyed (or moved from).
//   The kernel drops it when the process ends, however it ends, so a run
//   that crashed never leaves the board locked. Programs the run starts
//   (the command processor) do not inherit it.
// * Missing: there is no ZENTA.LCK (53, or 76 for a home that is gone), and
//   `file` did not ask for one to be made. Nothing is locked or created.
// * Busy: another process held the lock through the whole patience. The
//   caller ends the run without touching the board and tells the operator
//   so (kBoardBusy).
// * Unlockable: the file exists (or was to be made) but could not be opened,
//   made or locked (not allowed, not a regular file, a file system without
//   locks). Nothing is locked; `failure()` says why. A moved-from RunLock
//   reports Unlockable too.
enum class LockStatus { Held, Missing, Busy, Unlockable };

// The lock's file in the home.
inline constexpr const char* kLockFileName = "ZENTA.LCK";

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
    // Tries every `timing.poll` until `timing.patience` has passed. Throws
    // no BoardError. Waiting goes through `wait`, and the time spent is the
    // sum of the waits asked for (not the wall clock), so a test's wait can
    // return at once and count.
    static RunLock acquire(FileSystem& fs, const std::string& home, LockTiming timing = {},
                           const LockWait& wait = sleep_wait, LockMode mode = LockMode::Exclusive,
                           LockFile file = LockFile::MustExist);

    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&& other) noexcept;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() = default;  // releases a held lock

    LockStatus status() const { return status_; }
    bool held() const { return status_ == LockStatus::Held; }
    // Why the lock is Missing or Unlockable.
    const std::optional<Failure>& failure() const { return failure_; }

private:
    RunLock(LockStatus status, std::unique_ptr<HostLock> held,
            std::optional<Failure> failure = std::nullopt)
        : status_(status), held_(std::move(held)), failure_(std::move(failure)) {}

    LockStatus status_;
    std::unique_ptr<HostLock> held_;  // there exactly while the lock is held
    std::optional<Failure> failure_;
};

}  // namespace zenta::host
