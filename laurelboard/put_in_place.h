// How a run's new files reach the board.
//
// Every file laurelboard writes is built as a replacement beside the file it
// replaces. A real run commits it: flushed, given the old file's permission
// bits and renamed over it in one step, so the board holds either the old
// file or the whole new one. A dry run ("--dry-run") discards it instead:
// the run shows every screen it would show and the board stays as it was.
#pragma once

#include "linefile/data_file.h"

namespace laurelboard {

enum class RunKind { real, dry };

inline void put_in_place(linefile::DataFiles& files, int number, RunKind kind) {
    if (kind == RunKind::dry) {
        files.close_file(number);  // an uncommitted replacement is discarded
    } else {
        files.commit_replacement(number);
    }
}

}  // namespace laurelboard
