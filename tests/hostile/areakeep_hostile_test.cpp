// Hostile catalogues and links tried on the built areakeep: each has a clear
// outcome, and no file outside the section is read for its size, changed or
// lost.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;
namespace fs = std::filesystem;

constexpr const char* kCatalogue = "FILES/A/XFERFILE.DAT";
constexpr const char* kBackup = "FILES/A/XFERFILE.BAK";

bool is_link(const BoardDir& board, const std::string& relative) {
    return fs::is_symlink(board.at(relative));
}

// Names that could reach outside the section, and names that are odd but
// plain. The plain ones are sized; the others are never looked at: under
// "/2" they keep what they said, under "/3" they go as files that are not
// there.
TEST(HostileCatalogue, NamesNeverReachOutsideTheSection) {
    const std::vector<std::string> outside{"..\\ZENTACFG.INI", "../SECRET.TXT", "C:ZENTACFG.INI",
                                           "SUB\\X.ZIP",       "SUB/X.ZIP",     ".."};
    const std::string control = "A\x01\x1b[2JB.ZIP";  // control bytes, a terminal escape
    for (const std::string option : {"/2", "/3"}) {
        SCOPED_TRACE(option);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("FILES/SECRET.TXT", "not for listing");
        board.write("FILES/A/SUB/X.ZIP", "12345");
        board.write("FILES/A/" + control, "four");
        board.write("FILES/A/NORMAL.ZIP", "abc");
        std::string old;
        std::vector<std::vector<std::string>> expected;
        for (const std::string& name : outside) {
            old += record_of(entry(name, "1"));
            if (option == "/2") expected.push_back(entry(name, "1").lines());
        }
        old += record_of(entry(control, "1"));
        old += record_of(entry("NORMAL.ZIP", "1"));
        expected.push_back(entry(control, "4").lines());
        expected.push_back(entry("NORMAL.ZIP", "3").lines());
        board.write(kCatalogue, old);
        const auto others = board.snapshot();

        const ProcessRun run = run_on_board("areakeep", board, {"/A" + option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(board.read(kCatalogue), rewritten(expected));
        EXPECT_EQ(board.read(kBackup), old);
        for (const auto& [name, bytes] : others) {
            if (name == kCatalogue) continue;
            EXPECT_EQ(board.read(name), bytes) << name;
        }
        // The screen shows the control bytes as glyphs; the transcript
        // carries no escape to the terminal.
        for (const std::string& line : run.lines) EXPECT_EQ(line.find('\x1b'), std::string::npos);
    }
}

// A first line of 255 bytes fills its record with its CR: the rest of the
// entry is not there. The run ends through the error trap before anything
// of the section changes.
TEST(HostileCatalogue, ALineThatFillsTheRecordEndsTheRunWithNothingChanged) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    const std::string old = std::string(255, 'N') + "\r" + record_of(entry("B", "1"));
    board.write(kCatalogue, old);
    const ProcessRun run = run_on_board("areakeep", board, {"/A/1/2/3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(shows(run, "ERROR # 62"));
    EXPECT_TRUE(board.read("ERROR.LOG").starts_with(log_start(62)));
    EXPECT_EQ(board.read(kCatalogue), old);
    EXPECT_FALSE(board.exists(kBackup));
}

// A record whose eight lines fill it to the last byte is written back as it
// was (being last, it leaves no tail in the record buffer for another); one
// that a refreshed size would make too long stops the run (code 50) before
// anything changes.
TEST(HostileCatalogue, RecordsFullToTheLastByte) {
    // 8 + 1 + 8 + 5 + 1 + 217 bytes of text and eight CR LF pairs: 256.
    const std::vector<std::string> full{
        "FULL.ZIP", "1", "01-05-92", "SYSOP", "3", std::string(217, 'd'), "", ""};
    const std::string old = record_of(entry("B.ZIP", "2")) + catalogue_record(full);
    ASSERT_EQ(old.substr(510, 2), "\r\n");
    struct Case {
        const char* options;
        int status;
        bool replaced;
    };
    for (const Case& c : {Case{"/A", 0, true}, Case{"/A/2", 1, false}}) {
        SCOPED_TRACE(c.options);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write(kCatalogue, old);
        board.write("FILES/A/FULL.ZIP", "twelve bytes");  // "12" would not fit
        board.write("FILES/A/B.ZIP", "ab");
        const ProcessRun run = run_on_board("areakeep", board, {c.options});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(board.read(kCatalogue), old);  // written back byte for byte, or untouched
        EXPECT_EQ(board.exists(kBackup), c.replaced);
        if (!c.replaced) {
            EXPECT_TRUE(shows(run, "ERROR # 50"));
            EXPECT_TRUE(board.read("ERROR.LOG").starts_with(log_start(50)));
        }
    }
}

// A catalogue that is a link to a file elsewhere: the file it names is
// never written; the section gets its new catalogue as a file of its own,
// and the backup names the old catalogue, which stays where the link
// pointed. Nothing is lost, and nothing beyond the section is replaced.
TEST(HostileLinks, ALinkedCatalogueLeavesItsTargetAsItWas) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    const std::string old = record_of(entry("Z.ZIP", "1")) + record_of(entry("A.ZIP", "1"));
    board.write("CATS/A.DAT", old);
    board.make_dir("FILES/A");
    ASSERT_EQ(::symlink("../../CATS/A.DAT", board.at(kCatalogue).c_str()), 0);
    const ProcessRun run = run_on_board("areakeep", board, {"/A/1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read("CATS/A.DAT"), old);
    EXPECT_FALSE(is_link(board, kCatalogue));
    EXPECT_EQ(board.read(kCatalogue), rewritten({entry("A.ZIP", "1"), entry("Z.ZIP", "1")}));
    EXPECT_EQ(board.read(kBackup), old);
}

// A backup that is a link: a link to a file is removed as the old backup
// (the file it named stays as it was); a link to nothing or to a directory
// cannot be taken for the backup, and the section is left as it was.
TEST(HostileLinks, ALinkWhereTheBackupGoes) {
    struct Case {
        const char* label;
        const char* target;
        bool replaced;
    };
    const Case cases[] = {
        {"to a file", "../../IMPORTANT.TXT", true},
        {"to nothing", "../../GONE.TXT", false},
        {"to a directory", "../..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("IMPORTANT.TXT", "keep me");
        const std::string old = record_of(entry("A.ZIP", "1"));
        board.write(kCatalogue, old);
        ASSERT_EQ(::symlink(c.target, board.at(kBackup).c_str()), 0);
        const ProcessRun run = run_on_board("areakeep", board, {"/A"});
        EXPECT_EQ(board.read("IMPORTANT.TXT"), "keep me");
        EXPECT_EQ(board.read(kCatalogue), old);  // the same entries, written anew or left
        if (c.replaced) {
            EXPECT_EQ(run.status, 0);
            EXPECT_FALSE(is_link(board, kBackup));
            EXPECT_EQ(board.read(kBackup), old);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(
                says(run, "Section 'A' left unchanged: XFERFILE.BAK could not be replaced"));
            EXPECT_TRUE(is_link(board, kBackup));
        }
    }
}

}  // namespace
}  // namespace hostile_test

namespace hostile_test {
namespace {

// A catalogue that is a symlink pointing nowhere: nothing is created where
// it points, the section is left and said to be such a link (status 1).
TEST(HostileLinks, ADanglingCatalogueIsNeverCreatedThrough) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.make_dir("FILES/A");
    ASSERT_EQ(::symlink("../../OUTSIDE.DAT", board.at(kCatalogue).c_str()), 0);
    for (const char* option : {"/A/1", "--dry-run"}) {
        SCOPED_TRACE(option);
        std::vector<std::string> args{option};
        if (std::string(option) == "--dry-run") args.push_back("/A/1");
        const ProcessRun run = run_on_board("areakeep", board, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(board.exists("OUTSIDE.DAT"));
        EXPECT_TRUE(is_link(board, kCatalogue));
        EXPECT_TRUE(says(run, "XFERFILE.DAT is a symlink that points nowhere")) << run.errors;
    }
}

// A catalogue that is another user's symlink (in a directory of root's) is
// neither read through nor replaced: the section is left, said as such a
// link (status 1). Run as root, with the user zentatest there.
TEST(HostileLinks, AnotherUsersLinkedCatalogueIsRefused) {
    const passwd* other = ::getpwnam("zentatest");
    if (::geteuid() != 0 || other == nullptr) GTEST_SKIP() << "needs root and zentatest";
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    const std::string theirs = record_of(entry("A.ZIP", "1"));
    board.write("THEIRS.DAT", theirs);
    board.make_dir("FILES/A");
    ASSERT_EQ(::symlink("../../THEIRS.DAT", board.at(kCatalogue).c_str()), 0);
    ASSERT_EQ(::lchown(board.at(kCatalogue).c_str(), other->pw_uid, other->pw_gid), 0);
    const ProcessRun run = run_on_board("areakeep", board, {"/A/1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(is_link(board, kCatalogue));
    EXPECT_EQ(board.read("THEIRS.DAT"), theirs);
    EXPECT_FALSE(board.exists(kBackup));
    EXPECT_TRUE(says(run, "XFERFILE.DAT is a symlink of another user than the directory's"))
        << run.errors;
}

}  // namespace
}  // namespace hostile_test
