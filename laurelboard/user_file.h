// The board's user file, USERFILE.DAT in the board directory: 512-byte
// records of CR LF lines, one user per record, read and never written.
//
// `count_users` gives the number of records (file length / 512 to the
// nearest, ties to even). The file is opened for reading only and never
// created, so a missing user file counts as a board of no users and leaves
// nothing behind. `load_users` reads every record with the progress row and
// keeps, of the first 17 lines, the name (line 1) and the figures of lines 13
// to 17: calls, posts, reads, and the bytes up and down as megabytes (the
// single-precision byte total / 1048576).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/data_file.h"
#include "laurelboard/user_table.h"
#include "os/clock.h"
#include "screen/console.h"
#include "screen/diagnostics.h"

namespace laurelboard {

inline constexpr int kUserRecordLength = 512;
inline constexpr std::int16_t kFewestUsers = 10;

std::string user_file_path(std::string_view board_dir);

// The number of user records; 0 when the user file does not exist.
std::int16_t count_users(zenta::DataFiles& files, std::string_view board_dir);

// The screen for a board of fewer than 10 users, on a cleared screen.
void show_too_few_users(zenta::Console& console);

// Reads records 1 to `user_count` into a table, showing the progress row.
UserTable load_users(zenta::DataFiles& files, zenta::Console& console, std::string_view board_dir,
                     std::int16_t user_count);

// load_users until the user file is the same after the read as before it:
// the board rewrites a user's record in place while the run reads. A file
// that changed is read again (counted again), up to zenta::kBoardTries, each
// try told on `diagnostics` and drawn on the screen; the last read is kept.
UserTable read_users(zenta::DataFiles& files, zenta::Console& console, std::string_view board_dir,
                     std::int16_t user_count, zenta::host::Clock& clock,
                     zenta::host::Diagnostics& diagnostics);

}  // namespace laurelboard
