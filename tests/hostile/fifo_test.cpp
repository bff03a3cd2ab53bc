// A FIFO where the board keeps one of its files, tried on the built
// programs, in real runs and dry runs: no open waits on it (nothing ever
// writes into the FIFO here, so an open that waited would wait for good),
// it counts as a file that cannot be opened (75), and it stays a FIFO.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"
#include "tests/support/case_name.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

// Far beyond what any of these runs takes, and far below forever.
constexpr unsigned kTimeLimit = 20;

bool is_fifo(const BoardDir& board, const std::string& relative) {
    struct stat st {};
    return ::lstat(board.at(relative).c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

void areakeep_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", record_of(entry("A.ZIP", "1")));
    board.write("FILES/A/XFERFILE.BAK", "the old backup\r\n");
    board.write("FILES/A/A.ZIP", "abc");
}

struct FifoCase {
    const char* name;
    const char* program;
    std::function<void(const BoardDir&)> build;
    const char* fifo;  // the board file that is a FIFO instead
    std::vector<std::string> args;
    int status;                 // of the real run
    const char* shown;          // by the real run
    bool real_changes_nothing;  // the run ends, or leaves the file's work, before any change
};
void PrintTo(const FifoCase& c, std::ostream* os) {
    *os << c.name;
}

class FifoAtABoardFile : public testing::TestWithParam<FifoCase> {};

TEST_P(FifoAtABoardFile, NeverWaitsAndCountsAsAFileThatCannotBeOpened) {
    const FifoCase& c = GetParam();
    for (const bool dry : {false, true}) {
        SCOPED_TRACE(dry ? "dry run" : "real run");
        BoardDir board;
        c.build(board);
        ::unlink(board.at(c.fifo).c_str());
        ASSERT_EQ(::mkfifo(board.at(c.fifo).c_str(), 0644), 0);
        const auto before = board.snapshot();
        std::vector<std::string> args = c.args;
        if (dry) args.insert(args.begin(), "--dry-run");

        const ProcessRun run = testing_support::run_program(
            c.program, board, args, {{"COMSPEC", "/bin/true"}}, "", kTimeLimit);
        ASSERT_NE(run.signal, SIGALRM) << "the run waited on the FIFO";
        EXPECT_EQ(run.signal, 0);
        if (!dry) {
            EXPECT_EQ(run.status, c.status);
            // On the screen, or among the host's own lines on standard error.
            EXPECT_NE((run.transcript + run.errors).find(c.shown), std::string::npos)
                << run.transcript << run.errors;
        }
        EXPECT_TRUE(is_fifo(board, c.fifo));
        if (dry || c.real_changes_nothing) {
            EXPECT_EQ(board.snapshot(), before);
        }
    }
}

// A catalogue that is a FIFO is no catalogue and no missing one either: the
// section is left, said as what it is (status 1); a backup that cannot be
// replaced leaves the section as it was.
INSTANTIATE_TEST_SUITE_P(
    Places, FifoAtABoardFile,
    testing::Values(
        FifoCase{"Configuration",
                 "areakeep",
                 areakeep_board,
                 "ZENTACFG.INI",
                 {"/A/2"},
                 1,
                 "Can't find ZENTACFG.INI",
                 true},
        FifoCase{"Catalogue",
                 "areakeep",
                 areakeep_board,
                 "FILES/A/XFERFILE.DAT",
                 {"/A/2"},
                 1,
                 "Section 'A' left unchanged: XFERFILE.DAT is not a regular file",
                 true},
        FifoCase{"Backup",
                 "areakeep",
                 areakeep_board,
                 "FILES/A/XFERFILE.BAK",
                 {"/A/2"},
                 1,
                 "XFERFILE.BAK could not be replaced (ERROR # 75)",
                 true},
        FifoCase{"Settings", "laurelboard", write_board, kConfig, {}, 1, "Error 75", true},
        FifoCase{"UserFile", "laurelboard", write_board, kUsers, {}, 1, "Error 75", false},
        FifoCase{"Index", "laurelboard", write_board, kIndex, {}, 1, "Error 75", false}),
    testing_support::CaseName());

}  // namespace
}  // namespace hostile_test
