// The table of open files of a test, on a scratch board over any file
// system (the real one, or a test double wrapping it): drive C is the
// board's directory, which is also the current directory.
#pragma once

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "os/file_system.h"
#include "tests/support/board_dir.h"

namespace testing_support {

struct BoardTable {
    BoardTable(const BoardDir& board, zenta::host::FileSystem& fs)
        : paths(fs, zenta::host::DriveMap::parse("C=" + board.path()), board.path()),
          files(paths) {}

    zenta::host::DosPaths paths;
    zenta::DataFiles files;
};

}  // namespace testing_support
