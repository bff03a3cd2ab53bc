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
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

// Each link the program makes waits this long before it is made.
constexpr const char* kSlowLink = "inject=link,linkat:delay_enter=400000";
// Each fsync waits this long: the time the new INDEX.MSB is made durable.
constexpr const char* kSlowSync = "inject=fsync,fdatasync:delay_enter=150000";

// laurelboard under `strace -f` with `inject`, in the board's home; its pid.
pid_t start_traced(const BoardDir& board, const char* inject) {
    const std::string program = std::string(ZENTA_BIN_DIR) + "/laurelboard";
    std::vector<std::string> argv_text{"strace",    "-f", "-qq",  "-o",
                                       "/dev/null", "-e", inject, program};
    // The leak check of a sanitizer build stops the process with ptrace,
    // which a traced process cannot allow.
    std::vector<std::string> env_text{"ZENTA_DRIVES=C=" + board.path(),
                                      "ASAN_OPTIONS=detect_leaks=0"};
    if (const char* path = std::getenv("PATH")) env_text.push_back(std::string("PATH=") + path);
    // A run that hangs cannot hang the test.
    return testing_support::spawn_quietly(board, argv_text, env_text, 60);
}

// Whether the run is writing `name` into directory `dir` of the board: its
// new file is there, in the run's own directory inside that one.
bool being_written(const BoardDir& board, const std::string& dir, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(board.at(dir), ec)) {
        if (entry.path().filename().string().starts_with(".zenta-run") &&
            std::filesystem::exists(entry.path() / name, ec)) {
            return true;
        }
    }
    return false;
}

// The board's write, made once the run is writing `name` in `dir`; false
// when the run ended first. The run is waited for either way.
struct Window {
    bool written = false;
    int status = -1;
};
Window write_in_window(pid_t pid, const BoardDir& board, const std::string& dir,
                       const std::string& name, const std::function<void()>& write) {
    Window window;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int wait_status = 0;
    bool ended = false;
    while (!window.written && std::chrono::steady_clock::now() < give_up) {
        if (waitpid(pid, &wait_status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        if (being_written(board, dir, name)) {
            write();
            window.written = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended) waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) window.status = WEXITSTATUS(wait_status);
    return window;
}

TEST(TracedPosting, TheBoardsMessageInTheSlowedWindowKeepsItsNumber) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_with_base_a_at(0));
    const pid_t pid = start_traced(board, kSlowLink);
    ASSERT_GT(pid, 0);
    // The board: it read INDEX.MSB before the run advanced it, so it posts
    // message 1 and counts it, while the run's message waits for its link.
    const std::string boards_message = "\r\nTo  : All\r\nFrom: THE BOARD\r\n";
    const Window window = write_in_window(pid, board, kMessages, "MSG00001", [&] {
        board.write("BBS/MSGS/A/MSG00001", boards_message);
        board.write(kIndex, index_with_base_a_at(1));
    });
    ASSERT_TRUE(window.written) << "the run's message was never seen being written (is strace "
                                   "installed, and ptrace allowed?)";
    EXPECT_EQ(window.status, 0);
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), boards_message);
    ASSERT_TRUE(board.exists("BBS/MSGS/A/MSG00002"));
    EXPECT_NE(board.read("BBS/MSGS/A/MSG00002").find("From: OPERATOR"), std::string::npos);
    EXPECT_EQ(board.read(kIndex), index_with_base_a_at(2));
}

// The board counts a message of base B while the run's new INDEX.MSB is
// being made durable: the run finds the index changed, reads it again and
// steps base A on top of it. Base B's count stays.
TEST(TracedPosting, TheBoardsCountDuringTheSlowedSyncOfTheIndexStays) {
    std::vector<int> counts(26, 0);
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_text(counts));
    const pid_t pid = start_traced(board, kSlowSync);
    ASSERT_GT(pid, 0);
    counts[1] = 7;
    const Window window = write_in_window(pid, board, "BBS", "INDEX.MSB",
                                          [&] { board.write(kIndex, index_text(counts)); });
    ASSERT_TRUE(window.written) << "the run's INDEX.MSB was never seen being written (is strace "
                                   "installed, and ptrace allowed?)";
    EXPECT_EQ(window.status, 0);
    counts[0] = 1;
    EXPECT_EQ(board.read(kIndex), index_text(counts));
    EXPECT_NE(board.read("BBS/MSGS/A/MSG00001").find("From: OPERATOR"), std::string::npos);
}

}  // namespace
}  // namespace laurelboard_test
