// Who owns the files a run puts in place: a run as root keeps the owner,
// group and mode of the catalogue it replaces; a run as another user (the
// plain user zentatest, on files of root's) replaces a catalogue it may
// write through its group, as its own file with the old group and mode, and
// says so once; one it may not write is left as it is, the owner named,
// status 1. The tests run as root (elsewhere they skip; in CI they fail).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

struct Owned {
    uid_t owner;
    gid_t group;
    std::uint32_t mode;
};

Owned owned(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return {st.st_uid, st.st_gid, static_cast<std::uint32_t>(st.st_mode & 07777)};
}

// areakeep /A/1 on the board as `user` (nullptr: as root); its exit status
// and standard error.
std::pair<int, std::string> run_as(const passwd* user, const BoardDir& board,
                                   const BoardDir& scratch) {
    std::vector<std::string> argv_text{std::string(ZENTA_BIN_DIR) + "/areakeep", "--settle", "0",
                                       "/A/1"};
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text{"ZENTA_DRIVES=C=" + board.path(), "COMSPEC=/bin/true",
                                      "PATH=/usr/bin:/bin", "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string errors = scratch.at("errors");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (user != nullptr && (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 ||
                                ::setuid(user->pw_uid) != 0)) {
            ::_exit(125);
        }
        if (::chdir(board.path().c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("errors")};
}

class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        other_ = ::getpwnam("zentatest");
        if (::geteuid() != 0 || other_ == nullptr) {
            if (std::getenv("CI") != nullptr) FAIL() << "needs root and the user zentatest";
            GTEST_SKIP() << "needs root and the user zentatest";
        }
        board_.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board_.write("FILES/A/XFERFILE.DAT", old_);
        // The board is root's; its group is zentatest's, and may write it.
        for (const std::string dir : {"", "FILES", "FILES/A"}) {
            const std::string path = dir.empty() ? board_.path() : board_.at(dir);
            ASSERT_EQ(::chown(path.c_str(), 0, other_->pw_gid), 0);
            ASSERT_EQ(::chmod(path.c_str(), 02775), 0);
        }
        ASSERT_EQ(::chmod(board_.at("ZENTACFG.INI").c_str(), 0644), 0);
        ASSERT_EQ(::chmod(scratch_.path().c_str(), 0777), 0);
    }

    void catalogue_is(uid_t owner, gid_t group, std::uint32_t mode) {
        ASSERT_EQ(::chown(board_.at("FILES/A/XFERFILE.DAT").c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(board_.at("FILES/A/XFERFILE.DAT").c_str(), mode), 0);
    }

    const passwd* other_ = nullptr;
    BoardDir board_;
    BoardDir scratch_;
    const std::string old_ = record_of(entry("Z.ZIP", "1")) + record_of(entry("A.ZIP", "1"));
    const std::string sorted_ = rewritten({entry("A.ZIP", "1"), entry("Z.ZIP", "1")});
};

TEST_F(OwnerTest, ARunAsRootKeepsOwnerGroupAndMode) {
    catalogue_is(other_->pw_uid, other_->pw_gid, 0640);
    const auto [status, errors] = run_as(nullptr, board_, scratch_);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(board_.read("FILES/A/XFERFILE.DAT"), sorted_);
    for (const char* file : {"FILES/A/XFERFILE.DAT", "FILES/A/XFERFILE.BAK"}) {
        const Owned now = owned(board_.at(file));
        EXPECT_EQ(now.owner, other_->pw_uid) << file;
        EXPECT_EQ(now.group, other_->pw_gid) << file;
        EXPECT_EQ(now.mode, 0640u) << file;
    }
}

TEST_F(OwnerTest, AnotherUserWhoMayWriteThroughTheGroupReplacesAndSaysSoOnce) {
    catalogue_is(0, other_->pw_gid, 0664);
    const auto [status, errors] = run_as(other_, board_, scratch_);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(board_.read("FILES/A/XFERFILE.DAT"), sorted_);
    const Owned now = owned(board_.at("FILES/A/XFERFILE.DAT"));
    EXPECT_EQ(now.owner, other_->pw_uid);
    EXPECT_EQ(now.group, other_->pw_gid);
    EXPECT_EQ(now.mode, 0664u);
    const std::string notice = "areakeep: replaced " + board_.at("FILES/A/XFERFILE.DAT") +
                               " as user zentatest, who cannot keep its owner";
    EXPECT_NE(errors.find(notice), std::string::npos) << errors;
    EXPECT_EQ(errors.find(notice), errors.rfind(notice)) << "said more than once";
}

TEST_F(OwnerTest, AnotherUserWhoMayNotWriteItLeavesItAndNamesItsOwner) {
    catalogue_is(0, 0, 0644);
    const auto [status, errors] = run_as(other_, board_, scratch_);
    EXPECT_EQ(status, 1) << errors;
    EXPECT_EQ(board_.read("FILES/A/XFERFILE.DAT"), old_);
    const Owned now = owned(board_.at("FILES/A/XFERFILE.DAT"));
    EXPECT_EQ(now.owner, 0u);
    EXPECT_EQ(now.mode, 0644u);
    EXPECT_NE(errors.find("is owned by root, whom this run cannot keep as its owner; left as "
                          "it is"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(board_.exists("FILES/A/XFERFILE.BAK"));
}

}  // namespace
}  // namespace hostile_test
