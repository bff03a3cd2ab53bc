// Attacks on the board's lock, tried on the built programs: a local user
// who can read the board took flock on its home (`flock -s BBS sleep 40`
// stopped areakeep and laurelboard every night, `flock -x` arealist too),
// and where the lock could not be had the runs went ahead unlocked without
// a word. The lock is ZENTA.LCK now, which only the board's writers can
// open, and a run that changes the board never goes ahead without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

void both_programs_board(const BoardDir& board) {
    write_one_section(board);
    write_board(board);
}

struct Program {
    const char* name;
    std::vector<std::string> args;
};
const Program kPrograms[] = {
    {"areakeep", {"/A"}},
    {"laurelboard", {}},
    {"arealist", {"--text", "ALL.TXT"}},
};

// flock(1) on the home, shared or exclusive, as any user who can read it
// could take, keeps no run waiting.
TEST(LockAttack, AnFlockOnTheHomeKeepsNoRunOut) {
    for (const int how : {LOCK_SH, LOCK_EX}) {
        for (const Program& program : kPrograms) {
            SCOPED_TRACE(std::string(program.name) + (how == LOCK_SH ? " flock -s" : " flock -x"));
            BoardDir board;
            both_programs_board(board);
            const int home = ::open(board.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(home, 0);
            ASSERT_EQ(::flock(home, how), 0);
            const auto started = std::chrono::steady_clock::now();
            const ProcessRun run = run_on_board(program.name, board, program.args);
            const auto took = std::chrono::steady_clock::now() - started;
            ::close(home);
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_FALSE(says(run, "Another run holds this board")) << run.errors;
            EXPECT_LT(took, std::chrono::seconds(5));  // it never waited out the 10 s
        }
    }
}

// A real areakeep or laurelboard run makes ZENTA.LCK in the home, 0660.
TEST(LockAttack, TheFirstRealRunMakesTheLockFileOnlyItsGroupCanOpen) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        BoardDir board;
        both_programs_board(board);
        const ProcessRun run = run_on_board(program.name, board, program.args);
        EXPECT_EQ(run.status, 0) << run.errors;
        if (std::string(program.name) == "arealist") {
            // A run that only reads never makes it, and says it reads unlocked.
            EXPECT_FALSE(board.exists("ZENTA.LCK"));
            EXPECT_TRUE(says(run, "reading the board without its lock: " + board.at("ZENTA.LCK") +
                                      ": file not found (53)"))
                << run.errors;
            continue;
        }
        ASSERT_TRUE(board.exists("ZENTA.LCK"));
        EXPECT_EQ(board.mode("ZENTA.LCK"), 0660u);
        EXPECT_TRUE(board.read("ZENTA.LCK").empty());
    }
}

// Where no lock can be had (here: something other than a regular file at
// ZENTA.LCK), a run that changes the board says why and changes nothing
// (status 1); arealist says it and lists the board unlocked.
TEST(LockAttack, NoLockMeansNoChangingRun) {
    const struct {
        const char* what;
        std::function<void(const BoardDir&, const BoardDir&)> make;
    } kinds[] = {
        {"a symlink to a file elsewhere",
         [](const BoardDir& b, const BoardDir& o) {
             o.write("lock", "");
             std::filesystem::create_symlink(o.at("lock"), b.at("ZENTA.LCK"));
         }},
        {"a dangling symlink",
         [](const BoardDir& b, const BoardDir& o) {
             std::filesystem::create_symlink(o.at("made-through"), b.at("ZENTA.LCK"));
         }},
        {"a FIFO",
         [](const BoardDir& b, const BoardDir&) {
             ASSERT_EQ(::mkfifo(b.at("ZENTA.LCK").c_str(), 0660), 0);
         }},
        {"a directory", [](const BoardDir& b, const BoardDir&) { b.make_dir("ZENTA.LCK"); }},
    };
    for (const auto& kind : kinds) {
        for (const Program& program : kPrograms) {
            SCOPED_TRACE(std::string(program.name) + " with " + kind.what);
            BoardDir board, outside;
            both_programs_board(board);
            kind.make(board, outside);
            const auto before = board.snapshot();
            const ProcessRun run = run_on_board(program.name, board, program.args);
            const std::string why = board.at("ZENTA.LCK") + ": path or file access error (75)";
            EXPECT_FALSE(outside.exists("made-through"));
            if (std::string(program.name) == "arealist") {
                EXPECT_EQ(run.status, 0) << run.errors;
                EXPECT_TRUE(says(run, "reading the board without its lock: " + why)) << run.errors;
                continue;
            }
            EXPECT_EQ(run.status, 1) << run.errors;
            EXPECT_TRUE(says(run, "cannot lock the board: " + why + "; nothing changed"))
                << run.errors;
            EXPECT_EQ(board.snapshot(), before);
        }
    }
}

}  // namespace
}  // namespace hostile_test
