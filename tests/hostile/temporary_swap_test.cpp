// Another user who may write a section's directory (a member of its group,
// the directory 2775) races areakeep for its new catalogue: as soon as a
// temporary of the run shows in the directory, the racer swaps it for a
// symlink to a secret file (the old ".NAME.newN" form), plants a symlink in
// the run's private directory, or renames that directory away and puts its
// own in its place with a symlink of the new catalogue's name. None of it may
// ever win: after every run XFERFILE.DAT is a regular file holding the new
// catalogue, and the secret keeps its mode and bytes. The race is run 200
// times as the programs run, and 200 times with every rename slowed under
// strace, which holds the window open.
//
// The racer is the plain user `zentatest` (.ci/run makes it), so the tests
// run as root; elsewhere they skip (in CI they fail).
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

constexpr const char* kRacer = "zentatest";
constexpr int kTries = 200;
const std::string kSecret = "password = swordfish\r\n";

// A try of the racer's: whether it worked is seen in the board afterwards.
void attempt(int result) {
    static_cast<void>(result);
}

// Whether `path` is a directory of the run's (root's), not one the racer
// put there.
bool runs(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == 0;
}

// What the racer does, over and over, as user `racer`, in `dir`.
[[noreturn]] void race(const passwd& racer, const std::string& dir, const std::string& secret) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(racer.pw_gid) != 0 ||
        ::setuid(racer.pw_uid) != 0) {
        ::_exit(3);
    }
    for (unsigned round = 0;; ++round) {
        DIR* listing = ::opendir(dir.c_str());
        if (listing == nullptr) continue;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            const std::string path = dir + "/" + name;
            if (name.starts_with(".XFERFILE.DAT.new")) {
                ::unlink(path.c_str());
                attempt(::symlink(secret.c_str(), path.c_str()));
            } else if (name.starts_with(".zenta-run") && runs(path)) {
                // Into the run's own directory (0700: refused), then the
                // directory itself swapped for one of the racer's.
                attempt(::symlink(secret.c_str(), (path + "/XFERFILE.DAT").c_str()));
                const std::string away = path + "x" + std::to_string(round);
                if (::rename(path.c_str(), away.c_str()) == 0 && ::mkdir(path.c_str(), 0777) == 0) {
                    attempt(::symlink(secret.c_str(), (path + "/XFERFILE.DAT").c_str()));
                }
            }
        }
        ::closedir(listing);
    }
}

// areakeep /A/1 on the board, as root, perhaps under strace with every
// rename held up; its exit status.
int run_areakeep(const BoardDir& board, bool slowed) {
    std::vector<std::string> argv_text;
    if (slowed) {
        argv_text = {"strace",
                     "-f",
                     "-qq",
                     "-o",
                     "/dev/null",
                     "-e",
                     "trace=renameat,renameat2,linkat",
                     "-e",
                     "inject=renameat,renameat2,linkat:delay_enter=20000"};
    }
    argv_text.push_back(std::string(ZENTA_BIN_DIR) + "/areakeep");
    argv_text.push_back("--settle");  // no wait for the board's late writes: none come
    argv_text.push_back("0");
    argv_text.push_back("/A/1");
    const pid_t pid =
        testing_support::spawn_quietly(board, argv_text,
                                       {"ZENTA_DRIVES=C=" + board.path(), "COMSPEC=/bin/true",
                                        "PATH=/usr/bin:/bin", "ASAN_OPTIONS=detect_leaks=0"});
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool strace_runs() {
    return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

class TemporarySwap : public ::testing::TestWithParam<bool> {};

TEST_P(TemporarySwap, ARacerInTheDirectorysGroupNeverWins) {
    const bool slowed = GetParam();
    const passwd* racer = ::getpwnam(kRacer);
    const bool ci = std::getenv("CI") != nullptr;
    if (::geteuid() != 0 || racer == nullptr) {
        if (ci) FAIL() << "needs root and the user " << kRacer << " (.ci/run makes it)";
        GTEST_SKIP() << "needs root and the user " << kRacer;
    }
    if (slowed && !strace_runs()) {
        if (ci) FAIL() << "strace cannot trace here";
        GTEST_SKIP() << "strace cannot trace here";
    }
    BoardDir board;
    const std::string old = record_of(entry("Z.ZIP", "1")) + record_of(entry("A.ZIP", "1"));
    const std::string sorted = rewritten({entry("A.ZIP", "1"), entry("Z.ZIP", "1")});
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("SECRET.DAT", kSecret);
    board.set_mode("SECRET.DAT", 0600);
    board.write("FILES/A/XFERFILE.DAT", old);
    // The racer may pass through the board and write the section's directory.
    ASSERT_EQ(::chmod(board.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(board.at("FILES").c_str(), 0755), 0);
    const std::string dir = board.at("FILES/A");
    ASSERT_EQ(::chown(dir.c_str(), 0, racer->pw_gid), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 02775), 0);

    const pid_t racing = ::fork();
    if (racing == 0) race(*racer, dir, board.at("SECRET.DAT"));
    // The racer ends with the test, however the test ends.
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } stop{racing};
    int wins = 0;
    std::string first_win;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // A fresh catalogue each time; what the racer left goes.
        // (The racer may be at work in them: whatever stays, stays.)
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
            if (entry.path().filename().string().starts_with(".")) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
        board.write("FILES/A/XFERFILE.DAT", old);
        const int status = run_areakeep(board, slowed);
        struct stat st {};
        const bool regular =
            ::lstat(board.at("FILES/A/XFERFILE.DAT").c_str(), &st) == 0 && S_ISREG(st.st_mode);
        struct stat secret {};
        ::lstat(board.at("SECRET.DAT").c_str(), &secret);
        std::string why;
        if (!regular) why = "XFERFILE.DAT is no regular file";
        if ((secret.st_mode & 07777) != 0600) why = "the secret's mode changed";
        if (board.read("SECRET.DAT") != kSecret) why = "the secret was written";
        if (regular && status == 0 && board.read("FILES/A/XFERFILE.DAT") != sorted) {
            why = "a run that succeeded left another catalogue";
        }
        if (!why.empty() && ++wins == 1) {
            first_win = why + " (status " + std::to_string(status) + ", try " +
                        std::to_string(attempt + 1) + ")";
        }
    }
    EXPECT_EQ(wins, 0) << "of " << kTries << "; the first: " << first_win;
    EXPECT_EQ(board.read("SECRET.DAT"), kSecret);
}

INSTANTIATE_TEST_SUITE_P(Runs, TemporarySwap, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Slowed" : "AsTheyRun"; });

}  // namespace
}  // namespace hostile_test
