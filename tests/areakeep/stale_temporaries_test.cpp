// A temporary an earlier, killed run left in a section's directory is gone
// after the next run of that section, and the run says so on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

TEST(StaleTemporaries, ARunRemovesWhatAKilledRunLeftAndSaysSo) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
    board.write("FILES/A/.XFERFILE.DAT.new1", "half a catalogue");
    board.write("FILES/B/.XFERFILE.DAT.new1", "half a catalogue");  // a section not run
    InProcessRun run;
    run_in_process(run, board, {"/A"});

    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(board.exists("FILES/A/.XFERFILE.DAT.new1"));
    EXPECT_TRUE(board.exists("FILES/B/.XFERFILE.DAT.new1"));
    const std::string said = "test: removed " + board.at("FILES/A/.XFERFILE.DAT.new1") +
                             ", left behind by an earlier run that did not finish";
    EXPECT_EQ(std::count(run.diagnostics.lines.begin(), run.diagnostics.lines.end(), said), 1);
}

}  // namespace
}  // namespace areakeep_test
