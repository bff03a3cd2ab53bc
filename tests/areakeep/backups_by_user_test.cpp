// --backups run by the board's own plain user and by root, as the built
// program: the dated copies are made, kept to N and readable by the board's
// user either way. Needs root and the plain user `zentatest` (.ci/run makes
// one); elsewhere it is skipped, in CI it fails.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

constexpr const char* kPlainUser = "zentatest";

// The built areakeep as `user` (root when null), in the board's home; its
// exit status.
int run_as(const passwd* user, const BoardDir& board, const std::vector<std::string>& args) {
    const std::string program = std::string(ZENTA_BIN_DIR) + "/areakeep";
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    const pid_t pid = testing_support::spawn_quietly(
        board, argv_text, {"ZENTA_DRIVES=C=" + board.path(), "COMSPEC=/bin/true"}, 0, [user] {
            return user == nullptr || (setgroups(0, nullptr) == 0 && setgid(user->pw_gid) == 0 &&
                                       setuid(user->pw_uid) == 0);
        });
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void give_to(const std::filesystem::path& root, const passwd& user) {
    ASSERT_EQ(::chown(root.c_str(), user.pw_uid, user.pw_gid), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), user.pw_uid, user.pw_gid), 0) << entry.path();
    }
}

std::vector<std::filesystem::path> copies_in(const BoardDir& board) {
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(board.at("BACKUP/A"), ec)) {
        if (entry.path().filename().string().starts_with("XFERFILE-")) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

TEST(BackupsByUser, ThePlainUserAndRootKeepTheCopiesTheBoardsUserCanRead) {
    const passwd* plain = getpwnam(kPlainUser);
    if (geteuid() != 0 || plain == nullptr) {
        if (std::getenv("CI") != nullptr) FAIL() << "needs root and the user " << kPlainUser;
        GTEST_SKIP() << "needs root and the user " << kPlainUser;
    }
    for (const bool as_root : {false, true}) {
        SCOPED_TRACE(as_root ? "run as root" : std::string("run as ") + kPlainUser);
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        const std::string first = record_of({"A.ZIP"}) + deleted_record();
        board.write("FILES/A/XFERFILE.DAT", first);
        give_to(board.path(), *plain);
        ASSERT_EQ(
            run_as(as_root ? nullptr : plain, board, {"/A", "--backups", "1", "--settle", "0"}), 0);
        board.write("FILES/A/XFERFILE.DAT", record_of({"B.ZIP"}) + deleted_record());
        ASSERT_EQ(
            run_as(as_root ? nullptr : plain, board, {"/A", "--backups", "1", "--settle", "0"}), 0);

        const auto copies = copies_in(board);
        ASSERT_EQ(copies.size(), 1u);  // the older one removed
        EXPECT_EQ(board.read("BACKUP/A/" + copies[0].filename().string()),
                  record_of({"B.ZIP"}) + deleted_record());
        // Readable by the board's user, as the catalogue it copies is.
        EXPECT_EQ(::access(copies[0].c_str(), F_OK), 0);
        struct stat st {};
        ASSERT_EQ(::stat(copies[0].c_str(), &st), 0);
        const bool owner_reads = st.st_uid == plain->pw_uid && (st.st_mode & S_IRUSR) != 0;
        const bool group_reads = st.st_gid == plain->pw_gid && (st.st_mode & S_IRGRP) != 0;
        const bool all_read = (st.st_mode & S_IROTH) != 0;
        EXPECT_TRUE(owner_reads || group_reads || all_read) << std::oct << st.st_mode;
    }
}

}  // namespace
}  // namespace areakeep_test
