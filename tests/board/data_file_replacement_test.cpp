// Replacing board files whole, keeping backups, and what the files hold when
// the host fails part of the way.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/file_block.h"
#include "tests/board/data_file_fixture.h"
#include "tests/support/board_table.h"
#include "tests/support/faulty_fs.h"

namespace zenta_test {
namespace {

using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsHook;
using testing_support::FsOp;
using testing_support::FsOperation;
using zenta::host::DosPaths;
using zenta::host::DriveMap;

// The DOS path of what the tests check on the host as FILES/A/XFERFILE.DAT under the board
// directory.
constexpr const char* kCatalogue = "C:\\FILES\\A\\XFERFILE.DAT";
constexpr const char* kBackup = "C:\\FILES\\A\\XFERFILE.BAK";

// The board through a file system that fails where `hook` says.
class FailingBoard : public ::testing::Test {
protected:
    // The order of these members matters: `faulty` wraps `posix`, `table` is built on `dir` and
    // `faulty`, and the two references at the end point into `table`. Destruction runs the other
    // way, so the table can still use the file system and the directory while it cleans up.
    testing_support::BoardDir dir;
    zenta::host::PosixFileSystem posix;
    FsHook hook;  // empty: everything goes through
    // The lambda looks at `hook` anew for each operation, so a test can set or clear it halfway
    // and the very next operation feels it.
    FaultyFileSystem faulty{
        posix, [this](const FsOperation& op) { return hook ? hook(op) : FsDecision::proceed(); }};
    testing_support::BoardTable table{dir, faulty};
    DosPaths& paths = table.paths;
    DataFiles& files = table.files;

    // Fails every operation of one kind on paths containing `part`.
    static FsHook failing(FsOp kind, ErrorCode code, std::string part = "") {
        // Everything is captured by value because the hook is kept and called after this function
        // has returned. An empty `part` is found in any path, so by default the kind alone
        // decides.
        return [=](const FsOperation& op) {
            return op.kind == kind && op.path.find(part) != std::string::npos
                       ? FsDecision::fail(code)
                       : FsDecision::proceed();
        };
    }
    // Names in a board directory that are no board file: temporary ones.
    std::vector<std::string> strays(const std::string& relative_dir) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.at(relative_dir))) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".")) names.push_back(name);
        }
        return names;
    }
};

// Record n of a test catalogue: one line naming the record and the file.
void write_records(DataFiles& files, int number, const std::string& tag, int count) {
    // Records are addressed by number from 1 up, so calling this again on the same file overwrites
    // from the first record. Only the line at the front is set; the rest of each record is
    // whatever the buffer holds.
    for (int r = 1; r <= count; ++r) {
        files.write_text(number, tag + std::to_string(r));
        files.end_line(number);
        files.write_record(number, r);
    }
}

using Replacing = FailingBoard;

// Until keep() the new contents live in one temporary file beside the target, and readers of the
// target see the old bytes. The mode 0640 is set by hand so that a commit which gave the file
// default bits would be noticed.
TEST_F(Replacing, TargetChangesOnlyAtCommitAndKeepsItsModeBits) {
    dir.write("FILES/A/XFERFILE.DAT", "old catalogue");
    dir.set_mode("FILES/A/XFERFILE.DAT", 0640);
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Record, 256);
    write_records(files, 1, "NEW", 3);
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "old catalogue");
    const auto temp = strays("FILES/A");
    ASSERT_EQ(temp.size(), 1u);
    EXPECT_TRUE(temp[0].starts_with(".zenta-run")) << temp[0];

    file.keep();
    EXPECT_FALSE(files.is_open(1));
    const std::string bytes = dir.read("FILES/A/XFERFILE.DAT");
    ASSERT_EQ(bytes.size(), 3u * 256);
    // Record 2 starts at byte 256; six bytes cover "NEW2" and its line end.
    EXPECT_EQ(bytes.substr(256, 6), "NEW2\r\n");
    EXPECT_EQ(dir.mode("FILES/A/XFERFILE.DAT"), 0640u);
    EXPECT_TRUE(strays("FILES/A").empty());
    // A successful keep closes the number and uses up the handle, so a second one has nothing to
    // commit.
    EXPECT_EQ(code_of([&] { file.keep(); }), ErrorCode::BadFileNumber);
}

// An ordinary file is created next to it for comparison, so the expected mode bits need not be
// spelled out and the test does not depend on the umask it runs under.
TEST_F(Replacing, AMissingTargetIsCreatedWithTheUsualModeBits) {
    files.open_file("C:\\PLAIN.TXT", 2, OpenMode::Output);
    auto file = files.open_replacement("C:\\BULLETIN.TXT", 1, OpenMode::Output);
    files.write_text(1, "Top 10");
    files.end_line(1);
    EXPECT_FALSE(files.exists("C:\\BULLETIN.TXT"));
    file.keep();
    EXPECT_EQ(dir.read("BULLETIN.TXT"), "Top 10\r\n");
    EXPECT_EQ(dir.mode("BULLETIN.TXT"), dir.mode("PLAIN.TXT"));
    // The same question was answered with no before the commit. The new name has to be known to
    // the run at once, not just present on disk.
    EXPECT_TRUE(files.exists("C:\\BULLETIN.TXT"));
}

TEST_F(Replacing, LargeContentsArriveWholeAndCanBeReadBeforeTheCommit) {
    dir.make_dir("FILES/A");
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Record, 256);
    write_records(files, 1, "R", 2000);
    // Writes are gathered into chunks, so some of the 2000 records may not have reached the
    // temporary yet. Counting and reading must take them in all the same.
    EXPECT_EQ(files.record_count(1), 2000);
    files.read_record(1, 1234);
    EXPECT_EQ(files.read_line(1), "R1234");
    // One past the last record: a short read, as in any record file. The write after it must still
    // land on record 1 and not where the reading stopped.
    files.read_record(1, 2001);
    EXPECT_TRUE(files.file(1).short_read);
    write_records(files, 1, "S", 1);  // rewrite record 1 after reading
    file.keep();

    const std::string bytes = dir.read("FILES/A/XFERFILE.DAT");
    ASSERT_EQ(bytes.size(), 2000u * 256);
    EXPECT_EQ(bytes.substr(0, 4), "S1\r\n");
    // Record 2000 starts at 1999 * 256 = 511744, so the rewrite of record 1 neither cut the file
    // nor moved its end.
    EXPECT_EQ(bytes.substr(1999 * 256, 7), "R2000\r\n");
}

TEST_F(Replacing, EveryWayOfNotKeepingDiscards) {
    dir.write("FILES/A/XFERFILE.DAT", "old");
    const auto before = dir.snapshot();
    const struct {
        const char* way;
        // Gets the handle so that a way can drop it or move from it; the first two ways leave the
        // handle alone and close the number behind its back.
        std::function<void(zenta::Replacement&)> leave;
    } ways[] = {
        {"number closed", [&](zenta::Replacement&) { files.close_file(1); }},
        {"all closed", [&](zenta::Replacement&) { files.close_all(); }},
        {"handle let go", [](zenta::Replacement& file) { file = {}; }},
        {"handle moved and let go",
         [](zenta::Replacement& file) { zenta::Replacement gone = std::move(file); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Both modes are tried because their data takes different paths: records go out through
        // write_record, text straight from write_text.
        for (const OpenMode mode : {OpenMode::Record, OpenMode::Output}) {
            auto file = files.open_replacement(kCatalogue, 1, mode, 256);
            if (mode == OpenMode::Record) {
                write_records(files, 1, "X", 2);
            } else {
                files.write_text(1, "partial");
            }
            w.leave(file);
            EXPECT_FALSE(files.is_open(1));
            // The snapshot covers the whole board directory, so a temporary left behind fails here
            // just as a changed target would.
            EXPECT_EQ(dir.snapshot(), before);
            EXPECT_EQ(code_of([&] { file.keep(); }), ErrorCode::BadFileNumber);
            // The number is free again, and a handle gone does not close it.
            files.open_file("C:\\FILES\\A\\XFERFILE.DAT", 1, OpenMode::Input);
            // In the first two ways the handle still exists while its number already belongs to
            // another file. Letting it go must affect only its own replacement, so it has to tell
            // that one from whatever holds the number now.
            file = {};
            EXPECT_TRUE(files.is_open(1));
            files.close_file(1);
        }
    }
}

TEST_F(Replacing, DestroyingTheTableDuringAnErrorDiscards) {
    dir.write("FILES/A/XFERFILE.DAT", "old");
    const auto before = dir.snapshot();
    try {
        // A table of its own, so that leaving the try block destroys it. The handle is declared
        // after it and therefore goes first, while the table is still there.
        DataFiles run(paths);
        auto file = run.open_replacement(kCatalogue, 1, OpenMode::Output);
        run.write_text(1, "half a catalogue");
        zenta::raise(ErrorCode::DiskFull);
    } catch (const zenta::BoardError&) {
    }
    EXPECT_EQ(dir.snapshot(), before);
}

TEST_F(Replacing, ATemporaryNameInUseIsPassedOver) {
    dir.write("FILES/A/XFERFILE.DAT", "old");
    dir.write("FILES/A/.XFERFILE.DAT.new1", "someone else's");
    // In use: another run holds it.
    const auto held =
        posix.lock(dir.at("FILES/A/.XFERFILE.DAT.new1"), zenta::host::LockMode::Exclusive);
    // The lock is held until the end of the test, so the name stays in use for both the open and
    // the commit. The run must neither write to that file nor clear it away.
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Output);
    files.write_text(1, "new");
    file.keep();
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "new");
    EXPECT_EQ(dir.read("FILES/A/.XFERFILE.DAT.new1"), "someone else's");
}

// Temporaries of runs that stopped go with the next replacement made in
// their directory; one another run holds (a board sharing the directory),
// names of other makers and other directories stay.
TEST_F(Replacing, TemporariesLeftByStoppedRunsAreRemovedWhereNoRunHoldsThem) {
    // The third name belongs to a file this test does not replace: leftovers are recognised by the
    // form of their name, not by the target at hand.
    const std::vector<std::string> stale = {
        "FILES/A/.XFERFILE.DAT.new1", "FILES/A/.XFERFILE.BAK.new12", "FILES/A/.INDEX.MSB.new3"};
    const std::vector<std::string> kept = {
        "FILES/A/.XFERFILE.DAT.new2",  // held by a run still at work
        "FILES/A/XFERFILE.DAT.new1",   // no leading dot: not ours
        "FILES/A/.notes.newer",        // no number after ".new"
        "FILES/A/.new4",               // no name before it
        "FILES/B/.XFERFILE.DAT.new1",  // a directory this run does not work in
    };
    dir.write("FILES/A/XFERFILE.DAT", "old");
    for (const auto& path : stale) dir.write(path, "stopped");
    for (const auto& path : kept) dir.write(path, "other");
    const auto held =
        posix.lock(dir.at("FILES/A/.XFERFILE.DAT.new2"), zenta::host::LockMode::Exclusive);
    std::vector<std::string> told;
    // Set before the first replacement is opened, since opening one is what starts the cleaning.
    // The paths reported are host paths, which is why the expected ones are built with dir.at.
    files.when_stale_removed([&](const std::string& path) { told.push_back(path); });

    // The second round finds the directory already cleaned. It must report nothing again, or the
    // lists compared below would differ in length.
    for (const std::string name : {"XFERFILE.DAT", "XFERFILE.BAK"}) {  // twice in one directory
        auto file = files.open_replacement("C:\\FILES\\A\\" + name, 1, OpenMode::Output);
        files.write_text(1, "new");
        file.keep();
    }
    for (const auto& path : stale) EXPECT_FALSE(dir.exists(path)) << path;
    for (const auto& path : kept) EXPECT_EQ(dir.read(path), "other") << path;
    std::vector<std::string> expected;
    for (const auto& path : stale) expected.push_back(dir.at(path));
    // The order of removal is not part of the rule, so both lists are sorted before they are
    // compared.
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);  // each once
}

// The look for stale temporaries takes the names from the listing the run
// already made of the directory: a section of tens of thousands of files is
// not listed a second time for it.
TEST_F(Replacing, TheLookForStaleTemporariesListsNoDirectoryTwice) {
    dir.write("FILES/A/XFERFILE.DAT", "old");
    dir.write("FILES/A/.XFERFILE.DAT.new1", "stopped");
    int listings = 0;
    hook = [&](const FsOperation& op) {
        // Only listings of this one directory count; those of its parents, needed to resolve the
        // path, are left out.
        if (op.kind == FsOp::List && op.path == dir.at("FILES/A")) ++listings;
        return FsDecision::proceed();
    };
    files.open_file(kCatalogue, 2, OpenMode::Input);  // as a run reads the catalogue first
    files.close_file(2);
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Output);
    files.write_text(1, "new");
    file.keep();
    // The open for Input accounts for the one listing. The replacement, its cleaning and its
    // commit must all manage with that one.
    EXPECT_EQ(listings, 1);
    EXPECT_FALSE(dir.exists("FILES/A/.XFERFILE.DAT.new1"));
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "new");
}

// A run's own temporary is locked while it writes it, so a second run that
// cleans the directory meanwhile leaves it be.
TEST_F(Replacing, ARunsOwnTemporaryIsNotTakenForAStaleOne) {
    dir.write("FILES/A/XFERFILE.DAT", "old");
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Output);
    files.write_text(1, "new");
    {
        // A second table on the same paths stands for another run. Opening its replacement cleans
        // the shared directory, and leaving the block discards that replacement again.
        DataFiles other(paths);
        auto its = other.open_replacement("C:\\FILES\\A\\XFERFILE.BAK", 1, OpenMode::Output);
    }
    // Had the other run removed the temporary, the commit would have nothing to put in the
    // target's place.
    file.keep();
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "new");
}

TEST_F(Replacing, DeletingByPatternSparesOpenReplacements) {
    dir.write("FILES/A/OLD.ZIP", "zip");
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Output);
    files.write_text(1, "new");
    // A path ending in a backslash stands for all files in the directory. The temporary lies in
    // that directory too and must be passed over, or the commit below would fail.
    files.delete_files("C:\\FILES\\A\\");
    EXPECT_FALSE(dir.exists("FILES/A/OLD.ZIP"));
    file.keep();
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "new");
}

TEST_F(Replacing, WritesAreCollectedIntoLargeChunks) {
    dir.make_dir("FILES/A");
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Record, 256);
    int writes = 0;
    // Installed after the replacement is opened, so only writes made for the records and the
    // commit are counted.
    hook = [&](const FsOperation& op) {
        if (op.kind == FsOp::WriteAt) ++writes;
        return FsDecision::proceed();
    };
    write_records(files, 1, "R", 2000);
    file.keep();
    // 2000 * 256 = 512000 bytes. Whole blocks account for the quotient and one more write for the
    // rest; a write for each record would come to 2000.
    EXPECT_LE(writes, 2000 * 256 / zenta::kBlockSize + 1);
}

// Each kind is an operation the commit needs, and a failure of any one must have the same outcome:
// the error is passed on, the target is untouched, the number is closed and no temporary remains.
TEST_F(Replacing, AFailedCommitKeepsTheTargetAndClosesTheNumber) {
    for (const FsOp kind :
         {FsOp::WriteAt, FsOp::Sync, FsOp::EntryIn, FsOp::SetFileMode, FsOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(kind));
        dir.write("FILES/A/XFERFILE.DAT", "old");
        hook = {};
        auto file = files.open_replacement(kCatalogue, 1, OpenMode::Output);
        files.write_text(1, "new");
        // Set only now, so that opening goes through and the failure falls within keep(). A
        // failing WriteAt also shows up there, because the short text is still waiting to be
        // written.
        hook = failing(kind, ErrorCode::MediaError);
        EXPECT_EQ(code_of([&] { file.keep(); }), ErrorCode::MediaError);
        hook = {};
        EXPECT_FALSE(files.is_open(1));
        EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "old");
        EXPECT_TRUE(strays("FILES/A").empty());
    }
}

using Backups = FailingBoard;

// The backup is made by linking, so no bytes are copied and both names lead to one file. An
// existing backup is not replaced: a caller who wants a new one has to delete the old one first.
TEST_F(Backups, TheBackupIsASecondNameOfTheOriginal) {
    dir.write("FILES/A/XFERFILE.DAT", "catalogue");
    files.keep_as_backup(kCatalogue, kBackup);
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.DAT"), "catalogue");
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.BAK"), "catalogue");
    EXPECT_TRUE(std::filesystem::equivalent(dir.at("FILES/A/XFERFILE.DAT"),
                                            dir.at("FILES/A/XFERFILE.BAK")));
    EXPECT_EQ(code_of([&] { files.keep_as_backup(kCatalogue, kBackup); }), ErrorCode::FileExists);
    EXPECT_EQ(
        code_of([&] { files.keep_as_backup("C:\\FILES\\A\\NONE.DAT", "C:\\FILES\\A\\N.BAK"); }),
        ErrorCode::FileNotFound);
    EXPECT_FALSE(dir.exists("FILES/A/N.BAK"));
}

TEST_F(Backups, WhereTheHostCannotLinkADurableCopyIsMade) {
    std::string contents;
    // Multiplying by 7 runs through all 256 byte values before repeating, so the copy is tested
    // with zero bytes, line ends and SUB among the data.
    for (int i = 0; i < 100000; ++i) contents.push_back(static_cast<char>(i * 7));
    dir.write("FILES/A/XFERFILE.DAT", contents);
    dir.set_mode("FILES/A/XFERFILE.DAT", 0604);
    int syncs = 0;
    hook = [&](const FsOperation& op) {
        if (op.kind == FsOp::Sync) ++syncs;
        // A refused link with this code means the host cannot do it, and the backup falls back to
        // copying. Compare the FileExists case in the next test, which must not fall back.
        return op.kind == FsOp::Link ? FsDecision::fail(ErrorCode::PathFileAccess)
                                     : FsDecision::proceed();
    };
    files.keep_as_backup(kCatalogue, kBackup);
    EXPECT_EQ(dir.read("FILES/A/XFERFILE.BAK"), contents);
    EXPECT_EQ(dir.mode("FILES/A/XFERFILE.BAK"), 0604u);
    EXPECT_FALSE(std::filesystem::equivalent(dir.at("FILES/A/XFERFILE.DAT"),
                                             dir.at("FILES/A/XFERFILE.BAK")));
    // One sync for the copy: without it the backup could be lost in a crash after the original has
    // been replaced.
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(strays("FILES/A").empty());
}

TEST_F(Backups, ABackupThatAppearsMeanwhileIsNotOverwritten) {
    dir.write("FILES/A/XFERFILE.DAT", "catalogue");
    // No backup is on disk, yet the link reports one, as if another run had made it between the
    // check and the link. Copying instead would overwrite that file, so the error has to come out.
    hook = failing(FsOp::Link, ErrorCode::FileExists);
    EXPECT_EQ(code_of([&] { files.keep_as_backup(kCatalogue, kBackup); }), ErrorCode::FileExists);
    EXPECT_FALSE(dir.exists("FILES/A/XFERFILE.BAK"));
}

// The catalogue rewrite: new catalogue into a replacement, old backup
// deleted, old catalogue kept as the backup, new one committed.
void rewrite(DataFiles& files) {
    // The new catalogue is written in full before the old files are touched, so running out of
    // space here costs nothing: the handle is dropped and the temporary goes with it.
    auto file = files.open_replacement(kCatalogue, 1, OpenMode::Record, 256);
    write_records(files, 1, "NEW", 300);
    try {
        files.delete_files(kBackup);
    } catch (const zenta::BoardError& e) {
        // On a first run there is no backup to delete, which is no reason to stop. Any other error
        // leaves the function and discards the replacement.
        if (e.code() != ErrorCode::FileNotFound) throw;
    }
    // This needs the old backup gone, as an existing one is refused. From here until the commit
    // both names hold the old catalogue, so replacing the first one still leaves it under the
    // second.
    files.keep_as_backup(kCatalogue, kBackup);
    file.keep();
}

TEST(CatalogueRewrite, EveryFailureLeavesAWholeCatalogue) {
    for (const bool partial : {false, true}) {
        // Each round starts from a fresh board and makes the operation numbered `at` fail, so the
        // failure walks through the whole rewrite one step at a time. There is no upper bound to
        // keep up to date; the break below ends the loop.
        for (std::int64_t at = 1;; ++at) {
            SCOPED_TRACE((partial ? "short write at " : "failure at ") + std::to_string(at));
            testing_support::BoardDir dir;
            dir.write("FILES/A/XFERFILE.DAT", "old catalogue");
            dir.write("FILES/A/XFERFILE.BAK", "older");
            zenta::host::PosixFileSystem posix;
            FaultyFileSystem faulty(
                posix, testing_support::Fault{
                           .at = at, .code = ErrorCode::MediaError, .partial_write = partial});
            std::optional<ErrorCode> failed;
            {
                // The table lives in a block of its own, so its cleaning up is done before the
                // directory is examined.
                testing_support::BoardTable table(dir, faulty);
                failed = code_of([&] { rewrite(table.files); });
            }
            const std::string dat = dir.read("FILES/A/XFERFILE.DAT");
            // A new catalogue counts as whole only with all 300 * 256 = 76800 bytes; a cut one
            // fails both halves of the check below.
            const bool is_new = dat.size() == 300u * 256 && dat.starts_with("NEW1\r\n");
            EXPECT_TRUE(dat == "old catalogue" || is_new);
            // The backup may be missing altogether: a failure between deleting the old one and
            // making the new one leaves none. The catalogue itself has no such gap.
            if (dir.exists("FILES/A/XFERFILE.BAK")) {
                const std::string bak = dir.read("FILES/A/XFERFILE.BAK");
                EXPECT_TRUE(bak == "older" || bak == "old catalogue") << bak;
            }
            for (const auto& [name, bytes] : dir.snapshot()) {
                // A name with a leading dot in a subdirectory is a temporary, and none may outlive
                // the run.
                EXPECT_FALSE(name.find("/.") != std::string::npos) << name;
            }
            if (!failed) {  // a failure passed over on the way changes nothing
                EXPECT_TRUE(is_new);
                EXPECT_EQ(dir.read("FILES/A/XFERFILE.BAK"), "old catalogue");
            }
            // No fault was injected, so the rewrite finished in fewer than `at` operations and
            // there is no later step left to fail.
            if (faulty.injected() == 0) break;
        }
    }
}

using FailingWrites = FailingBoard;

TEST_F(FailingWrites, AnAppendedTextLandsWholeOrNotAtAll) {
    struct Case {
        const char* what;
        FsHook hook;
        ErrorCode code;
    };
    const auto short_write = [](const FsOperation& op) {
        return op.kind == FsOp::WriteAt ? FsDecision::partial_write() : FsDecision::proceed();
    };
    const Case cases[] = {
        {"short write", short_write, ErrorCode::DiskFull},
        {"failing write", failing(FsOp::WriteAt, ErrorCode::MediaError), ErrorCode::MediaError},
        {"short write, undo refused",
         [short_write](const FsOperation& op) {
             // Taking back a half-written text is done by truncating. When that fails as well, the
             // caller still gets DiskFull from the write, not MediaError from the undo.
             return op.kind == FsOp::Truncate ? FsDecision::fail(ErrorCode::MediaError)
                                              : short_write(op);
         },
         ErrorCode::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("ERROR.LOG", "line 1\r\n\x1a");
        files.open_file("C:\\ERROR.LOG", 1, OpenMode::Append);
        // Set after the open, so the log is opened normally and only the write and its undo are
        // disturbed.
        hook = c.hook;
        EXPECT_EQ(code_of([&] { files.write_text(1, "Error - a long line of the log"); }), c.code);
        hook = {};
        files.close_file(1);
        // The word "refused" in a case's name decides this: there the undo failed, part of the
        // text stays, and the contents are not compared. In the others the text is gone, and so is
        // the closing SUB, which an append does not keep in front of new text.
        if (std::string(c.what).find("refused") == std::string::npos) {
            EXPECT_EQ(dir.read("ERROR.LOG"), "line 1\r\n");
        }
    }
}

TEST_F(FailingWrites, OutputAndRecordWritesThatStoreLessAreDiskFull) {
    hook = [](const FsOperation& op) {
        return op.kind == FsOp::WriteAt ? FsDecision::partial_write() : FsDecision::proceed();
    };
    files.open_file("C:\\T.TXT", 1, OpenMode::Output);
    EXPECT_EQ(code_of([&] { files.write_text(1, "ABCD"); }), ErrorCode::DiskFull);
    // Half of the four bytes were stored. Unlike an append, an Output file does not take back what
    // a short write left.
    EXPECT_EQ(dir.read("T.TXT"), "AB");  // what was written stays
    files.open_file("C:\\R.DAT", 2, OpenMode::Record, 8);
    EXPECT_EQ(code_of([&] { files.write_record(2, 1); }), ErrorCode::DiskFull);
}

// A host refusal is turned into the board's own code, PathFileAccess, while a media error comes
// through unchanged. In both cases the file must still be there.
TEST_F(FailingWrites, RefusedDeletionIsAccessError) {
    dir.write("A.BAK", "a");
    hook = failing(FsOp::Remove, ErrorCode::PermissionDenied);
    EXPECT_EQ(code_of([&] { files.delete_files("C:\\*.BAK"); }), ErrorCode::PathFileAccess);
    hook = failing(FsOp::Remove, ErrorCode::MediaError);
    EXPECT_EQ(code_of([&] { files.delete_files("C:\\*.BAK"); }), ErrorCode::MediaError);
    EXPECT_TRUE(dir.exists("A.BAK"));
}

TEST_F(FailingWrites, RecordOpenFallsBackToOneWayAccess) {
    dir.write("R.DAT", std::string(8, 'r'));
    // The opens fail in turn with the codes given, then go through.
    const auto refusing = [](std::vector<ErrorCode> codes) {
        // The lambda keeps its own copy of the codes and a counter that lives on between calls,
        // hence `mutable`. Only Open operations use up a code, so other calls in between do not
        // shift the sequence.
        return [codes, next = std::size_t{0}](const FsOperation& op) mutable {
            if (op.kind != FsOp::Open || next >= codes.size()) return FsDecision::proceed();
            return FsDecision::fail(codes[next++]);
        };
    };

    // The first attempt asks for both directions; after its refusal the second opens for writing
    // alone. Reading is then refused on its own, and the number stays usable for writes.
    hook = refusing({ErrorCode::PermissionDenied});  // write only
    files.open_file("C:\\R.DAT", 1, OpenMode::Record, 8);
    EXPECT_EQ(code_of([&] { files.read_record(1); }), ErrorCode::PathFileAccess);
    files.write_text(1, "w");
    files.write_record(1, 1);
    files.close_file(1);
    // The old 'r' bytes could not be read into the buffer, so the record is "w" followed by the
    // zeros the buffer started with.
    EXPECT_EQ(dir.read("R.DAT"), std::string("w") + std::string(7, '\0'));

    // Two refusals leave the third attempt, read only. Now the roles are swapped: reading works
    // and writing gives PathFileAccess.
    hook = refusing({ErrorCode::PermissionDenied, ErrorCode::PermissionDenied});  // read only
    files.open_file("C:\\R.DAT", 1, OpenMode::Record, 8);
    files.read_record(1);
    EXPECT_EQ(files.file(1).record_buffer[0], 'w');
    EXPECT_EQ(code_of([&] { files.write_record(1); }), ErrorCode::PathFileAccess);
    files.close_file(1);

    // All three attempts fail with different codes. DiskNotReady in the middle does not end the
    // series, and the last code is the one reported.
    hook = refusing({ErrorCode::PermissionDenied, ErrorCode::DiskNotReady, ErrorCode::MediaError});
    EXPECT_EQ(code_of([&] { files.open_file("C:\\R.DAT", 1, OpenMode::Record, 8); }),
              ErrorCode::MediaError);
    EXPECT_FALSE(files.is_open(1));
}

TEST_F(FailingWrites, SequentialReadsReadAheadInBlocks) {
    dir.write("USERFILE.DAT", std::string(2000 * 512, 'u'));
    dir.write("LINES.TXT", testing_support::crlf(std::vector<std::string>(20000, "line")));
    int reads = 0;
    hook = [&](const FsOperation& op) {
        if (op.kind == FsOp::ReadAt) ++reads;
        return FsDecision::proceed();
    };
    files.open_for_reading("C:\\USERFILE.DAT", 1, 512);
    for (int r = 0; r < 2000; ++r) files.read_record(1);
    // 2000 * 512 = 1024000 bytes, so the reads must be close to that divided by the block size; a
    // host read for each record would come to 2000.
    EXPECT_LE(reads, 2000 * 512 / zenta::kBlockSize + 1);

    // The counter starts again for the text file, so the record reads above do not eat into its
    // allowance.
    reads = 0;
    files.open_file("C:\\LINES.TXT", 2, OpenMode::Input);
    while (!files.at_end(2)) files.read_line(2);
    // "line" with its line end is 6 bytes, 120000 in all. The limit also covers the at_end call
    // made before each line, so asking for the end must not cost a host read each time.
    EXPECT_LE(reads, 20000 * 6 / zenta::kBlockSize + 2);
}

}  // namespace
}  // namespace zenta_test
