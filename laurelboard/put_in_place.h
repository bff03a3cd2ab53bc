// How a run's new files reach the board.
//
// Every file laurelboard writes is built as a replacement beside the file it
// replaces. A real run commits it: flushed, given the old file's permission
// bits and renamed over it in one step, so the board holds either the old
// file or the whole new one; the run's renames are made durable by the
// time it ends. A dry run ("--dry-run") discards it instead:
// the run shows every screen it would show and the board stays as it was.
// Either way the size of the new file is known once it is written, and the
// dry run's summary tells it.
#pragma once

#include <cstdint>

#include "linefile/data_file.h"

namespace laurelboard {

enum class RunKind { real, dry };

// Commits or discards the replacement on `number`; returns its size in
// bytes, as put in place or as a real run would have put it. Only a file
// that a later one must not be put in place without (the message, before
// INDEX.MSB counts it) needs its directory synced at once; the others'
// directories are synced together when the run ends.
inline std::uint64_t put_in_place(
    linefile::DataFiles& files, int number, RunKind kind,
    linefile::DirectorySync when = linefile::DirectorySync::Deferred) {
    const std::uint64_t bytes = files.file(number).position;  // Output: everything written
    if (kind == RunKind::dry) {
        files.close_file(number);  // an uncommitted replacement is discarded
    } else {
        files.commit_replacement(number, when);
    }
    return bytes;
}

}  // namespace laurelboard
