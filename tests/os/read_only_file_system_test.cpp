// The read-only guard of a dry run: every call that could change a file is
// refused with 70 before it reaches the real file system, and reading works
// as without the guard.
#include "os/read_only_file_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace zenta::host {
namespace {

using testing_support::board_code_of;
using testing_support::BoardDir;
using testing_support::FaultyFileSystem;

class ReadOnlyFs : public ::testing::Test {
protected:
    void SetUp() override {
        board.write("A.DAT", "hello");
        board.set_mode("A.DAT", 0644);
    }

    // A file the guard opened: reads go through, writes and truncations
    // are refused before they reach the disk.
    void reads_but_never_writes(HostFile& file);

    BoardDir board;
    PosixFileSystem posix;
    FaultyFileSystem counted{posix, testing_support::FsHook{}};  // counts what reaches the disk
    ReadOnlyFileSystem fs{counted};
};

struct RefusedOpen {
    const char* name;
    const char* file;
    Access access;
    Creation creation;
};

// Each way the interface opens a file; the code an open is refused with.
struct OpenCall {
    const char* name;
    std::function<std::optional<ErrorCode>(FileSystem&, HostDir&, const std::string&, Access,
                                           Creation)>
        open;
};

struct RefusedCall {
    const char* name;
    std::function<void(FileSystem&, const BoardDir&)> call;
};

TEST_F(ReadOnlyFs, RefusesEveryChangeWithoutTouchingTheDisk) {
    const RefusedOpen opens[] = {
        {"create a missing file", "NEW.DAT", Access::Read, Creation::OpenOrCreate},
        {"open-or-create an existing file", "A.DAT", Access::Read, Creation::OpenOrCreate},
        {"truncate", "A.DAT", Access::Read, Creation::Truncate},
        {"create new", "T.TMP", Access::Read, Creation::CreateNew},
        {"open for writing", "A.DAT", Access::Write, Creation::MustExist},
        {"open for both", "A.DAT", Access::ReadWrite, Creation::MustExist},
    };
    const OpenCall open_calls[] = {
        {"open",
         [](FileSystem& f, HostDir&, const std::string& path, Access a, Creation c) {
             return board_code_of([&] { f.open(path, {a, c}); });
         }},
        {"open in a held directory",
         [](FileSystem& f, HostDir& dir, const std::string& path, Access a, Creation c) {
             return board_code_of([&] { f.open(path, {a, c}, &dir); });
         }},
    };
    const RefusedCall calls[] = {
        {"remove", [](FileSystem& f, const BoardDir& b) { f.remove(b.at("A.DAT")); }},
        {"rename",
         [](FileSystem& f, const BoardDir& b) { f.rename(b.at("A.DAT"), b.at("B.DAT")); }},
        {"set mode", [](FileSystem& f, const BoardDir& b) { f.set_mode(b.at("A.DAT"), 0600); }},
    };
    const auto before = board.snapshot();
    const auto dir = fs.open_dir(board.path());
    const auto reached = counted.operations();  // the directory handle, which changes nothing
    for (const OpenCall& open : open_calls) {
        for (const RefusedOpen& c : opens) {
            SCOPED_TRACE(std::string(open.name) + ": " + c.name);
            EXPECT_EQ(open.open(fs, *dir, board.at(c.file), c.access, c.creation),
                      ErrorCode::PermissionDenied);
        }
    }
    for (const RefusedCall& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board_code_of([&] { c.call(fs, board); }), ErrorCode::PermissionDenied);
    }
    EXPECT_EQ(counted.operations(), reached);
    EXPECT_EQ(board.snapshot(), before);
    EXPECT_EQ(board.mode("A.DAT"), 0644u);
}

TEST_F(ReadOnlyFs, AFileOpenedForReadingReadsButNeverWrites) {
    const auto dir = fs.open_dir(board.path());
    std::unique_ptr<HostFile> opened[] = {
        fs.open(board.at("A.DAT"), {Access::Read, Creation::MustExist}),
        fs.open(board.at("A.DAT"), {Access::Read, Creation::MustExist}, dir.get()),
    };
    for (const auto& file : opened) {
        ASSERT_NE(file, nullptr);
        // What the open found is what the file holds.
        EXPECT_EQ(file->found().size, board.read("A.DAT").size());
        reads_but_never_writes(*file);
    }
}

TEST_F(ReadOnlyFs, LocksAsTheInnerFileSystemDoes) {
    // A dry run waits for a real run on the board, as a real run does.
    const auto held = fs.lock(board.path(), LockMode::Exclusive);
    EXPECT_NE(held, nullptr);
    EXPECT_EQ(posix.lock(board.path(), LockMode::Shared), nullptr);
}

void ReadOnlyFs::reads_but_never_writes(HostFile& file) {
    char back[5] = {};
    EXPECT_EQ(file.read_at(0, back, 5), 5u);
    EXPECT_EQ(std::string(back, 5), "hello");
    EXPECT_EQ(file.size(), 5u);
    const auto reached = counted.operations();
    EXPECT_EQ(board_code_of([&] { file.write_at(0, "J", 1); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(board_code_of([&] { file.truncate(0); }), ErrorCode::PermissionDenied);
    EXPECT_EQ(counted.operations(), reached);
    EXPECT_EQ(board.read("A.DAT"), "hello");
}

TEST_F(ReadOnlyFs, LooksAtTheBoardAsTheInnerFileSystemDoes) {
    EXPECT_EQ(fs.stat(board.at("A.DAT")).kind, EntryKind::File);
    EXPECT_EQ(fs.stat(board.at("NONE.DAT")).kind, EntryKind::Missing);
    EXPECT_EQ(fs.list(board.path()), std::vector<std::string>{"A.DAT"});
    // The inner file system's own failures come through unchanged.
    EXPECT_EQ(board_code_of([&] {
                  fs.open(board.at("NONE.DAT"), {Access::Read, Creation::MustExist});
              }),
              ErrorCode::FileNotFound);
    EXPECT_FALSE(board.exists("NONE.DAT"));
}

}  // namespace
}  // namespace zenta::host
