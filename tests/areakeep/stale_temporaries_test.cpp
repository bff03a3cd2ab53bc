// What an earlier, killed run left in a section's directory is gone after
// the next run of that section, and the run says so on standard error; only
// the program's own leftovers go (its private directories, and the earlier
// ".NAME.newN" files that are the run's user's own), never another file.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "os/file_system.h"
#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

std::string removed(const BoardDir& board, const std::string& relative) {
    return "test: removed " + board.at(relative) +
           ", left behind by an earlier run that did not finish";
}

TEST(StaleTemporaries, ARunRemovesWhatAKilledRunLeftAndSaysSo) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
    board.write("FILES/A/.XFERFILE.DAT.new1", "half a catalogue");
    board.make_dir("FILES/A/.zenta-run3");
    board.set_mode("FILES/A/.zenta-run3", 0700);
    board.write("FILES/A/.zenta-run3/XFERFILE.DAT", "half a catalogue");
    board.write("FILES/B/.XFERFILE.DAT.new1", "half a catalogue");  // a section not run
    InProcessRun run;
    run_in_process(run, board, {"/A"});

    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(board.exists("FILES/A/.XFERFILE.DAT.new1"));
    EXPECT_FALSE(board.exists("FILES/A/.zenta-run3"));
    EXPECT_TRUE(board.exists("FILES/B/.XFERFILE.DAT.new1"));
    for (const char* left : {"FILES/A/.XFERFILE.DAT.new1", "FILES/A/.zenta-run3"}) {
        EXPECT_EQ(std::count(run.diagnostics.lines.begin(), run.diagnostics.lines.end(),
                             removed(board, left)),
                  1)
            << left;
    }
}

// Names of the leftover forms that are not the program's own stay: a second
// name of a file, a symlink, a name that only looks like one, a live run's
// directory, and (a run as root, with the user zentatest there) another
// user's file or directory.
TEST(StaleTemporaries, OnlyTheProgramsOwnLeftoversGo) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
    board.write("FILES/A/README.TXT", "a caller's file");
    std::filesystem::create_hard_link(board.at("FILES/A/README.TXT"),
                                      board.at("FILES/A/.README.TXT.new2"));
    std::filesystem::create_symlink("README.TXT", board.at("FILES/A/.XFERFILE.DAT.new4"));
    board.make_dir("FILES/A/.zenta-runs");
    board.make_dir("FILES/A/.zenta-run7");  // held by a run still at work
    board.set_mode("FILES/A/.zenta-run7", 0700);
    std::vector<std::string> kept{"FILES/A/.README.TXT.new2", "FILES/A/.XFERFILE.DAT.new4",
                                  "FILES/A/.zenta-runs", "FILES/A/.zenta-run7"};
    const passwd* other = ::getpwnam("zentatest");
    if (::geteuid() == 0 && other != nullptr) {
        board.write("FILES/A/.caller-readme.new3", "a caller's");
        board.make_dir("FILES/A/.zenta-run5");
        board.set_mode("FILES/A/.zenta-run5", 0700);
        for (const char* theirs : {"FILES/A/.caller-readme.new3", "FILES/A/.zenta-run5"}) {
            ASSERT_EQ(::chown(board.at(theirs).c_str(), other->pw_uid, other->pw_gid), 0);
            kept.push_back(theirs);
        }
    }
    zenta::host::PosixFileSystem posix;
    const auto section = posix.open_dir(board.at("FILES/A"));
    const auto live = posix.take_private_dir(*section, ".zenta-run7");
    ASSERT_NE(live, nullptr);

    InProcessRun run;
    run_in_process(run, board, {"/A"});
    EXPECT_EQ(run.status, 0);
    for (const std::string& path : kept) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(board.at(path))))
            << path;
        EXPECT_EQ(std::count(run.diagnostics.lines.begin(), run.diagnostics.lines.end(),
                             removed(board, path)),
                  0)
            << path;
    }
    EXPECT_EQ(board.read("FILES/A/README.TXT"), "a caller's file");
}

}  // namespace
}  // namespace areakeep_test
