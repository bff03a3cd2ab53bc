// The error trap: ERROR.LOG lines, the error screen, and what a failure
// leaves on disk; run in-process with a fixed clock.
#include <gtest/gtest.h>

#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

using testing_support::catalogue_record;

const std::string kLog62 = "Error - 62  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n";

class ErrorsTest : public ::testing::Test {
protected:
    void expect_error_screen(const InProcessRun& r, const std::string& code_text) {
        EXPECT_EQ(text_at(r.screen(), 12, 31, 26), "AREAKEEP has had an ERROR!");
        EXPECT_EQ(row_bytes(r.screen(), 14).substr(37),
                  code_text + std::string(43 - code_text.size(), ' '));
        EXPECT_EQ(r.display.bells, 2);
        EXPECT_EQ(r.display.last_cursor.row, 24);
        EXPECT_EQ(r.display.last_cursor.column, 1);
        EXPECT_TRUE(r.runner.calls.empty());
        EXPECT_EQ(r.status, 1);
    }

    BoardDir board;
    InProcessRun run;
};

TEST_F(ErrorsTest, CatalogueEndingInsideARecordStopsTheRunUntouched) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    // Record 2 holds two lines and a zero tail: its fourth line is missing.
    const std::string catalogue = cut_short_catalogue();
    board.write("FILES/A/XFERFILE.DAT", catalogue);
    board.write("FILES/B/XFERFILE.DAT", record_of({"B.ZIP"}));
    run_in_process(run, board, {"/A/B"});
    expect_error_screen(run, "ERROR # 62");
    EXPECT_EQ(board.read("ERROR.LOG"), kLog62);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), catalogue);
    EXPECT_FALSE(board.exists("FILES/A/XFERFILE.BAK"));
    EXPECT_FALSE(board.exists("FILES/B/XFERFILE.BAK"));

    // A second failed run adds its line after the first.
    InProcessRun again;
    run_in_process(again, board, {"/A"});
    EXPECT_EQ(board.read("ERROR.LOG"), kLog62 + kLog62);
}

TEST_F(ErrorsTest, ARecordsLinesAreReadAfterItsDotAndADeletedOnesNotAtAll) {
    // Record 5 is the deleted marker with the data's end right after it: the
    // lines it lacks are never asked for. Record 10 holds two lines: the
    // run ends at its missing third, after the dot its name brought.
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    std::string marker_then_end = catalogue_record({" "});
    marker_then_end[3] = '\x1a';
    std::string catalogue;
    for (int k = 1; k <= 9; ++k) {
        catalogue += k == 5 ? marker_then_end : record_of({"F" + std::to_string(k) + ".ZIP"});
    }
    catalogue += catalogue_record({"TEN.ZIP", "100"});
    board.write("FILES/A/XFERFILE.DAT", catalogue);
    run_in_process(run, board, {"/A"});
    expect_error_screen(run, "ERROR # 62");
    EXPECT_EQ(run.lines().at(0), ".");
    EXPECT_EQ(board.read("ERROR.LOG"), kLog62);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), catalogue);
}

TEST_F(ErrorsTest, ConfigurationThatStopsEarlyOrOverflows) {
    const std::string full = config_text(plain_sections(1));
    // Cut inside block 5 (after block 4's one line): blocks 5 and 6 are
    // never used, yet the file must hold them.
    const std::string cut = full.substr(0, full.find("Dir=C:\\FILES\\A\r\n") + 16);
    struct Case {
        std::string config, log, screen;
    };
    const std::vector<Case> cases{
        {cut, kLog62, "ERROR # 62"},
        {"40000\r\n" + full, "Error - 6  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n", "ERROR # 6"},
    };
    for (const auto& c : cases) {
        BoardDir b;
        b.write("ZENTACFG.INI", c.config);
        InProcessRun r;
        run_in_process(r, b, {"/A"});
        expect_error_screen(r, c.screen);
        EXPECT_EQ(b.read("ERROR.LOG"), c.log);
    }
}

TEST_F(ErrorsTest, FailureWhileLoggingIsAnUnhandledFailure) {
    board.write("ZENTACFG.INI", "2\r\nonly one line\r\n");
    board.make_dir("ERROR.LOG");  // cannot be opened for appending: 75
    run_in_process(run, board, {"/A"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(row_bytes(run.screen(), 2), "Error 75" + std::string(72, ' '));
    EXPECT_NE(text_at(run.screen(), 12, 31, 26), "AREAKEEP has had an ERROR!");
    EXPECT_EQ(run.display.bells, 0);
    EXPECT_TRUE(run.runner.calls.empty());
}

TEST_F(ErrorsTest, EntryTooLongForItsRecordStopsBeforeAnythingChanges) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    // 239 bytes of text; "/2" makes the size "1000" of "1", three more.
    Entry big{"BIG.ZIP", "1"};
    big.description = std::string(239 - 7 - 1 - 8 - 5 - 1, 'd');
    const std::string catalogue = catalogue_of({{"A.ZIP"}, big});
    board.write("FILES/A/XFERFILE.DAT", catalogue);
    board.write("FILES/A/XFERFILE.BAK", "previous");
    board.write("FILES/A/BIG.ZIP", std::string(1000, 'x'));
    board.write("FILES/B/XFERFILE.DAT", record_of({"B.ZIP"}));
    run_in_process(run, board, {"/2/A/B"});
    expect_error_screen(run, "ERROR # 50");
    EXPECT_EQ(board.read("ERROR.LOG"), "Error - 50  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n");
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), catalogue);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), "previous");
    EXPECT_FALSE(board.exists("FILES/B/XFERFILE.BAK"));
    // The header is shown, no entry line follows it.
    EXPECT_EQ(text_at(run.screen(), 5, 1, 40), "Section 'A' Download; Directory - Area A");
    EXPECT_EQ(row_bytes(run.screen(), 9), std::string(80, ' '));
}

TEST_F(ErrorsTest, MissingListedFileIsPassedOverSilently) {
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"GONE.ZIP"}, {"HERE.ZIP", "5"}}));
    board.write("FILES/A/HERE.ZIP", "12");
    run_in_process(run, board, {"/3/A"});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(board.exists("ERROR.LOG"));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten({{"HERE.ZIP", "2"}}));
    EXPECT_EQ(run.display.bells, 0);
}

}  // namespace
}  // namespace areakeep_test
