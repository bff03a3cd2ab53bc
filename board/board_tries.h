// How often a program reads again a file the board is writing while it
// runs, and how long it waits before each new try.
//
// The board never takes the programs' lock: it appends a record in pieces,
// rewrites a count in place, rewrites a user's record. A file found changed
// while it was read or worked on is read again, up to `kBoardTries.count`
// times in all, `kBoardTries.wait` apart: a write of the board is whole
// within 2 seconds.
#pragma once

#include <chrono>

namespace zenta {

struct Tries {
    int count;
    std::chrono::milliseconds wait;
};

inline constexpr Tries kBoardTries{3, std::chrono::seconds(1)};

}  // namespace zenta
