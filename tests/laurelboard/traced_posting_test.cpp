// The built laurelboard with its message's link slowed under strace, and the
// board posting the same number in that window as a second process would:
// the board's message keeps its number, the bulletin takes the next one,
// and INDEX.MSB counts both. Without strace (or ptrace) the test fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

// Each link the program makes waits this long before it is made.
constexpr const char* kSlowLink = "inject=link,linkat:delay_enter=400000";

// laurelboard under `strace -f`, in the board's home; its pid.
pid_t start_traced(const BoardDir& board) {
    const std::string program = std::string(ZENTA_BIN_DIR) + "/laurelboard";
    std::vector<std::string> argv_text{"strace",    "-f", "-qq",     "-o",
                                       "/dev/null", "-e", kSlowLink, program};
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The leak check of a sanitizer build stops the process with ptrace,
    // which a traced process cannot allow.
    std::vector<std::string> env_text{"ZENTA_DRIVES=C=" + board.path(),
                                      "ASAN_OPTIONS=detect_leaks=0"};
    if (const char* path = std::getenv("PATH")) env_text.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (chdir(board.path().c_str()) != 0 || null < 0) _exit(126);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        alarm(60);  // a run that hangs cannot hang the test
        execvpe("strace", argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Whether the run's message is being written: its new file is there, in
// the run's own directory inside the base's.
bool message_being_written(const BoardDir& board) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(board.at(kMessages), ec)) {
        if (entry.path().filename().string().starts_with(".zenta-run") &&
            std::filesystem::exists(entry.path() / "MSG00001", ec)) {
            return true;
        }
    }
    return false;
}

TEST(TracedPosting, TheBoardsMessageInTheSlowedWindowKeepsItsNumber) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_with_base_a_at(0));
    const pid_t pid = start_traced(board);
    ASSERT_GT(pid, 0);

    // The board: it read INDEX.MSB before the run advanced it, so it posts
    // message 1 and counts it, while the run's message waits for its link.
    const std::string boards_message = "\r\nTo  : All\r\nFrom: THE BOARD\r\n";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool posted = false;
    while (!posted && std::chrono::steady_clock::now() < give_up) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;  // ended before the window
        if (message_being_written(board)) {
            board.write("BBS/MSGS/A/MSG00001", boards_message);
            board.write(kIndex, index_with_base_a_at(1));
            posted = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    int wait_status = 0;
    if (posted) waitpid(pid, &wait_status, 0);
    ASSERT_TRUE(posted) << "the run's message was never seen being written (is strace "
                           "installed, and ptrace allowed?)";
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), 0);
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), boards_message);
    ASSERT_TRUE(board.exists("BBS/MSGS/A/MSG00002"));
    EXPECT_NE(board.read("BBS/MSGS/A/MSG00002").find("From: OPERATOR"), std::string::npos);
    EXPECT_EQ(board.read(kIndex), index_with_base_a_at(2));
}

}  // namespace
}  // namespace laurelboard_test
