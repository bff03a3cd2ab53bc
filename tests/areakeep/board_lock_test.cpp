// One run at a time on a board. The other run is the built program, held
// in its command processor (a script that waits for the test's word), so
// it keeps the lock the way a long run does; the run under test then finds
// the board taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "areakeep/run.h"
#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

using std::chrono::milliseconds;

const std::string kBusy = "Another run holds this board; try again later";

// A command processor that says it has started and waits to be released.
std::string holding_script(const BoardDir& signals) {
    signals.write("comspec.sh",
                  "#!/bin/sh\n"
                  ": >\"$HOLD_DIR/started\"\n"
                  "while [ ! -e \"$HOLD_DIR/release\" ]; do sleep 0.02; done\n");
    signals.set_mode("comspec.sh", 0755);
    return signals.at("comspec.sh");
}

// areakeep "/A" on the board, kept in its command processor until released.
class OtherRun {
public:
    explicit OtherRun(const BoardDir& board)
        : program_(board, {"/A"},
                   {{"COMSPEC", holding_script(signals_)}, {"HOLD_DIR", signals_.path()}}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!signals_.exists("started") && program_.running() &&
               std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(milliseconds(10));
        }
    }

    // A test that fails early must not leave the other run waiting.
    ~OtherRun() { signals_.write("release", ""); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    bool holds_the_board() const { return signals_.exists("started"); }

    ProcessRun release() {
        signals_.write("release", "");
        return program_.finish();
    }

private:
    BoardDir signals_;  // outside the board: the board's files stay the runs' own
    StartedProgram program_;
};

class BoardLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("FILES/A/XFERFILE.DAT", catalogue);
    }

    // A catalogue that every run rewrites: it holds a deleted record.
    const std::string catalogue = record_of({"B.ZIP"}) + deleted_record() + record_of({"A.ZIP"});
    BoardDir board;
};

TEST_F(BoardLockTest, ARunThatFindsTheBoardTakenChangesNothing) {
    const std::vector<std::vector<std::string>> runs{{"/A"}, {"--dry-run", "/A"}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        OtherRun other(board);
        ASSERT_TRUE(other.holds_the_board());
        // Put back what the other run rewrote, and make the configuration one
        // that ends any run reading it with a log line: a run that waits for
        // the lock must not have read it.
        board.write("FILES/A/XFERFILE.DAT", catalogue);
        board.write("ZENTACFG.INI", "2\r\nonly one line\r\n");
        const auto before = board.snapshot();

        InProcessRun run;
        std::vector<milliseconds> waits;
        const areakeep::LockPatience patience{{milliseconds(300), milliseconds(100)},
                                              [&](milliseconds d) { waits.push_back(d); }};
        zenta::host::PosixFileSystem fs;
        run_in_process(run, board, args, fs, patience);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(waits, std::vector<milliseconds>(3, milliseconds(100)));
        EXPECT_TRUE(run.lines().empty());
        EXPECT_EQ(run.diagnostics.lines, std::vector<std::string>{"test: " + kBusy});
        EXPECT_TRUE(run.runner.calls.empty());
        EXPECT_EQ(board.snapshot(), before);

        EXPECT_EQ(other.release().status, 0);
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    }
}

TEST_F(BoardLockTest, ARunWaitsForTheOtherRunAndThenDoesItsWork) {
    OtherRun other(board);
    ASSERT_TRUE(other.holds_the_board());
    std::vector<milliseconds> waits;
    int other_status = -1;
    // The other run ends during the second wait.
    const areakeep::LockPatience patience{{}, [&](milliseconds d) {
                                              waits.push_back(d);
                                              if (waits.size() == 2) {
                                                  other_status = other.release().status;
                                              }
                                          }};
    InProcessRun run;
    zenta::host::PosixFileSystem fs;
    run_in_process(run, board, {"/A"}, fs, patience);
    EXPECT_EQ(other_status, 0);
    EXPECT_EQ(waits.size(), 2u);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.said(kBusy));
    EXPECT_EQ(run.runner.calls.size(), 1u);
    // Its backup is what the other run wrote.
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), rewritten({{"B.ZIP"}, {"A.ZIP"}}));
}

TEST_F(BoardLockTest, TheBuiltProgramWaitsInsteadOfRunningBeside) {
    OtherRun other(board);
    ASSERT_TRUE(other.holds_the_board());
    StartedProgram second(board, {"/A"});
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(second.running());
    EXPECT_EQ(other.release().status, 0);
    const ProcessRun run = second.finish();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.error_lines.begin(), run.error_lines.end(), "areakeep: " + kBusy), 0);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), rewritten({{"B.ZIP"}, {"A.ZIP"}}));
}

}  // namespace
}  // namespace areakeep_test
