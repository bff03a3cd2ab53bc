// A failure at any file system operation of a posting run leaves every file
// of the board either as it was or complete: never emptied, never half
// written, no temporary file left behind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/laurelboard/board_fixture.h"
#include "tests/support/faulty_fs.h"

namespace laurelboard_test {
namespace {

using testing_support::Fault;
using testing_support::FaultyFileSystem;

const char* const kMessage = "BBS/MSGS/A/MSG00001";

void write_posting_board(const BoardDir& board) {
    write_board(board, Settings{});
    board.write(kTextFile, "old report\r\n");
}

// A hidden name, or a name in a hidden directory (a run's private one).
bool is_hidden(const std::string& path) {
    return path.starts_with('.') || path.find("/.") != std::string::npos;
}

std::map<std::string, std::string> files_of(const BoardDir& board) {
    std::map<std::string, std::string> files;
    for (auto& [name, bytes] : board.snapshot()) files[name] = bytes;
    return files;
}

TEST(FailureSafety, EveryFileIsOldOrCompleteAfterAFailureAnywhere) {
    BoardDir reference;
    write_posting_board(reference);
    const auto before = files_of(reference);
    InProcessRun clean;
    run_in_process(clean, reference);
    ASSERT_EQ(clean.status, 0);
    const auto after = files_of(reference);
    ASSERT_EQ(after.count(kMessage), 1u);

    struct Mode {
        const char* label;
        bool persistent;
        bool partial_write;
    };
    const Mode modes[] = {
        {"once", false, false}, {"from then on", true, false}, {"short write", true, true}};
    for (const Mode& mode : modes) {
        int failed_runs = 0;
        for (std::int64_t at = 1;; ++at) {
            BoardDir board;
            write_posting_board(board);
            zenta::host::PosixFileSystem posix;
            FaultyFileSystem faulty(posix, Fault{at, zenta::ErrorCode::MediaError, 0,
                                                 mode.persistent, mode.partial_write});
            InProcessRun run;
            run_in_process(run, board, faulty);
            if (faulty.injected() == 0) break;
            const std::string where = std::string(mode.label) + " at " + std::to_string(at);

            const auto now = files_of(board);
            for (const auto& [name, bytes] : now) {
                const bool was = before.count(name) != 0 && before.at(name) == bytes;
                const bool is_new = after.count(name) != 0 && after.at(name) == bytes;
                // A file system that fails every call cannot remove the
                // unfinished replacement; it stays a hidden name no board
                // program reads.
                const bool left_replacement = mode.persistent && before.count(name) == 0 &&
                                              after.count(name) == 0 && is_hidden(name);
                EXPECT_TRUE(was || is_new || left_replacement) << name << " " << where;
            }
            for (const auto& [name, bytes] : before) {
                EXPECT_EQ(now.count(name), 1u) << name << " lost, " << where;
            }
            // Each step's file is only new when the step before it is done.
            const auto done = [&](const char* name) {
                return now.count(name) != 0 && now.at(name) == after.at(name);
            };
            EXPECT_TRUE(done(kConfig) || !done(kTextFile)) << where;
            EXPECT_TRUE(done(kTextFile) || now.count(kMessage) == 0) << where;
            // INDEX.MSB counts the message before it is in place, as the
            // board does: a message is never there uncounted.
            EXPECT_TRUE(done(kIndex) || now.count(kMessage) == 0) << where;

            if (run.status == 0) {
                EXPECT_EQ(now, after) << where;
            } else {
                EXPECT_EQ(run.status, 1) << where;
                const std::string& shown = run.lines().back();
                EXPECT_TRUE(shown == "Error 72" || (mode.partial_write && shown == "Error 61"))
                    << shown << " " << where;
                ++failed_runs;
            }
        }
        EXPECT_GT(failed_runs, 20) << mode.label;
    }
}

}  // namespace
}  // namespace laurelboard_test
