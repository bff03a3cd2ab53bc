// One lock per board, on its home: the built programs as two sysops' jobs
// would start them. An areakeep run held in its command processor keeps a
// second areakeep run and a laurelboard run of the board waiting, even after
// an editor has put a new ZENTACFG.INI in place of the old one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using std::chrono::milliseconds;
using testing_support::BoardDir;
using testing_support::StartedProgram;

// A command processor that says it has started and waits to be released.
class HoldingComspec {
public:
    HoldingComspec() {
        signals_.write("comspec.sh",
                       "#!/bin/sh\n"
                       ": >\"$HOLD_DIR/started\"\n"
                       "while [ ! -e \"$HOLD_DIR/release\" ]; do sleep 0.02; done\n");
        signals_.set_mode("comspec.sh", 0755);
    }
    ~HoldingComspec() { release(); }  // a test that fails early leaves nothing waiting
    HoldingComspec(const HoldingComspec&) = delete;
    HoldingComspec& operator=(const HoldingComspec&) = delete;

    std::map<std::string, std::string> env() const {
        return {{"COMSPEC", signals_.at("comspec.sh")}, {"HOLD_DIR", signals_.path()}};
    }
    bool wait_until_started(StartedProgram& program) const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!signals_.exists("started") && program.running() &&
               std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        return signals_.exists("started");
    }
    void release() const { signals_.write("release", ""); }

private:
    BoardDir signals_;  // outside the board
};

TEST(BoardLock, OneRunOfEitherProgramAtATimeWhateverReplacesTheConfiguration) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", record_of(entry("A.ZIP", "1")));
    board.write("FILES/A/A.ZIP", "abc");
    write_board(board);  // laurelboard's files beside areakeep's

    HoldingComspec hold;
    StartedProgram first("areakeep", board, {"/A"}, hold.env());
    ASSERT_TRUE(hold.wait_until_started(first));
    // An editor saves the configuration: a new file renamed over the old.
    board.write("ZENTACFG.NEW", config_text(plain_sections(1)));
    std::filesystem::rename(board.at("ZENTACFG.NEW"), board.at("ZENTACFG.INI"));

    StartedProgram second("areakeep", board, {"/A"}, {{"COMSPEC", "/bin/true"}});
    StartedProgram poster("laurelboard", board, {});
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_TRUE(second.running()) << "a second areakeep run went in beside the first";
    EXPECT_TRUE(poster.running()) << "a laurelboard run went in beside areakeep";

    hold.release();
    EXPECT_EQ(first.finish().status, 0);
    for (StartedProgram* waiting : {&second, &poster}) {
        const testing_support::ProcessRun run = waiting->finish();
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(shows(run, "Another run holds this board"));
    }
}

}  // namespace
}  // namespace hostile_test
