// A scratch board with the real host file system under a table of open
// files: drive C is the board directory, which is also the current one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "linefile/data_file.h"
#include "linefile/host/dos_paths.h"
#include "linefile/host/file_system.h"
#include "tests/support/board_dir.h"

namespace linefile_test {

using linefile::DataFiles;
using linefile::ErrorCode;
using linefile::OpenMode;

// The board code an action fails with; nullopt when it does not fail.
inline constexpr auto& code_of = testing_support::board_code_of;

class BoardFiles : public ::testing::Test {
  protected:
    testing_support::BoardDir dir;
    linefile::host::PosixFileSystem posix;
    linefile::host::DosPaths paths{posix, linefile::host::DriveMap::parse("C=" + dir.path()),
                                   dir.path()};
    DataFiles files{paths};
};

}  // namespace linefile_test
