// The power-cut model the fault sweep stands on, and the two new ways of
// FaultyFileSystem to fail: the power going, and a disk that fills up.
#include "tests/support/power_cut_fs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace testing_support {
namespace {

using zenta::ErrorCode;
using zenta::host::Access;
using zenta::host::Creation;
using zenta::host::PosixFileSystem;

class PowerCutFs : public ::testing::Test {
protected:
    // The files are put on the board before the file system is made, because what is there at that
    // moment counts as durable: the tests expect "old bytes" and 0640 back without a sync. That is
    // why fs is an optional filled in last.
    PowerCutFs() {
        board.write("DIR/OLD.DAT", "old bytes");
        board.set_mode("DIR/OLD.DAT", 0640);
        board.make_dir("OTHER");
        fs.emplace(posix, board.path());
    }

    std::string at(const std::string& relative) const { return board.at(relative); }

    // With sync false the bytes are live but lost at the restore. The directory is not synced
    // here, so a new name needs its own sync_dir in either case.
    void write_file(const std::string& relative, const std::string& bytes, bool sync,
                    Creation creation = Creation::Truncate) {
        auto file = fs->open(at(relative), {Access::ReadWrite, creation});
        file->write_at(0, bytes.data(), bytes.size());
        if (sync) file->sync();
    }

    nlink_t links(const std::string& relative) const {
        struct stat st {};
        ::stat(at(relative).c_str(), &st);
        return st.st_nlink;
    }

    BoardDir board;
    PosixFileSystem posix;
    std::optional<PowerCutFileSystem> fs;
};

TEST_F(PowerCutFs, BytesWrittenSinceTheLastSyncAreLost) {
    write_file("DIR/OLD.DAT", "synced", true);
    write_file("DIR/OLD.DAT", "NOT SYNCED AT ALL", false);
    EXPECT_EQ(board.read("DIR/OLD.DAT"), "NOT SYNCED AT ALL");  // the live file
    fs->restore_durable_state();
    EXPECT_EQ(board.read("DIR/OLD.DAT"), "synced");
}

TEST_F(PowerCutFs, ANewNameLastsOnlyOnceItsDirectoryIsSynced) {
    write_file("DIR/A.NEW", "a", true);
    write_file("DIR/B.NEW", "b", true);
    fs->sync_dir(at("DIR"));
    // The bytes are synced, but DIR was last synced before this name existed, so the whole file is
    // lost.
    write_file("DIR/C.NEW", "c", true);
    write_file("OTHER/D.NEW", "d", false);
    fs->sync_dir(at("OTHER"));  // its name is durable, its bytes are not
    fs->restore_durable_state();
    EXPECT_EQ(board.read("DIR/A.NEW"), "a");
    EXPECT_EQ(board.read("DIR/B.NEW"), "b");
    EXPECT_FALSE(board.exists("DIR/C.NEW"));
    EXPECT_EQ(board.read("OTHER/D.NEW"), "");
}

TEST_F(PowerCutFs, ARenameBeforeItsDirectoryIsSyncedIsUndone) {
    write_file("DIR/TEMP", "new bytes", true);
    fs->rename(at("DIR/TEMP"), at("DIR/OLD.DAT"));
    EXPECT_EQ(board.read("DIR/OLD.DAT"), "new bytes");
    fs->restore_durable_state();
    // The temporary name was never durable either: the old file is all there is.
    EXPECT_EQ(board.read("DIR/OLD.DAT"), "old bytes");
    EXPECT_FALSE(board.exists("DIR/TEMP"));
    EXPECT_EQ(board.mode("DIR/OLD.DAT"), 0640u);
}

TEST_F(PowerCutFs, ARenameOverAnOldFileLastsOnceSynced) {
    write_file("DIR/TEMP", "new bytes", true);
    fs->sync_dir(at("DIR"));
    fs->rename(at("DIR/TEMP"), at("DIR/OLD.DAT"));
    // Makes both halves of the rename durable: the new bytes under the old name, and TEMP gone
    // although the sync above had made that name durable.
    fs->sync_dir(at("DIR"));
    fs->restore_durable_state();
    EXPECT_EQ(board.read("DIR/OLD.DAT"), "new bytes");
    EXPECT_FALSE(board.exists("DIR/TEMP"));
}

TEST_F(PowerCutFs, ALinkIsOneFileUnderTwoNames) {
    const auto held = fs->open_dir(at("DIR"));
    fs->place(*held, "OLD.DAT", *held, "OLD.BAK", zenta::host::Placement::Link);
    fs->place(*held, "OLD.DAT", *held, "NOT.YET", zenta::host::Placement::Link);
    fs->sync_dir(at("DIR"));
    fs->remove(at("DIR/NOT.YET"));  // not synced: the name comes back
    // Truncate keeps the same file, so writing through OLD.DAT reaches the other names too. The
    // names are durable already, so the file's own sync is enough.
    write_file("DIR/OLD.DAT", "later", true);
    fs->restore_durable_state();
    EXPECT_EQ(board.read("DIR/OLD.BAK"), "later");
    EXPECT_EQ(board.read("DIR/NOT.YET"), "later");
    // Counts OLD.DAT, OLD.BAK and NOT.YET. The restore must bring back links to one file; three
    // copies with equal bytes would pass the reads above.
    EXPECT_EQ(links("DIR/OLD.DAT"), 3u);
}

TEST_F(PowerCutFs, PermissionBitsAreDurableWithTheFilesSync) {
    write_file("DIR/A.NEW", "a", false);
    fs->set_mode(at("DIR/A.NEW"), 0600);
    // This second write is here for its sync, which makes the 0600 set above durable; the first
    // write was not synced.
    write_file("DIR/A.NEW", "a", true, Creation::MustExist);
    fs->set_mode(at("DIR/A.NEW"), 0644);  // after the sync: not durable
    fs->sync_dir(at("DIR"));
    fs->set_mode(at("DIR/OLD.DAT"), 0666);  // never synced
    fs->restore_durable_state();
    EXPECT_EQ(board.mode("DIR/A.NEW"), 0600u);
    EXPECT_EQ(board.mode("DIR/OLD.DAT"), 0640u);
}

TEST_F(PowerCutFs, AfterTheRestoreTheDurableStateIsTheLiveOne) {
    write_file("DIR/A.NEW", "a", true);
    fs->sync_dir(at("DIR"));
    fs->restore_durable_state();
    // No directory sync follows, so the second restore must go back to the state the first one
    // left, with A.NEW in it.
    fs->remove(at("DIR/A.NEW"));
    fs->restore_durable_state();
    EXPECT_EQ(board.read("DIR/A.NEW"), "a");
}

TEST(FaultyFsPowerCut, TheCutStopsThatOperationAndEveryLaterOne) {
    BoardDir board;
    PosixFileSystem posix;
    // The open is operation 1 and passes, so the cut strikes the write.
    FaultyFileSystem fs(posix, Fault{.at = 2, .power_cut = true});
    auto file = fs.open(board.at("A.DAT"), {Access::ReadWrite, Creation::Truncate});
    EXPECT_THROW(file->write_at(0, "x", 1), PowerCut);
    EXPECT_THROW(fs.stat(board.path()), PowerCut);
    EXPECT_THROW(file->sync(), PowerCut);
    EXPECT_EQ(fs.injected(), 3);
    EXPECT_EQ(board.read("A.DAT"), "");  // nothing reached the disk
}

TEST(FaultyFsDiskFull, TheNthWriteIsShortAndAFullDiskTakesNoMore) {
    BoardDir board;
    PosixFileSystem posix;
    for (const bool stays_full : {false, true}) {
        FaultyFileSystem fs(posix, disk_fills_at(2, stays_full));
        auto file = fs.open(board.at("A.DAT"), {Access::ReadWrite, Creation::Truncate});
        EXPECT_EQ(file->write_at(0, "ab", 2), 2u);
        // This is the short write: 2 of its 4 bytes are stored, and the count returned is the only
        // sign of it.
        EXPECT_EQ(file->write_at(2, "cdef", 4), 2u);
        const auto third = board_code_of([&] { file->write_at(4, "gh", 2); });
        // The third write adds its 2 bytes only when space is back, hence the size below of 2 + 2
        // = 4 on a full disk and 2 + 2 + 2 = 6 otherwise.
        EXPECT_EQ(third, stays_full ? std::optional(ErrorCode::DiskFull) : std::nullopt);
        // Everything but writing still works.
        EXPECT_EQ(fs.stat(board.at("A.DAT")).size, stays_full ? 4u : 6u);
        file->truncate(1);
        EXPECT_EQ(board.read("A.DAT"), "a");
    }
}

}  // namespace
}  // namespace testing_support
