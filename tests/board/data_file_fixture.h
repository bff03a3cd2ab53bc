// A scratch board with the real host file system under a table of open
// files: drive C is the board directory, which is also the current one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "os/file_system.h"
#include "tests/support/board_dir.h"
#include "tests/support/board_table.h"

namespace zenta_test {

using zenta::DataFiles;
using zenta::ErrorCode;
using zenta::OpenMode;

// The board code an action fails with; nullopt when it does not fail.
inline constexpr auto& code_of = testing_support::board_code_of;

class BoardFiles : public ::testing::Test {
protected:
    testing_support::BoardDir dir;
    zenta::host::PosixFileSystem posix;
    testing_support::BoardTable table{dir, posix};
    zenta::host::DosPaths& paths = table.paths;
    DataFiles& files = table.files;
};

}  // namespace zenta_test
