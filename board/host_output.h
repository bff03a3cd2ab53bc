// A file the sysop names by its host path (a web root, a download area),
// written whole: for the pages and lists made from the board.
//
// An output's path is a host path, never resolved through the drive map: a
// relative one is taken from the run's current directory. `put_host_file`
// writes the bytes into a new temporary file beside the target (a leading
// dot and ".new" and a number after the target's name), makes them durable,
// gives them the permission bits of the file they replace, renames them over
// it in one step and makes the rename durable. Readers of the target (a web
// server, a caller's download) see the old file or the new one, never a
// part. A failure removes the temporary file, leaves the target as it was
// and throws the board's code. `check_host_file` looks, without writing,
// where a write would fail: a missing directory (76), a directory in the
// target's place (75).
#pragma once

#include <string>
#include <string_view>

#include "os/file_system.h"

namespace zenta {

std::string absolute_host_path(std::string_view current_dir, std::string_view given);

void put_host_file(host::FileSystem& fs, const std::string& host_path, std::string_view bytes);

void check_host_file(host::FileSystem& fs, const std::string& host_path);

}  // namespace zenta
