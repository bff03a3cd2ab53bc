// A dry run of each built program, traced with strace: not one call that
// can change a file reaches the board (an open that may create, write or
// truncate, a write, a rename, link, unlink or mkdir, a change of mode or
// length). The real run of the same board is traced too, and must show such
// calls, so a trace that sees nothing cannot pass for a clean one. A host
// where the programs cannot be traced (no strace, ptrace refused) fails the
// test: the guarantee is never taken on trust.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

// Every call by which a process can change a file or a directory; names an
// architecture lacks are marked "?" so strace passes over them.
constexpr const char* kChangingCalls =
    "?open,?creat,openat,openat2,write,pwrite64,writev,pwritev,pwritev2,?rename,renameat,"
    "renameat2,?link,linkat,?symlink,symlinkat,?unlink,unlinkat,?rmdir,?mkdir,mkdirat,?chmod,"
    "fchmod,fchmodat,?fchmodat2,truncate,ftruncate,fallocate";

struct Traced {
    int status = -1;  // strace's, which is the program's
    std::vector<std::string> lines;
};

// `program` from the build's bin directory under `strace -f`, on `board` as
// drive C: and current directory; the trace goes to `trace_dir`.
Traced trace(const std::string& program, const BoardDir& board, const BoardDir& trace_dir,
             const std::vector<std::string>& args) {
    const std::string out = trace_dir.at("trace");
    std::vector<std::string> argv_text{"strace",
                                       "-f",
                                       "-y",
                                       "-qq",
                                       "-o",
                                       out,
                                       "-e",
                                       std::string("trace=") + kChangingCalls,
                                       std::string(ZENTA_BIN_DIR) + "/" + program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // The leak check of a sanitizer build stops the process with ptrace,
    // which a traced process cannot allow.
    std::vector<std::string> env_text{"ZENTA_DRIVES=C=" + board.path(), "COMSPEC=/bin/true",
                                      "ASAN_OPTIONS=detect_leaks=0"};
    if (const char* path = std::getenv("PATH")) env_text.push_back(std::string("PATH=") + path);
    const pid_t pid = testing_support::spawn_quietly(board, argv_text, env_text);
    Traced traced;
    int wait_status = 0;
    if (pid < 0 || waitpid(pid, &wait_status, 0) != pid) return traced;
    traced.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) traced.lines.push_back(line);
    return traced;
}

// The call's name in a trace line "PID name(args...", if it starts one
// (strace pads the PID with blanks).
std::string_view call_of(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ', line.find_first_not_of("0123456789"));
    const std::size_t open = line.find('(');
    if (start == std::string_view::npos || open == std::string_view::npos || open < start) {
        return {};
    }
    return line.substr(start, open - start);
}

// The names a trace line quotes (paths: none of them holds a quote).
std::vector<std::string_view> quoted(std::string_view line) {
    std::vector<std::string_view> names;
    for (std::size_t open = line.find('"'); open != std::string_view::npos;) {
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos) break;
        names.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('"', close + 1);
    }
    return names;
}

// Whether a traced call changes something on the board. Opens count only
// with a flag that may create, write or truncate; calls on a descriptor by
// what the descriptor is (strace -y shows its path); calls on names by
// their names, where a relative one is in the board (the current directory
// or a directory of it).
bool changes_board(std::string_view line, const std::string& board) {
    const std::string_view call = call_of(line);
    if (call.empty()) return false;
    const bool on_descriptor = call.starts_with("write") || call.starts_with("pwrite") ||
                               call == "ftruncate" || call == "fchmod" || call == "fallocate";
    if (on_descriptor) {
        const std::string_view descriptor = line.substr(0, line.find(','));
        return descriptor.find("<" + board + ">") != std::string_view::npos ||
               descriptor.find("<" + board + "/") != std::string_view::npos;
    }
    if (call.starts_with("open") || call == "creat") {
        const bool changing = call == "creat" || line.find("O_WRONLY") != std::string_view::npos ||
                              line.find("O_RDWR") != std::string_view::npos ||
                              line.find("O_CREAT") != std::string_view::npos ||
                              line.find("O_TRUNC") != std::string_view::npos;
        if (!changing) return false;
    }
    for (const std::string_view name : quoted(line)) {
        if (!name.starts_with('/') || name == board || name.starts_with(board + "/")) return true;
    }
    return false;
}

// areakeep's board: two sections, their catalogues listing files that are
// there and one that is not, a backup from an earlier run.
void write_catalogue_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    for (const char* section : {"A", "B"}) {
        const std::string dir = std::string("FILES/") + section;
        board.write(dir + "/XFERFILE.DAT", record_of(entry("ZED.ZIP", "1")) +
                                               record_of(entry("ALPHA.ZIP", "9")) +
                                               record_of(entry("GONE.ZIP", "3")));
        board.write(dir + "/XFERFILE.BAK", "an older catalogue");
        board.write(dir + "/ZED.ZIP", "zed");
        board.write(dir + "/ALPHA.ZIP", "alpha file");
    }
}

TEST(TracedDryRun, NoCallThatChangesAFileReachesTheBoard) {
    struct Case {
        const char* program;
        void (*write)(const BoardDir&);
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"areakeep", write_catalogue_board, {"/ALL/1/2/3"}},
        {"laurelboard", write_board, {}},  // a posting run
    };
    for (const Case& c : cases) {
        for (const bool dry : {true, false}) {
            SCOPED_TRACE(std::string(c.program) + (dry ? " dry run" : " real run"));
            BoardDir board;
            BoardDir trace_dir;
            c.write(board);
            const auto before = board.snapshot();
            std::vector<std::string> args = c.args;
            if (dry) args.push_back("--dry-run");
            const Traced traced = trace(c.program, board, trace_dir, args);

            // Traced at all: the program ran to its end and the trace shows
            // it opening the board's files.
            ASSERT_EQ(traced.status, 0) << "strace could not run the program (is strace "
                                           "installed, and ptrace allowed?)";
            bool opened_board = false;
            std::vector<std::string> changing;
            for (const std::string& line : traced.lines) {
                if (call_of(line).starts_with("open") &&
                    line.find(board.path() + "/") != std::string::npos) {
                    opened_board = true;
                }
                if (changes_board(line, board.path())) changing.push_back(line);
            }
            ASSERT_TRUE(opened_board) << "the trace shows no open of the board's files";
            if (dry) {
                EXPECT_TRUE(changing.empty()) << changing.front();
                EXPECT_EQ(board.snapshot(), before);
            } else {
                EXPECT_FALSE(changing.empty()) << "the real run's changes went unseen";
            }
        }
    }
}

}  // namespace
}  // namespace hostile_test
