// The rewrite never leaves a section without a whole catalogue: failures at
// every file-system operation, run in-process over a failing file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/areakeep/board_fixture.h"
#include "tests/support/faulty_fs.h"

namespace areakeep_test {
namespace {

using testing_support::FaultyFileSystem;
using testing_support::FsDecision;
using testing_support::FsOp;
using testing_support::FsOperation;
using zenta::ErrorCode;

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class SafeRewriteTest : public ::testing::Test {
protected:
    // Section A: a deleted record and a duplicate, so the new catalogue
    // differs from the old; an earlier backup; section B plain.
    void make_board(BoardDir& b) const {
        b.write("ZENTACFG.INI", config_text(plain_sections(2)));
        b.write("FILES/A/XFERFILE.DAT", old_a);
        b.write("FILES/A/XFERFILE.BAK", "earlier backup");
        b.write("FILES/B/XFERFILE.DAT", old_b);
    }

    // Runs over a file system whose hook fails the operations `fails` picks.
    void run_failing(const std::vector<std::string>& args,
                     std::function<FsDecision(const FsOperation&)> hook) {
        make_board(board);
        zenta::host::PosixFileSystem posix;
        FaultyFileSystem faulty(posix, std::move(hook));
        run_in_process(run, board, args, faulty);
    }

    // What a file holds, in short: "old", "new", "earlier", "none" or "other".
    std::string label(const BoardDir& b, const std::string& name) const {
        if (!b.exists(name)) return "none";
        const std::string bytes = b.read(name);
        if (bytes == old_a) return "old";
        if (bytes == new_a) return "new";
        if (bytes == "earlier backup") return "earlier";
        return "other";
    }

    std::vector<std::string> files_of(const BoardDir& b) const {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : b.snapshot()) names.push_back(name);
        return names;
    }

    const std::vector<Entry> entries_a{{"ZED.ZIP"}, {"ALPHA.ZIP"}, {"ZED.ZIP", "9"}};
    const std::string old_a = record_of(entries_a[0]) + deleted_record() + record_of(entries_a[1]) +
                              record_of(entries_a[2]);
    const std::string new_a = rewritten({entries_a[1], entries_a[0]});  // with "/1"
    const std::string old_b = record_of({"B.ZIP"});
    BoardDir board;
    InProcessRun run;
};

TEST_F(SafeRewriteTest, CleanRunKeepsTheOldCatalogueAsBackup) {
    make_board(board);
    run_in_process(run, board, {"/1/A/B"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), new_a);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), old_a);
    EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_b);
}

TEST_F(SafeRewriteTest, SectionThatCannotBeReplacedIsLeftAsItWas) {
    struct Case {
        std::string name;
        std::function<FsDecision(const FsOperation&)> hook;
        std::string notice;
    };
    // The named operation on section A's catalogue files fails; for a
    // rename the new name counts.
    const auto fail_on = [](FsOp kind, std::string part, ErrorCode code) {
        return [=](const FsOperation& op) {
            const std::string& name = op.kind == FsOp::Rename ? op.to : op.path;
            return op.kind == kind && name.find(part) != std::string::npos ? FsDecision::fail(code)
                                                                           : FsDecision::proceed();
        };
    };
    const std::vector<Case> cases{
        {"old backup not replaced",
         fail_on(FsOp::Rename, "/A/XFERFILE.BAK", ErrorCode::PathFileAccess),
         "XFERFILE.BAK could not be replaced (ERROR # 75)"},
        {"new catalogue not put in place",
         fail_on(FsOp::Rename, "/A/XFERFILE.DAT", ErrorCode::PathFileAccess),
         "new XFERFILE.DAT could not be saved (ERROR # 75)"},
        {"catalogue not opened", fail_on(FsOp::Open, "/A/XFERFILE.DAT", ErrorCode::PathFileAccess),
         "XFERFILE.DAT could not be opened (ERROR # 75)"},
        {"catalogue not counted", fail_on(FsOp::Size, "/A/XFERFILE.DAT", ErrorCode::PathFileAccess),
         "XFERFILE.DAT could not be read (ERROR # 75)"},
        {"new catalogue not created", fail_on(FsOp::Open, "/A/.zenta-run", ErrorCode::PathNotFound),
         "new XFERFILE.DAT could not be made (ERROR # 76)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardDir b;
        make_board(b);
        zenta::host::PosixFileSystem posix;
        FaultyFileSystem faulty(posix, c.hook);
        InProcessRun r;
        run_in_process(r, b, {"/1/A/B"}, faulty);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.said("Section 'A' left unchanged: " + c.notice));
        EXPECT_EQ(b.read("FILES/A/XFERFILE.DAT"), old_a);
        // Section B goes on as usual, and the run ends normally.
        EXPECT_EQ(b.read("FILES/B/XFERFILE.BAK"), old_b);
        EXPECT_EQ(r.runner.calls.size(), 1u);
        EXPECT_FALSE(b.exists("ERROR.LOG"));
        EXPECT_EQ(files_of(b),
                  (std::vector<std::string>{"FILES/A/XFERFILE.BAK", "FILES/A/XFERFILE.DAT",
                                            "FILES/B/XFERFILE.BAK", "FILES/B/XFERFILE.DAT",
                                            "ZENTACFG.INI"}));
    }
}

TEST_F(SafeRewriteTest, ASyncThatFailsAfterTheRenameSaysTheSectionIsInPlace) {
    run_failing({"/1/A/B"}, [](const FsOperation& op) {
        return op.kind == FsOp::SyncDir && ends_with(op.path, "/A")
                   ? FsDecision::fail(ErrorCode::PathFileAccess)
                   : FsDecision::proceed();
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.said("Section 'A' rewritten, but not confirmed on disk (ERROR # 75)"));
    for (const std::string& line : run.diagnostics.lines) {
        EXPECT_EQ(line.find("Section 'A' left unchanged"), std::string::npos) << line;
    }
    EXPECT_EQ(label(board, "FILES/A/XFERFILE.DAT"), "new");
    EXPECT_EQ(label(board, "FILES/A/XFERFILE.BAK"), "old");
    // Section B goes on as usual.
    EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_b);
}

TEST_F(SafeRewriteTest, AFailingSyncIsToldOfTheSectionWhoseBackupItIs) {
    // A's backup is made, its new catalogue cannot be put in place, and its
    // directory cannot be synced either; B is rewritten as usual.
    run_failing({"/1/A/B"}, [](const FsOperation& op) {
        const bool rename_a = op.kind == FsOp::Rename && ends_with(op.to, "/A/XFERFILE.DAT");
        const bool sync_a = op.kind == FsOp::SyncDir && ends_with(op.path, "/A");
        return rename_a || sync_a ? FsDecision::fail(ErrorCode::PathFileAccess)
                                  : FsDecision::proceed();
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.said("Section 'A' left unchanged: new XFERFILE.DAT could not be saved (ERROR # 75)"));
    for (const std::string& line : run.diagnostics.lines) {
        EXPECT_EQ(line.find("Section 'B' rewritten"), std::string::npos) << line;
        EXPECT_EQ(line.find("Section 'B' left"), std::string::npos) << line;
    }
    EXPECT_EQ(label(board, "FILES/A/XFERFILE.DAT"), "old");
    EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_b);
}

TEST_F(SafeRewriteTest, BackupNameTakenByADirectory) {
    make_board(board);
    std::filesystem::remove(board.at("FILES/A/XFERFILE.BAK"));
    board.make_dir("FILES/A/XFERFILE.BAK");
    run_in_process(run, board, {"/1/A/B"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.said("Section 'A' left unchanged: XFERFILE.BAK could not be replaced (ERROR # 58)"));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), old_a);
    EXPECT_EQ(board.read("FILES/B/XFERFILE.BAK"), old_b);
}

TEST_F(SafeRewriteTest, DiskFullWhileWritingKeepsTheOldCatalogue) {
    run_failing({"/1/A"}, [](const FsOperation& op) {
        return op.kind == FsOp::WriteAt && !ends_with(op.path, "ERROR.LOG")
                   ? FsDecision::partial_write()
                   : FsDecision::proceed();
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(board.read("ERROR.LOG"), "Error - 61  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n");
    EXPECT_EQ(text_at(run.screen(), 14, 38, 10), "ERROR # 61");
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), old_a);
    // Depending on when the bytes reach the disk, the backup step may have
    // been taken already; either way the old catalogue is whole.
    const std::string bak = board.read("FILES/A/XFERFILE.BAK");
    EXPECT_TRUE(bak == "earlier backup" || bak == old_a);
    EXPECT_EQ(files_of(board),
              (std::vector<std::string>{"ERROR.LOG", "FILES/A/XFERFILE.BAK", "FILES/A/XFERFILE.DAT",
                                        "FILES/B/XFERFILE.DAT", "ZENTACFG.INI"}));
}

// Every operation of a run fails in turn, once or for good, with a code the
// trap passes over and one that ends the run. Whatever happens, section A
// holds its old or its new catalogue, the old one is kept, and a run that
// reports success did all of its work.
TEST_F(SafeRewriteTest, AnyFailingOperationLeavesAWholeCatalogue) {
    for (const ErrorCode code : {ErrorCode::PathFileAccess, ErrorCode::MediaError}) {
        for (const bool persistent : {false, true}) {
            for (std::int64_t at = 1;; ++at) {
                SCOPED_TRACE("operation " + std::to_string(at) + " code " +
                             std::to_string(zenta::code_number(code)) +
                             (persistent ? " persistent" : " once"));
                BoardDir b;
                make_board(b);
                zenta::host::PosixFileSystem posix;
                FaultyFileSystem faulty(posix, testing_support::Fault{at, code, 0, persistent});
                InProcessRun r;
                run_in_process(r, b, {"/1/A"}, faulty);
                if (faulty.injected() == 0) {
                    EXPECT_GT(at, 10);
                    break;
                }
                const std::string dat = label(b, "FILES/A/XFERFILE.DAT");
                const std::string bak = label(b, "FILES/A/XFERFILE.BAK");
                EXPECT_TRUE(dat == "old" || dat == "new") << dat;
                if (dat == "new") {
                    EXPECT_EQ(bak, "old");
                } else {
                    // The earlier backup is gone once its deletion was done.
                    EXPECT_TRUE(bak == "old" || bak == "earlier" || bak == "none") << bak;
                }
                if (r.status == 0) {
                    EXPECT_EQ(dat, "new");
                    EXPECT_EQ(bak, "old");
                }
                EXPECT_NE(r.status, 2);
                if (!persistent) {
                    // Nothing left behind: no temporary file beside the catalogue.
                    for (const auto& name : files_of(b)) {
                        EXPECT_TRUE(name == "ERROR.LOG" || name == "ZENTACFG.INI" ||
                                    name == "FILES/A/XFERFILE.DAT" ||
                                    name == "FILES/A/XFERFILE.BAK" ||
                                    name == "FILES/B/XFERFILE.DAT")
                            << name;
                    }
                }
                if (at > 1000) break;
            }
        }
    }
}

}  // namespace
}  // namespace areakeep_test
