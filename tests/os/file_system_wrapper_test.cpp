// The forwarding base of the test and observing file systems: each call
// reaches the same call of the wrapped file system, with its arguments, and
// what that one gives comes back unchanged.
#include "os/file_system_wrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace zenta::host {
namespace {

using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsOp;
using testing_support::FsOperation;

// One call and what the file system beneath must see first: its kind and its path. An empty path
// stands for the board directory itself.
struct ForwardedCall {
    const char* name;
    FsOp reaches;
    std::string path;  // relative to the board, as the wrapped file system sees it
    std::function<void(FileSystem&, const BoardDir&)> call;
};

TEST(FileSystemWrapper, ForwardsEveryOperationToTheSameCallBeneath) {
    BoardDir board;
    board.write("A.DAT", "hello");
    PosixFileSystem posix;
    std::vector<FsOperation> seen;
    // Stands beneath the wrapper as a recorder: the hook notes each operation with its path and
    // lets it go on to the real file system.
    FaultyFileSystem below(posix, [&](const FsOperation& op) {
        seen.push_back(op);
        return testing_support::FsDecision::proceed();
    });
    // Given below directly, the wrapper's copy constructor would be the better match. The wrapper
    // would then forward past the recorder, and seen would stay empty.
    FileSystem& beneath = below;  // as a file system, not as the wrapper it also is
    FileSystemWrapper wrapper(beneath);
    // The place rows capture this by reference, so it must outlive the loop. Opening it is
    // recorded as well, which the clear before each row takes out again.
    const auto held = wrapper.open_dir(board.path());
    // The rows build on each other and must keep their order: list counts A.DAT and NEW.DAT before
    // B.DAT exists, and B.DAT made by the link becomes the C.DAT of the later rows.
    const ForwardedCall calls[] = {
        {"open", FsOp::Open, "A.DAT",
         [](FileSystem& f, const BoardDir& b) {
             char back[5];
             EXPECT_EQ(
                 f.open(b.at("A.DAT"), {Access::Read, Creation::MustExist})->read_at(0, back, 5),
                 5u);
         }},
        {"open to create", FsOp::Open, "NEW.DAT",
         [](FileSystem& f, const BoardDir& b) {
             EXPECT_NE(f.open(b.at("NEW.DAT"), {Access::Write, Creation::CreateNew}), nullptr);
         }},
        {"open_dir", FsOp::OpenDir, "",
         [](FileSystem& f, const BoardDir& b) { f.open_dir(b.path()); }},
        {"stat", FsOp::Stat, "A.DAT",
         [](FileSystem& f, const BoardDir& b) { EXPECT_EQ(f.stat(b.at("A.DAT")).size, 5u); }},
        {"list", FsOp::List, "",
         [](FileSystem& f, const BoardDir& b) { EXPECT_EQ(f.list(b.path()).size(), 2u); }},
        {"place by link", FsOp::Link, "A.DAT",
         [&](FileSystem& f, const BoardDir&) {
             f.place(*held, "A.DAT", *held, "B.DAT", Placement::Link);
         }},
        {"rename", FsOp::Rename, "B.DAT",
         [](FileSystem& f, const BoardDir& b) { f.rename(b.at("B.DAT"), b.at("C.DAT")); }},
        {"place that never replaces", FsOp::Rename, "C.DAT",
         [&](FileSystem& f, const BoardDir&) {
             // Two moves, there and back, so that C.DAT is under its name again for set_mode and
             // remove. Only the first is compared, by its source name.
             f.place(*held, "C.DAT", *held, "D.DAT", Placement::NoReplace);
             f.place(*held, "D.DAT", *held, "C.DAT", Placement::NoReplace);
         }},
        {"make_dir", FsOp::MakeDir, "NEW",
         [](FileSystem& f, const BoardDir& b) { f.make_dir(b.at("NEW")); }},
        {"set_mode", FsOp::SetMode, "C.DAT",
         [](FileSystem& f, const BoardDir& b) { f.set_mode(b.at("C.DAT"), 0600); }},
        {"sync_dir", FsOp::SyncDir, "",
         [](FileSystem& f, const BoardDir& b) { f.sync_dir(b.path()); }},
        {"remove", FsOp::Remove, "C.DAT",
         [](FileSystem& f, const BoardDir& b) { f.remove(b.at("C.DAT")); }},
        {"lock", FsOp::Lock, "",
         [](FileSystem& f, const BoardDir& b) {
             EXPECT_NE(f.lock(b.path(), LockMode::Exclusive), nullptr);
         }},
    };
    for (const ForwardedCall& c : calls) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.call(wrapper, board);
        // Stops the test when nothing came through, as front() on an empty vector is undefined.
        ASSERT_FALSE(seen.empty());
        // Only the first operation is compared: the open row, for one, goes on to read and records
        // that too.
        EXPECT_EQ(seen.front().kind, c.reaches);
        EXPECT_EQ(seen.front().path, c.path.empty() ? board.path() : board.at(c.path));
    }
    EXPECT_EQ(board.mode("A.DAT"), 0600u);  // set through the link's second name
    EXPECT_FALSE(board.exists("C.DAT"));
    EXPECT_TRUE(board.exists("NEW.DAT"));
    // An open in the directory the wrapped file system held, and what it found.
    const auto dir = wrapper.open_dir(board.path());
    seen.clear();
    const auto in = wrapper.open(board.at("A.DAT"), {}, dir.get());
    // Exactly one operation: found() is answered by the open file without asking the file system
    // again.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().kind, FsOp::Open);
    EXPECT_EQ(in->found().size, board.read("A.DAT").size());
    // The answer is forwarded and not fixed in the wrapper: it is false over the recording file
    // system and true over the POSIX one directly.
    EXPECT_FALSE(wrapper.lists_concurrently());
    EXPECT_TRUE(FileSystemWrapper(posix).lists_concurrently());
}

}  // namespace
}  // namespace zenta::host
