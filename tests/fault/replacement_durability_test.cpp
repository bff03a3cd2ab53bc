// What a power cut right after a replacement or a backup copy and the
// commit it is made for leaves: the new bytes with the old file's permission
// bits, never the bits a new file is created with; a backup made but not yet
// followed by its commit may be gone, the original never is.
#include <gtest/gtest.h>

#include <functional>

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "tests/support/board_dir.h"
#include "tests/support/board_table.h"
#include "tests/support/faulty_fs.h"
#include "tests/support/power_cut_fs.h"

namespace fault_test {
namespace {

using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;
using testing_support::PowerCutFileSystem;
using zenta::OpenMode;

class CutAfterTheStep : public ::testing::Test {
protected:
    CutAfterTheStep() {
        board.write("FILES/A/XFERFILE.DAT", "old catalogue");
        board.set_mode("FILES/A/XFERFILE.DAT", 0640);
    }

    // Runs `step` on DataFiles over `fs`, then cuts the power.
    template <typename Step>
    void run_then_cut(zenta::host::FileSystem& fs, PowerCutFileSystem& durable, Step step) {
        testing_support::BoardTable table(board, fs);
        step(table.files);
        durable.restore_durable_state();
    }

    BoardDir board;
    zenta::host::PosixFileSystem posix;
};

TEST_F(CutAfterTheStep, ACommittedReplacementHasTheOldBits) {
    PowerCutFileSystem durable(posix, board.path());
    run_then_cut(durable, durable, [](zenta::DataFiles& files) {
        auto file = files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        file.keep();
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "new catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
}

TEST_F(CutAfterTheStep, ABackupCopiedWhereNoLinkCanBeMadeHasTheOldBits) {
    PowerCutFileSystem durable(posix, board.path());
    FaultyFileSystem no_links(durable, [](const FsOperation& op) {
        return op.kind == FsOp::Link ? FsDecision::fail(zenta::ErrorCode::PathFileAccess)
                                     : FsDecision::proceed();
    });
    run_then_cut(no_links, durable, [](zenta::DataFiles& files) {
        auto file = files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        files.keep_as_backup("C:\\FILES\\A\\XFERFILE.DAT", "C:\\FILES\\A\\XFERFILE.BAK");
        file.keep();
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "new catalogue");
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), "old catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.BAK"), 0640u);
}

TEST_F(CutAfterTheStep, ACutBetweenBackupAndCommitLeavesTheCatalogueAsItWas) {
    PowerCutFileSystem durable(posix, board.path());
    run_then_cut(durable, durable, [](zenta::DataFiles& files) {
        auto file = files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        files.keep_as_backup("C:\\FILES\\A\\XFERFILE.DAT", "C:\\FILES\\A\\XFERFILE.BAK");
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "old catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
}

// "new" put in place over `dos_path`, its directory synced `when`.
void put_new(zenta::DataFiles& files, const char* dos_path, zenta::DirectorySync when) {
    auto file = files.open_replacement(dos_path, 1, OpenMode::Output);
    files.write_text(1, "new");
    file.keep(when);
}

// Commits whose directory sync waits: what a power cut right after the steps
// finds in FILES/A and FILES/B, each holding a file "old" before.
TEST(DeferredDirectorySync, ACutKeepsNothingPutInPlaceNowWithoutWhatCameBefore) {
    using zenta::DirectorySync::Deferred;
    using zenta::DirectorySync::Now;
    constexpr const char* kA = "C:\\FILES\\A\\X.DAT";
    constexpr const char* kB = "C:\\FILES\\B\\X.DAT";
    const struct {
        const char* steps;
        std::function<void(zenta::DataFiles&)> run;
        const char* a;  // FILES/A/X.DAT after the cut
        const char* b;  // FILES/B/X.DAT after the cut
        bool cut_after_the_table_goes = false;
    } cases[] = {
        {"deferred commit alone", [&](auto& files) { put_new(files, kA, Deferred); }, "old", "old"},
        {"deferred, then synced",
         [&](auto& files) {
             put_new(files, kA, Deferred);
             files.sync_deferred_directories();
         },
         "new", "old"},
        {"deferred in A, then Now in B",
         [&](auto& files) {
             put_new(files, kA, Deferred);
             put_new(files, kB, Now);
         },
         "new", "new"},
        // The table goes when the run ends, whichever way it ends.
        {"deferred, the table gone without a sync",
         [&](auto& files) { put_new(files, kB, Deferred); }, "old", "new", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        BoardDir board;
        board.write("FILES/A/X.DAT", "old");
        board.write("FILES/B/X.DAT", "old");
        zenta::host::PosixFileSystem posix;
        PowerCutFileSystem durable(posix, board.path());
        {
            testing_support::BoardTable table(board, durable);
            c.run(table.files);
            if (!c.cut_after_the_table_goes) durable.restore_durable_state();
        }
        if (c.cut_after_the_table_goes) durable.restore_durable_state();
        EXPECT_EQ(board.read("FILES/A/X.DAT"), c.a);
        EXPECT_EQ(board.read("FILES/B/X.DAT"), c.b);
    }
}

TEST(DeferredDirectorySync, FilesPutInPlaceInOneDirectoryCostOneSyncOfIt) {
    BoardDir board;
    board.write("BBS/ONE.DAT", "old");
    board.write("BBS/TWO.DAT", "old");
    zenta::host::PosixFileSystem posix;
    int dir_syncs = 0;
    FaultyFileSystem counting(posix, [&](const FsOperation& op) {
        if (op.kind == FsOp::SyncDir) ++dir_syncs;
        return FsDecision::proceed();
    });
    testing_support::BoardTable table(board, counting);
    zenta::DataFiles& files = table.files;
    for (const char* name : {"C:\\BBS\\ONE.DAT", "C:\\BBS\\TWO.DAT"}) {
        put_new(files, name, zenta::DirectorySync::Deferred);
    }
    files.sync_deferred_directories();
    files.sync_deferred_directories();  // nothing left to sync
    EXPECT_EQ(dir_syncs, 1);
    EXPECT_EQ(board.read("BBS/ONE.DAT"), "new");
    EXPECT_EQ(board.read("BBS/TWO.DAT"), "new");
}

}  // namespace
}  // namespace fault_test
