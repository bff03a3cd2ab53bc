// How a run's new files reach the board.
//
// Every file laurelboard writes is built as a replacement beside the file it
// replaces and kept: flushed, given the old file's permission bits and
// renamed over it in one step, so the board holds either the old file or the
// whole new one; the run's renames are made durable by the time it ends. A
// dry run ("--dry-run") writes through a table that only counts
// (zenta::Writes::Counted): the run shows every screen it would show, the
// board stays as it was, and the sizes come from the counts. Either way the
// size of the new file is known once it is written, and the dry run's
// summary tells it.
#pragma once

#include <cstdint>

#include "board/data_file.h"

namespace laurelboard {

// What a keep did, and the new file's size in bytes, as put in place or as
// a real run would have put it.
struct PutInPlace {
    zenta::Kept kept = zenta::Kept::InPlace;
    std::uint64_t bytes = 0;
};

// Keeps `file`. Only a file that a later one must not be put in place
// without (the message, before INDEX.MSB counts it) needs its directory
// synced at once; the others' directories are synced together when the run
// ends.
inline PutInPlace put_in_place(zenta::DataFiles& files, zenta::Replacement& file,
                               zenta::DirectorySync when = zenta::DirectorySync::Deferred) {
    const std::uint64_t bytes = files.file(file.number()).position;  // Output: everything written
    return {file.keep(when), bytes};
}

}  // namespace laurelboard
