// A run lock: keeps the runs that change a board off it while another run
// works on it.
//
// The lock is the file ZENTA.LCK in the board's home (the directory a run
// works in). The board's files are replaced while a run works, so a lock on
// one of them would not keep out the next run; ZENTA.LCK is never replaced.
// It is locked with a record lock of the open file (which NFS keeps too):
// areakeep and laurelboard exclusively, which needs the file opened for
// writing, a run that only reads shared, which needs it opened for reading.
// The file is made by the first run that changes the board (mode 0660, the
// home's group, never through a symbolic link), so only the users who may
// change the board can open it, and a user who can only read the board can
// neither hold it nor keep the board's runs out. After locking, the run
// checks the file is still the one at that name, else it locks the new one.
// The lock is advisory: it keeps out other runs that take it, nothing else.
//
// Contract of `RunLock::acquire(fs, home, timing, wait, mode, file)`:
// * Held: this object holds the lock until it is destroyed (or moved from).
//   The kernel drops it when the process ends, however it ends, so a run that
//   crashed never leaves the board locked. Programs the run starts (the
//   command processor) do not inherit it.
// * Missing: there is no ZENTA.LCK (53, or 76 for a home that is gone), and
//   `file` did not ask for one to be made. Nothing is locked or created.
// * Busy: another process held the lock through the whole patience (10 s by
//   default, tried again every 100 ms). The caller ends the run without
//   touching the board and tells the operator so.
// * Unlockable: the file exists (or was to be made) but could not be opened,
//   made or locked (not allowed, not a regular file, a file system without
//   locks). Nothing is locked; `failure()` says why.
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
#include <optional>
#include <string>
#include <utility>

#include "os/file_system.h"

namespace zenta::host {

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
