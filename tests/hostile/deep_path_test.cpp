// A section directory 32,000 levels deep in ZENTACFG.INI, tried on the
// built areakeep: a path that goes down that far is refused as one the host
// cannot take, at the cost of a short path, not of 32,000 directories
// looked up; one that comes back up is resolved, as cheaply.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

TEST(DeepPath, ASectionDirectory32000LevelsDeepIsRefusedCheaply) {
    const struct {
        const char* name;
        std::string level;  // repeated 32,000 times after "C:"
        bool resolves;      // to a directory that is there: the drive's root
    } shapes[] = {
        {"down", "\\A", false},
        {"down and up again", "\\A\\..", true},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        BoardDir board;
        std::string deep = "C:";
        for (int i = 0; i < 32000; ++i) deep += shape.level;
        board.write("ZENTACFG.INI", config_text({{deep, "Deep"}}));
        const auto before = board.snapshot();

        const ProcessRun run = testing_support::run_program("areakeep", board, {"/A/2"},
                                                            {{"COMSPEC", "/bin/true"}}, "", 60);
        ASSERT_NE(run.signal, SIGALRM);
        EXPECT_EQ(run.signal, 0);
        if (kBoundsApply) {
            EXPECT_LT(run.cpu_seconds, 1.0);
            EXPECT_LT(run.peak_kib, 64 * 1024);
        }
        if (shape.resolves) {
            // The section's catalogue is made where its directory is.
            EXPECT_TRUE(board.exists("XFERFILE.DAT"));
        } else {
            EXPECT_TRUE(board.snapshot() == before) << "the refused path changed the board";
        }
    }
}

}  // namespace
}  // namespace hostile_test
