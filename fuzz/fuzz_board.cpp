#include "fuzz/fuzz_board.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

// Under /dev/shm where there is one, so no input waits for a disk.
std::string scratch_parent() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
}

}  // namespace

const testing_support::BoardDir& scratch() {
    static const testing_support::BoardDir board(scratch_parent());
    return board;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

Board::Board()
    : paths(fs, zenta::host::DriveMap::parse("C=" + scratch().path()), scratch().path()),
      files(paths),
      clock(zenta::host::LocalTime{1993, 1, 15, 14, 5, 9, 0}),
      console(display, clock) {}

}  // namespace fuzz
