// The fault-injecting file system that the failure tests of both programs
// stand on: it must count every operation and fail exactly where told.
#include "tests/support/faulty_fs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "tests/support/board_dir.h"

namespace testing_support {
namespace {

using testing_support::board_code_of;
using zenta::ErrorCode;
using zenta::host::Access;
using zenta::host::Creation;
using zenta::host::PosixFileSystem;

// Every kind of operation once (each open too), in this order.
const std::vector<FsOp> kScenarioKinds = {
    FsOp::Open,    FsOp::WriteAt, FsOp::Sync,   FsOp::Size,    FsOp::ReadAt, FsOp::Truncate,
    FsOp::Open,    FsOp::OpenDir, FsOp::Open,   FsOp::ReadAt,  FsOp::Open,   FsOp::Size,
    FsOp::Lock,    FsOp::Stat,    FsOp::List,   FsOp::OpenDir, FsOp::Link,   FsOp::Rename,
    FsOp::SetMode, FsOp::SyncDir, FsOp::Remove,
};

// Makes its calls in the order of kScenarioKinds, so a change to one needs the same change in the
// other. The first call that throws ends the run, and files made up to then stay on the board.
void scenario(zenta::host::FileSystem& fs, const BoardDir& dir) {
    {
        // Truncate makes the file or empties one left by an earlier run, so the scenario can start
        // over an old A.DAT.
        auto file = fs.open(dir.at("A.DAT"), {Access::ReadWrite, Creation::Truncate});
        file->write_at(0, "hello", 5);
        file->sync();
        file->size();
        char back[5];
        file->read_at(0, back, 5);
        // Leaves "hell", the four bytes that the read through the held directory asks for below.
        file->truncate(4);
    }
    fs.open(dir.at("A.DAT"), {Access::Read, Creation::MustExist});
    {
        const auto held = fs.open_dir(dir.path());
        const auto in = fs.open(dir.at("A.DAT"), {Access::Read, Creation::MustExist}, held.get());
        char back[4];
        in->read_at(0, back, 4);  // a file opened in a directory counts its calls too
        // A length asked of the host is an open and the size of what it opened.
        fs.open(dir.at("A.DAT"), {}, held.get())->size();
    }
    fs.lock(dir.at("A.DAT"), zenta::host::LockMode::Exclusive);
    fs.stat(dir.at("A.DAT"));
    fs.list(dir.path());
    const auto board = fs.open_dir(dir.path());
    // A link never replaces, so B.DAT must be free here. That is why the tests which repeat the
    // scenario clear the board between runs.
    fs.place(*board, "A.DAT", *board, "B.DAT", zenta::host::Placement::Link);
    fs.rename(dir.at("B.DAT"), dir.at("C.DAT"));
    fs.set_mode(dir.at("C.DAT"), 0600);
    fs.sync_dir(dir.path());
    fs.remove(dir.at("C.DAT"));
}

class FaultyFs : public ::testing::Test {
protected:
    BoardDir dir;
    PosixFileSystem posix;
};

TEST_F(FaultyFs, CountsEveryOperationAndShowsItToTheHook) {
    std::vector<FsOp> seen;
    std::vector<std::int64_t> numbers;
    // The hook sees each operation before it is carried out and decides its fate; proceed() lets
    // it through, so injected() stays at zero.
    FaultyFileSystem fs(posix, [&](const FsOperation& op) {
        seen.push_back(op.kind);
        numbers.push_back(op.number);
        return FsDecision::proceed();
    });
    scenario(fs, dir);
    EXPECT_EQ(seen, kScenarioKinds);
    EXPECT_EQ(fs.operations(), static_cast<std::int64_t>(kScenarioKinds.size()));
    // Numbers start at 1, not 0: operation n is kScenarioKinds[n - 1], which the next test relies
    // on.
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), fs.operations());
    EXPECT_EQ(fs.injected(), 0);
}

TEST_F(FaultyFs, ATransientFaultFailsExactlyTheNthOperationOnce) {
    std::int64_t n = 1;
    // No upper bound is needed: n grows until the scenario ends before operation n is reached.
    // With 21 kinds that is n = 22, where nothing is injected and the loop stops.
    for (;; ++n) {
        FaultyFileSystem fs(posix, Fault{.at = n, .code = ErrorCode::MediaError});
        const auto code = board_code_of([&] { scenario(fs, dir); });
        if (fs.injected() == 0) {
            EXPECT_EQ(code, std::nullopt);
            break;
        }
        if (kScenarioKinds[static_cast<std::size_t>(n - 1)] == FsOp::OpenDir) {
            // The one operation that cannot fail: the directory is then
            // named only, and opens in it go by path.
            EXPECT_EQ(code, std::nullopt) << "n=" << n;
            EXPECT_EQ(fs.injected(), 1);
            // Clears what the run left, whichever of the names exist. The scenario goes on to its
            // end here, so A.DAT at least is still there.
            for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) std::remove(dir.at(name).c_str());
            continue;
        }
        EXPECT_EQ(code, ErrorCode::MediaError) << "n=" << n;
        // Has to be checked before the stat below, which is an operation itself and raises the
        // count to n + 1.
        EXPECT_EQ(fs.operations(), n) << "the scenario stops at the failing operation";
        EXPECT_EQ(fs.injected(), 1);
        // Once: the next operation goes through.
        EXPECT_EQ(board_code_of([&] { fs.stat(dir.path()); }), std::nullopt) << "n=" << n;
        // A run stopped at the rename (n = 18) leaves B.DAT behind. The link of the next run would
        // then fail with FileExists before reaching the operation under test.
        for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) std::remove(dir.at(name).c_str());
    }
    EXPECT_EQ(n - 1, static_cast<std::int64_t>(kScenarioKinds.size()));
}

TEST_F(FaultyFs, APersistentFaultFailsEveryLaterOperationToo) {
    // The open is operation 1 and goes through. The write, the stat and the sync are operations 2,
    // 3 and 4 and all fail, which gives the three injected faults below.
    FaultyFileSystem fs(posix, Fault{.at = 2, .code = ErrorCode::DiskNotReady, .persistent = true});
    auto file = fs.open(dir.at("A.DAT"), {Access::Write, Creation::Truncate});
    EXPECT_EQ(board_code_of([&] { file->write_at(0, "x", 1); }), ErrorCode::DiskNotReady);
    EXPECT_EQ(board_code_of([&] { fs.stat(dir.path()); }), ErrorCode::DiskNotReady);
    EXPECT_EQ(board_code_of([&] { file->sync(); }), ErrorCode::DiskNotReady);
    EXPECT_EQ(fs.injected(), 3);
    EXPECT_EQ(dir.read("A.DAT"), "");  // the failed write stored nothing
}

TEST_F(FaultyFs, AnErrnoFaultTakesTheCodeThePathWouldGive) {
    // A.DAT is never made, so a real open would give FileNotFound. The EROFS row thus shows the
    // injected errno at work, and the two ENOENT rows differ only in whether the directory exists.
    const struct {
        int err;
        const char* relative;
        ErrorCode code;
    } cases[] = {
        {ENOENT, "A.DAT", ErrorCode::FileNotFound},
        {ENOENT, "NODIR/A.DAT", ErrorCode::PathNotFound},
        {EROFS, "A.DAT", ErrorCode::PermissionDenied},
    };
    for (const auto& c : cases) {
        FaultyFileSystem fs(posix, Fault{.at = 1, .err = c.err});
        EXPECT_EQ(board_code_of([&] {
                      fs.open(dir.at(c.relative), {Access::Read, Creation::MustExist});
                  }),
                  c.code)
            << c.relative;
    }
}

TEST_F(FaultyFs, APartialWriteStoresHalfAndReturnsTheShortCount) {
    FaultyFileSystem fs(
        posix,
        Fault{.at = 2, .code = ErrorCode::DiskFull, .persistent = true, .partial_write = true});
    auto file = fs.open(dir.at("A.DAT"), {Access::Write, Creation::Truncate});
    // The short write is no error: 6 bytes asked, 3 stored, 3 returned. A caller has to compare
    // the count to notice it.
    EXPECT_EQ(file->write_at(0, "abcdef", 6), 3u);
    EXPECT_EQ(dir.read("A.DAT"), "abc");
    // Only the operation named by at is halved. The persistent fault makes this later write throw,
    // and both count as injected.
    EXPECT_EQ(board_code_of([&] { file->write_at(3, "def", 3); }), ErrorCode::DiskFull);
    EXPECT_EQ(fs.injected(), 2);
}

TEST_F(FaultyFs, APartialWriteFaultOnAnotherOperationFailsIt) {
    // There are no bytes to halve in a list, so partial_write has no effect and the fault is
    // thrown with its code as usual.
    FaultyFileSystem fs(posix, Fault{.at = 1, .code = ErrorCode::DiskFull, .partial_write = true});
    EXPECT_EQ(board_code_of([&] { fs.list(dir.path()); }), ErrorCode::DiskFull);
}

}  // namespace
}  // namespace testing_support
