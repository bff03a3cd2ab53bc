// Whole runs of laurelboard in-process: the report and the message byte for
// byte, the screen, the run order and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

// The report body of the twelve report users, first pass: the lists taken
// from the user file's order.
const std::string kFirstBody = crlf_text(R"(                            Top 10 Callers
                            ==============

                    THE VERY LONG NAMED BOARD MEMBER....... 99
                    JANE DOE.................... 57
                    ALICE....................... 57
                    CAROL....................... 30
                    JOHN SMITH.................. 12
                    BOB.......................... 8
                    GRACE........................ 8
                    DAVE......................... 8
                    IVAN......................... 4
                    HEIDI........................ 2


     Top 10 Message Posts                     Top 10 Message Reads
     ====================                     ====================

JOHN SMITH................ 1234          ALICE...................... 300
THE VERY LONG NAMED BOARD MEMBER....... 50 JANE DOE................... 120
  EVE....................... 41            EVE....................... 99
BOB......................... 40          JOHN SMITH.................. 80
GRACE....................... 17          BOB......................... 80
IVAN......................... 9          THE VERY LONG NAMED BOARD MEMBER....... 80
CAROL........................ 3          GRACE....................... 60
JANE DOE..................... 3          CAROL....................... 15
ALICE........................ 3          DAVE......................... 7
HEIDI........................ 3          IVAN......................... 2



         Top 10 U/L's                              Top 10 DL's
         ============                              ===========

JANE DOE............. 117.737 Mb         GRACE................ 117.737 Mb
FRANK..................... 16 Mb         ALICE...................... 2 Mb
  EVE...................... 2 Mb         CAROL...................... 1 Mb
ALICE.................... 1.5 Mb         IVAN.................... .953 Mb
JOHN SMITH............. 1.430 Mb         JOHN SMITH.............. .062 Mb
GRACE...................... 1 Mb         BOB..................... .012 Mb
DAVE...................... .5 Mb         THE VERY LONG NAMED BOARD MEMBER.... .009 Mb
CAROL................... .004 Mb         DAVE.................... .004 Mb
HEIDI............... 9.536743E-5 Mb        EVE............... 9.765625E-4 Mb
THE VERY LONG NAMED BOARD MEMBER 2.861023E-6 Mb HEIDI............... 2.861023E-4 Mb

)");

// The same lists in the message pass: its rankings start from the downloads
// order the text pass left, so users tied on calls and posts come out in
// another order.
const std::string kSecondBody = crlf_text(R"(                            Top 10 Callers
                            ==============

                    THE VERY LONG NAMED BOARD MEMBER....... 99
                    ALICE....................... 57
                    JANE DOE.................... 57
                    CAROL....................... 30
                    JOHN SMITH.................. 12
                    GRACE........................ 8
                    BOB.......................... 8
                    DAVE......................... 8
                    IVAN......................... 4
                    HEIDI........................ 2


     Top 10 Message Posts                     Top 10 Message Reads
     ====================                     ====================

JOHN SMITH................ 1234          ALICE...................... 300
THE VERY LONG NAMED BOARD MEMBER....... 50 JANE DOE................... 120
  EVE....................... 41            EVE....................... 99
BOB......................... 40          JOHN SMITH.................. 80
GRACE....................... 17          BOB......................... 80
IVAN......................... 9          THE VERY LONG NAMED BOARD MEMBER....... 80
CAROL........................ 3          GRACE....................... 60
ALICE........................ 3          CAROL....................... 15
JANE DOE..................... 3          DAVE......................... 7
HEIDI........................ 3          IVAN......................... 2



         Top 10 U/L's                              Top 10 DL's
         ============                              ===========

JANE DOE............. 117.737 Mb         GRACE................ 117.737 Mb
FRANK..................... 16 Mb         ALICE...................... 2 Mb
  EVE...................... 2 Mb         CAROL...................... 1 Mb
ALICE.................... 1.5 Mb         IVAN.................... .953 Mb
JOHN SMITH............. 1.430 Mb         JOHN SMITH.............. .062 Mb
GRACE...................... 1 Mb         BOB..................... .012 Mb
DAVE...................... .5 Mb         THE VERY LONG NAMED BOARD MEMBER.... .009 Mb
CAROL................... .004 Mb         DAVE.................... .004 Mb
HEIDI............... 9.536743E-5 Mb        EVE............... 9.765625E-4 Mb
THE VERY LONG NAMED BOARD MEMBER 2.861023E-6 Mb HEIDI............... 2.861023E-4 Mb

)");

// Both titles below are built from this string, and strings at namespace scope in one file are
// initialised in the order of their definitions, so it has to stay above them. It is indented by
// 14 blanks here, while the screen's banner has 18.
const std::string kBanner = "              Laurelboard v2.0";
// Six lines, as title_block(true, ...) gives them: blank, banner, blank, dated line, blank, blank.
// The plain title below has the four lines of title_block(false, ...).
const std::string kDatedTitle =
    crlf_text("\n" + kBanner + "\n\n" + std::string(23, ' ') + "Top 10 List For 05 Jan 92\n\n\n");
const std::string kPlainTitle = crlf_text("\n" + kBanner + "\n\n\n");
// The date and time are fixed text, so the run's clock has to stand at seven minutes past midnight
// on 5 January 1992; hour 0 is written as 12 am. The line end in front puts a blank line before
// the first field.
const std::string kHeader =
    crlf_text("\nTo  : All\nFrom: OPERATOR\nSubj: Top 10 List\nDate: 05 Jan 92 @ 12:07 am\n");
// The message stops right after the blank that follows the colon. No line end is expected there,
// and an added one would fail the whole-file comparisons below.
const std::string kClosing = "OPERATOR from Town, XX - Replies: ";

// Both outputs come from one run but list ties differently. BOB and GRACE have 8 calls each: the
// text section has BOB first, as in the user file's order, while the message has GRACE first,
// because she led the downloads list that the text pass ranked last.
TEST(LaurelboardRun, PostingRunWritesTheTextSectionThenTheMessage) {
    BoardDir board;
    write_board(board, Settings{});
    InProcessRun run;
    run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read(kTextFile), kDatedTitle + kFirstBody);
    // The day stands in the header's Date field, and the title above the lists is the undated one.
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), kHeader + kPlainTitle + kSecondBody + kClosing);
    // Each of the first two index lines is a digit with a blank on either side and a line end, 5
    // bytes, so 10 bytes cover both. The rest of the index is not compared here.
    EXPECT_EQ(board.read(kIndex).substr(0, 10), " 1 \r\n 0 \r\n");
}

TEST(LaurelboardRun, TextOnlyRunHasTheUndatedTitle) {
    BoardDir board;
    Settings settings;
    // NO in place of a message directory turns posting off. The title then loses its date line,
    // although the lists are the same as in the text section of a posting run.
    settings.message_dir = "NO";
    write_board(board, settings);
    InProcessRun run;
    run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read(kTextFile), kPlainTitle + kFirstBody);
    EXPECT_FALSE(board.exists("BBS/MSGS/A/MSG00001"));
    // With no message posted, the index must still be the empty one.
    EXPECT_EQ(board.read(kIndex), empty_index());
}

TEST(LaurelboardRun, PostingOnlyRunPostsTheFirstPassOrder) {
    BoardDir board;
    Settings settings;
    settings.text_file = "no";  // upper-cased before the comparison
    write_board(board, settings);
    InProcessRun run;
    run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    // With no text pass ahead of it, the message pass is the first to rank and starts from the
    // user file's order, hence kFirstBody where the run with both outputs has kSecondBody.
    EXPECT_EQ(board.read("BBS/MSGS/A/MSG00001"), kHeader + kPlainTitle + kFirstBody + kClosing);
    EXPECT_FALSE(board.exists(kTextFile));
}

// The screen of a posting run with both outputs on, as the transcript has
// it: banner, reading rows, countdown, then the passes.
TEST(LaurelboardRun, ScreenShowsEachStepInOrder) {
    BoardDir board;
    write_board(board, Settings{});
    InProcessRun run;
    run_in_process(run, board);

    // The rows are compared whole, leading blanks included, and the empty strings are rows too, so
    // one line advance too many or too few shows up as a mismatch.
    const std::vector<std::string> head = {
        std::string(18, ' ') + "Laurelboard v2.0",
        "",
        "",
        "",
        "",
        std::string(23, ' ') + "Reading USERFILE.DAT",
        "",
        std::string(20, ' ') + "Reading Record # 12 of 12",
        "",
        "",
        "",
        std::string(20, ' ') + "Message Base Update TONIGHT!",
        "",
        std::string(22, ' ') + "Sorting for Text Section",
        "",
        "",
        std::string(28, ' ') + "Sorting Calls",
        "",
        "",
        std::string(28, ' ') + "Top 10 Callers",
        std::string(28, ' ') + "==============",
        "",
        std::string(20, ' ') + "THE VERY LONG NAMED BOARD MEMBER....... 99",
    };
    // The comparison below steps 23 rows into the transcript, so a shorter one has to stop the
    // test first. That 23 is the number of entries in head and must change with it.
    ASSERT_GE(run.lines().size(), head.size());
    EXPECT_EQ(std::vector<std::string>(run.lines().begin(), run.lines().begin() + 23), head);

    // This row divides the transcript: the text pass stands above it and the message pass follows.
    // The search matches the whole row, its 16 leading blanks included.
    const std::string posting = std::string(16, ' ') + "Posting Top 10 list to Message Base A";
    const auto at = std::find(run.lines().begin(), run.lines().end(), posting);
    // A miss gives end(), and the reads at at + 3 and the like would then leave the transcript.
    ASSERT_NE(at, run.lines().end());
    // Four line advances before it. Above them the text pass's last pair
    // line, 83 characters, which the screen wraps after column 80.
    EXPECT_EQ(std::vector<std::string>(at - 4, at), std::vector<std::string>(4, ""));
    // The 32-character name is past its 20-column field and gets no dots; with 15 for the figure
    // the left part takes 47 columns. One blank, HEIDI dotted out to 20 and 15 more make 83, so
    // column 80 holds the 4 of E-4 and " Mb" falls to the next row.
    const std::vector<std::string> last_pair = {
        "THE VERY LONG NAMED BOARD MEMBER 2.861023E-6 Mb HEIDI............... 2.861023E-4", " Mb"};
    EXPECT_EQ(std::vector<std::string>(at - 6, at - 4), last_pair);
    // The message pass ranks all over again, beginning with calls, three rows below the posting
    // line.
    EXPECT_EQ(*(at + 3), std::string(28, ' ') + "Sorting Calls");
    // The final screen ends with the same line of the message pass.
    EXPECT_EQ(std::vector<std::string>(run.lines().end() - 2, run.lines().end()), last_pair);
    EXPECT_TRUE(run.display.finished);
}

TEST(LaurelboardRun, TextSectionInAMissingDirectoryEndsTheRun) {
    BoardDir board;
    Settings settings;
    // The path names a directory that the board does not have, so the run gets through its earlier
    // steps and fails only when it comes to write the text section.
    settings.text_file = "c:\\bbs\\nowhere\\top10.txt";
    write_board(board, settings);
    InProcessRun run;
    run_in_process(run, board);

    EXPECT_EQ(run.status, 1);
    // 76 is the number for a path that is not found, and it must be the last row on the screen.
    EXPECT_EQ(run.lines().back(), "Error 76");
    // The configuration is rewritten before the text section is tried, so the counter already
    // stands at 0 although no report came out.
    EXPECT_NE(board.read(kConfig).find("Day counter = 0\r\n"), std::string::npos);
    EXPECT_EQ(board.read(kIndex), empty_index());  // no message pass after a failure
}

}  // namespace
}  // namespace laurelboard_test
