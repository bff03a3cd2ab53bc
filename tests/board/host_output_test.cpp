// A host output written as it is produced: the target keeps its old bytes
// until the output is put in place, an output dropped leaves nothing behind,
// and a counting output writes nothing.
#include "board/host_output.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "os/file_system.h"
#include "tests/support/board_dir.h"

namespace zenta {
namespace {

using testing_support::BoardDir;

TEST(HostOutput, TargetKeepsItsBytesUntilPutInPlace) {
    BoardDir dir;
    dir.write("list.txt", "old");
    host::PosixFileSystem fs;
    const std::string piece(100'000, 'x');  // past one write's chunk
    {
        HostOutput output(fs, dir.at("list.txt"));
        output.write(piece);
        output.write("end");
        EXPECT_EQ(output.size(), piece.size() + 3);
        EXPECT_EQ(dir.read("list.txt"), "old");
        output.put_in_place();
    }
    EXPECT_EQ(dir.read("list.txt"), piece + "end");
    EXPECT_EQ(dir.names_in("."), std::vector<std::string>{"list.txt"});
}

TEST(HostOutput, DroppedOutputLeavesTheTargetAndNoTemporary) {
    BoardDir dir;
    dir.write("list.txt", "old");
    host::PosixFileSystem fs;
    {
        HostOutput output(fs, dir.at("list.txt"));
        output.write(std::string(100'000, 'x'));
        output.finish();
    }
    EXPECT_EQ(dir.read("list.txt"), "old");
    EXPECT_EQ(dir.names_in("."), std::vector<std::string>{"list.txt"});
}

TEST(HostOutput, CountingWritesNothingAndFailsWhereAWriteWould) {
    BoardDir dir;
    host::PosixFileSystem fs;
    {
        HostOutput output(fs, dir.at("list.txt"), HostOutput::Mode::Count);
        output.write("twelve bytes");
        EXPECT_EQ(output.size(), 12u);
        output.put_in_place();
    }
    EXPECT_TRUE(dir.names_in(".").empty());
    try {
        HostOutput output(fs, dir.at("no/list.txt"), HostOutput::Mode::Count);
        ADD_FAILURE() << "a missing directory was taken";
    } catch (const BoardError& e) {
        EXPECT_EQ(e.code(), ErrorCode::PathNotFound);
    }
}

}  // namespace
}  // namespace zenta
