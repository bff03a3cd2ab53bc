// What a power cut right after a replacement or a backup copy and the
// commit it is made for leaves: the new bytes with the old file's permission
// bits, never the bits a new file is created with; a backup made but not yet
// followed by its commit may be gone, the original never is.
#include <gtest/gtest.h>

#include "linefile/data_file.h"
#include "linefile/host/dos_paths.h"
#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"
#include "tests/support/power_cut_fs.h"

namespace fault_test {
namespace {

using linefile::OpenMode;
using testing_support::BoardDir;
using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;
using testing_support::PowerCutFileSystem;

class CutAfterTheStep : public ::testing::Test {
protected:
    CutAfterTheStep() {
        board.write("FILES/A/XFERFILE.DAT", "old catalogue");
        board.set_mode("FILES/A/XFERFILE.DAT", 0640);
    }

    // Runs `step` on DataFiles over `fs`, then cuts the power.
    template <typename Step>
    void run_then_cut(linefile::host::FileSystem& fs, PowerCutFileSystem& durable, Step step) {
        linefile::host::DosPaths paths(fs, linefile::host::DriveMap::parse("C=" + board.path()),
                                       board.path());
        linefile::DataFiles files(fs, paths);
        step(files);
        durable.restore_durable_state();
    }

    BoardDir board;
    linefile::host::PosixFileSystem posix;
};

TEST_F(CutAfterTheStep, ACommittedReplacementHasTheOldBits) {
    PowerCutFileSystem durable(posix, board.path());
    run_then_cut(durable, durable, [](linefile::DataFiles& files) {
        files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        files.commit_replacement(2);
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "new catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
}

TEST_F(CutAfterTheStep, ABackupCopiedWhereNoLinkCanBeMadeHasTheOldBits) {
    PowerCutFileSystem durable(posix, board.path());
    FaultyFileSystem no_links(durable, [](const FsOperation& op) {
        return op.kind == FsOp::Link ? FsDecision::fail(linefile::ErrorCode::PathFileAccess)
                                     : FsDecision::proceed();
    });
    run_then_cut(no_links, durable, [](linefile::DataFiles& files) {
        files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        files.keep_as_backup("C:\\FILES\\A\\XFERFILE.DAT", "C:\\FILES\\A\\XFERFILE.BAK");
        files.commit_replacement(2);
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "new catalogue");
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), "old catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.BAK"), 0640u);
}

TEST_F(CutAfterTheStep, ACutBetweenBackupAndCommitLeavesTheCatalogueAsItWas) {
    PowerCutFileSystem durable(posix, board.path());
    run_then_cut(durable, durable, [](linefile::DataFiles& files) {
        files.open_replacement("C:\\FILES\\A\\XFERFILE.DAT", 2, OpenMode::Output);
        files.write_text(2, "new catalogue");
        files.keep_as_backup("C:\\FILES\\A\\XFERFILE.DAT", "C:\\FILES\\A\\XFERFILE.BAK");
    });
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "old catalogue");
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
}

}  // namespace
}  // namespace fault_test
