// The board's lock as every program takes it (os/run_lock.h), and what a run
// says when it cannot have it: exclusive for a run that changes the board,
// shared for one that only reads (BoardUse). Either way a lock another run
// keeps through the whole patience ends the run (kBoardBusy, status 1).
#pragma once

#include <string_view>

#include "host/host.h"
#include "os/run_lock.h"

namespace zenta::host {

// Changes: a run that changes the board (a real areakeep or laurelboard run)
// takes ZENTA.LCK exclusively and makes it when it is missing, but only in a
// home that holds the program's own configuration (`made_beside`), so a run
// started in the wrong directory leaves nothing there: with no configuration
// and no lock file it goes on unlocked to its own missing-configuration end.
// When no lock can be had (the home cannot be opened, the file cannot be
// made or opened, the file system refuses locks) it says why and does not go
// ahead: status 1, nothing changed.
//
// Reads: a run that only reads (arealist, every dry run) takes the shared
// lock and never makes the file; where it cannot open it (missing, or not
// allowed) it says so and reads the board without it, since it only reads
// files the board's runs replace whole. In a home without the
// configuration, a missing lock file goes unsaid: the run's own end tells
// what is wrong.
enum class BoardUse { Changes, Reads };

struct BoardLock {
    RunLock lock;
    bool goes_ahead = false;  // false: said on standard error; the run ends with status 1
};

// `wait` empty: the host clock's pause.
BoardLock lock_board(Host& host, BoardUse use, std::string_view made_beside, LockTiming timing = {},
                     const LockWait& wait = {});

}  // namespace zenta::host
