// areakeep's screens at their rows and columns, its beeps, its exit status
// and the command processor call, run in-process on small boards.
#include <gtest/gtest.h>

#include "tests/areakeep/board_fixture.h"
#include "tests/support/case_name.h"

namespace areakeep_test {
namespace {

using zenta::host::ScreenCells;

// Rows and columns count from 1, as on an 80 x 25 screen.
struct Placed {
    int row;
    int column;
    std::string text;
};

// Stands above the two row tables because objects in one file are initialised in the order they
// are defined, and both tables copy it.
const std::string kTitle = "AREAKEEP for Orvane Zenta V1.6";
// One byte fills one column, so rule(37) placed at column 24 covers columns 24 to 60.
std::string rule(int n) {
    return std::string(n, static_cast<char>(205));
}

// Rows that the /HELP screen and the incorrect-options screen have in common. Rows 2 and 3 are
// left out because they differ: blank for /HELP, a message and the echoed command line for
// incorrect options.
const std::vector<Placed> kHelpRows{
    {5, 24, rule(37)},
    {6, 29, kTitle},
    {9, 24, rule(37)},
    {10, 14, rule(56)},
    {11, 16, "/1 = Sort; Xferfile."},
    {12, 16, "/2 = Fix Filesize - See Docs for more info."},
    {13, 16, "/3 = Deletes records of non-existant files."},
    {14, 16, "/A - O = Xfer Section Areas"},
    {15, 16, "/ALL = All Xfer Section Areas"},
    {16, 16, "/HELP = This screen"},
    {18, 16, "Example:"},
    {19, 16, "AREAKEEP /1/2/A/B/C/D"},
    {20, 16, "Sorts & fixes filesize in XFERFILE.DAT; Sections; A, B, C, D"},
    {21, 14, rule(56)},
};

const std::vector<Placed> kAllDoneRows{
    {4, 34, rule(18)}, {5, 34, "**** All Done ****"},
    {6, 34, rule(18)}, {10, 24, rule(37)},
    {11, 29, kTitle},  {14, 24, rule(37)},
};

// Each text at its place with nothing else on its row before or after it.
void expect_rows(const ScreenCells& cells, const std::vector<Placed>& rows) {
    // Builds the whole 80-column row and compares it in one go, so stray text on either side fails
    // too. A row can therefore have only one entry in a table. Column 24 becomes index 23, and a
    // text running past column 80 would lengthen the string and fail.
    for (const auto& [row, column, text] : rows) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::string expected(80, ' ');
        expected.replace(column - 1, text.size(), text);
        EXPECT_EQ(row_bytes(cells, row), expected);
    }
}

void expect_blank(const ScreenCells& cells, std::initializer_list<int> rows) {
    for (const int row : rows) EXPECT_EQ(row_bytes(cells, row), std::string(80, ' ')) << row;
}

void expect_cursor(const InProcessRun& run, int row, int column) {
    EXPECT_EQ(run.display.last_cursor.row, row);
    EXPECT_EQ(run.display.last_cursor.column, column);
}

class ScreensTest : public ::testing::Test {
protected:
    // Gives each section a catalogue of one record named after its letter, A.ZIP for section A,
    // and no backup. With 0 sections only the configuration is written.
    void make_board(int sections) {
        board.write("ZENTACFG.INI", config_text(plain_sections(sections)));
        for (int i = 0; i < sections; ++i) {
            const char letter = static_cast<char>('A' + i);
            board.write(section_path(letter) + "/XFERFILE.DAT",
                        catalogue_of({{std::string(1, letter) + ".ZIP"}}));
        }
    }
    // make_board writes no XFERFILE.BAK, so finding one means the run rewrote that section's
    // catalogue.
    bool processed(char letter) const {
        return board.exists(section_path(letter) + "/XFERFILE.BAK");
    }
    void expect_command_processor_ran() const {
        // Stops here when there was no call, since the lines below index the first one.
        ASSERT_EQ(run.runner.calls.size(), 1u);
        EXPECT_EQ(run.runner.calls[0].program, kComspec);
        EXPECT_EQ(run.runner.calls[0].args, (std::vector<std::string>{"/C", "C:"}));
    }

    // gtest builds a new fixture for each test, so the board starts out empty. Tests that run the
    // program several times use a separate InProcessRun for each, which keeps screens, bells and
    // calls apart.
    BoardDir board;
    InProcessRun run;
};

// The board is left without any file: the missing configuration is reported before /HELP is acted
// on, with status 1 instead of the help screen's 0.
TEST_F(ScreensTest, MissingConfigurationHasItsOwnScreenEvenForHelp) {
    run_in_process(run, board, {"/HELP"});
    EXPECT_EQ(run.status, 1);
    expect_rows(run.screen(),
                {{1, 1, "AREAKEEP ERROR!"}, {14, 33, "Can't find ZENTACFG.INI FILE!"}});
    expect_blank(run.screen(), {2, 5, 6, 13, 15, 24});
    expect_cursor(run, 24, 1);
    EXPECT_EQ(run.display.bells, 2);
    EXPECT_GE(run.clock.paused().count(), 2 * 400);
    EXPECT_TRUE(run.runner.calls.empty());
    EXPECT_TRUE(board.snapshot().empty());  // no ERROR.LOG, nothing else
}

TEST_F(ScreensTest, NoSectionGivesTheBadOptionsScreen) {
    make_board(2);
    const auto before = board.snapshot();
    // No arguments at all, a function without a section, and functions followed by a word that
    // names no section.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"/1"}, {"/1/2/3", "x"}}) {
        InProcessRun bad;
        run_in_process(bad, board, args);
        EXPECT_EQ(bad.status, 2);
        expect_rows(bad.screen(), kHelpRows);
        expect_blank(bad.screen(), {1, 4, 7, 8, 17, 22, 23, 24, 25});
        EXPECT_EQ(text_at(bad.screen(), 2, 25, 35), "You have entered incorrect options!");
        EXPECT_EQ(bad.display.last_cursor.row, 24);
        EXPECT_EQ(bad.display.bells, 0);
        EXPECT_TRUE(bad.runner.calls.empty());
    }
    InProcessRun empty;
    run_in_process(empty, board, {});
    // substr(24) starts at column 25 and leaves 56 characters: 22 of text and 34 blanks.
    EXPECT_EQ(row_bytes(empty.screen(), 3).substr(24),
              "You entered: AREAKEEP " + std::string(34, ' '));
    // Covers all four runs above: a refused command line changes no file and adds none, not even
    // ERROR.LOG.
    EXPECT_EQ(board.snapshot(), before);
}

TEST_F(ScreensTest, LongOptionLineMovesToTheNextRow) {
    make_board(1);
    const std::string tail = "/1/2/3 12345678901234567890 =x =y *";  // 35, names no section
    run_in_process(run, board, {tail});
    EXPECT_EQ(run.status, 2);
    // "You entered: " ends at column 37, which leaves 43 columns. The echo needs 45 (9 for
    // "AREAKEEP ", 35 for the options, 1 blank), so it moves whole to row 4, where its letters
    // show in capitals.
    EXPECT_EQ(row_bytes(run.screen(), 3),
              std::string(24, ' ') + "You entered: " + std::string(43, ' '));
    EXPECT_EQ(text_at(run.screen(), 4, 1, 45), "AREAKEEP /1/2/3 12345678901234567890 =X =Y * ");
    expect_rows(run.screen(), kHelpRows);
}

TEST_F(ScreensTest, HelpInCapitalsShowsHelpAndProcessesNothing) {
    // Eight sections, so that section H exists: if /HELP were taken for the section letter H, the
    // check on H's backup below would catch it.
    make_board(8);
    run_in_process(run, board, {"/HELP"});
    EXPECT_EQ(run.status, 0);
    expect_rows(run.screen(), kHelpRows);
    expect_blank(run.screen(), {1, 2, 3, 4, 7, 8, 17, 22, 23});
    expect_cursor(run, 24, 1);
    EXPECT_FALSE(processed('H'));
    EXPECT_TRUE(run.runner.calls.empty());
}

// Runs that end on the All Done screen and call the command processor:
// the sections each processes and those it leaves alone.
struct AllDoneCase {
    // Becomes part of the gtest test name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    int sections;  // on the board
    std::vector<std::string> args;
    std::string processed;  // section letters
    std::string untouched;
    // Only the All Done screen shows: no section's lines, the rest blank and
    // the cursor under it.
    bool only_all_done = false;
};

// ScreensTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class AllDoneTest : public ScreensTest, public ::testing::WithParamInterface<AllDoneCase> {};

TEST_P(AllDoneTest, EndsAllDoneAfterItsSections) {
    const AllDoneCase& c = GetParam();
    make_board(c.sections);
    run_in_process(run, board, c.args);
    EXPECT_EQ(run.status, 0);
    expect_rows(run.screen(), kAllDoneRows);
    for (const char letter : c.processed) EXPECT_TRUE(processed(letter)) << letter;
    for (const char letter : c.untouched) EXPECT_FALSE(processed(letter)) << letter;
    if (c.only_all_done) {
        expect_blank(run.screen(), {1, 2, 3, 7, 8, 9, 12, 13, 15});
        expect_cursor(run, 15, 1);
        EXPECT_FALSE(run.has_line("Checking for duplicate entries...."));
    }
    expect_command_processor_ran();
}

// Lower-case /help is not the help option but selects section H. A letter beyond the board's
// sections still counts as a selection, so /z ends on All Done with status 0 and not on the
// incorrect-options screen with status 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllDoneTest,
    ::testing::Values(
        AllDoneCase{"help_in_lower_case_selects_section_h", 8, {"/help"}, "H", "A"},
        AllDoneCase{
            "section_beyond_the_board_ends_all_done", 15, {"/z"}, "", "ABCDEFGHIJKLMNO", true},
        AllDoneCase{"all_with_no_sections_processes_nothing", 0, {"/ALL"}, "", "", true}),
    testing_support::CaseName());

TEST_F(ScreensTest, SectionsRunInLetterOrder) {
    make_board(3);
    run_in_process(run, board, {"/C/b", "/A"});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> headers;
    for (const auto& line : run.lines()) {
        // Keeps the 11 characters up to the closing quote, as in "Section 'A'". A section that
        // printed its header twice would make the list too long and fail.
        if (line.rfind("Section '", 0) == 0) headers.push_back(line.substr(0, 11));
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Section 'A'", "Section 'B'", "Section 'C'"}));
}

TEST_F(ScreensTest, ProgressDotsCountAcrossSections) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    std::vector<Entry> a(25), b(7);
    for (std::size_t i = 0; i < a.size(); ++i) a[i].file_name = "A" + std::to_string(i);
    for (std::size_t i = 0; i < b.size(); ++i) b[i].file_name = "B" + std::to_string(i);
    board.write("FILES/A/XFERFILE.DAT", catalogue_of(a));
    board.write("FILES/B/XFERFILE.DAT", catalogue_of(b));
    run_in_process(run, board, {"/A/B"});
    ASSERT_EQ(run.status, 0);
    const auto& lines = run.lines();
    // Dots after records 10 and 20 of A; after record 5 of B, on the row
    // after A's last listing line.
    EXPECT_EQ(lines.at(0), "..");
    // A's dots share one line, "..", so the first line that is exactly "." belongs to B. It is the
    // run's 30th record, 25 from A and 5 from B; a count restarted for B's 7 records would give no
    // dot there.
    const auto b_dot = std::find(lines.begin(), lines.end(), ".");
    ASSERT_NE(b_dot, lines.end());
    EXPECT_EQ(*(b_dot - 1), " 25 A24" + std::string(15, ' ') + "100  01-05-92   3 A file");
    EXPECT_EQ(*(b_dot + 1), "Checking for duplicate entries....");
}

TEST_F(ScreensTest, TooManySectionsAreCutTo26AndSaidSo) {
    // Blocks 4 and 7 with 30 lines: the extra lines are read and passed over.
    board.write("ZENTACFG.INI", config_text(plain_sections(30)));
    // Sections A to Y get a directory but no catalogue, and the run must still end with status 0.
    for (char letter = 'A'; letter <= 'Z'; ++letter) board.make_dir(std::string("FILES/") + letter);
    board.write("FILES/Z/XFERFILE.DAT", catalogue_of({{"Z.ZIP"}}));
    run_in_process(run, board, {"/ALL"});
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.diagnostics.lines.empty());
    EXPECT_EQ(run.diagnostics.lines.at(0),
              "test: ZENTACFG.INI lists 30 sections; only the first 26 (A to Z) are kept.");
    EXPECT_TRUE(processed('Z'));
    EXPECT_TRUE(run.has_line("Section 'Z' Download; Directory - Area Z"));
    // '[' follows 'Z' in ASCII, so this is where a 27th section would have gone.
    EXPECT_FALSE(board.exists("FILES/[/XFERFILE.DAT"));
    expect_command_processor_ran();
}

TEST_F(ScreensTest, CommandProcessorGetsTheHomeDriveAsOneArgument) {
    struct Case {
        std::string home;
        std::vector<std::string> args;
    };
    // At most the first two characters of the home directory are passed on, in the case they were
    // written: "C:\\BBS" gives "C:" and "D" stays "D". An empty home drops "/C" as well.
    const std::vector<Case> cases{
        {"C:\\BBS", {"/C", "C:"}},
        {"D", {"/C", "D"}},
        {"x:; rm -rf /", {"/C", "x:"}},
        {"", {}},  // no command: the command processor on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("home '" + c.home + "'");
        BoardDir b;
        b.write("ZENTACFG.INI", config_text(plain_sections(1), c.home));
        b.make_dir("FILES/A");
        InProcessRun r;
        run_in_process(r, b, {"/A"});
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.runner.calls.size(), 1u);
        EXPECT_EQ(r.runner.calls[0].program, kComspec);
        EXPECT_EQ(r.runner.calls[0].args, c.args);
    }
}

TEST_F(ScreensTest, CommandProcessorFailures) {
    make_board(1);
    // These codes from the command processor call are passed over: the run still ends on All Done
    // with status 0 and, as checked after the loop, writes no ERROR.LOG. Code 5 below ends the run
    // with status 1 and a log entry.
    for (const int code : {53, 75, 76}) {
        InProcessRun skipped;
        run_in_process(skipped, board, {"/A"}, code);
        EXPECT_EQ(skipped.status, 0) << code;
        EXPECT_EQ(skipped.runner.calls.size(), 1u);
        expect_rows(skipped.screen(), kAllDoneRows);
    }
    EXPECT_FALSE(board.exists("ERROR.LOG"));

    run_in_process(run, board, {"/A"}, 5);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(board.read("ERROR.LOG"), "Error - 5  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n");
    // The error screen is drawn over the all-done screen.
    EXPECT_EQ(text_at(run.screen(), 5, 34, 18), "**** All Done ****");
    // Row 12 is blank on the All Done screen, so this text can only come from the error screen.
    EXPECT_EQ(text_at(run.screen(), 12, 31, 26), "AREAKEEP has had an ERROR!");
    // Row 14 keeps the rule where the code does not cover it.
    EXPECT_EQ(row_bytes(run.screen(), 14),
              std::string(23, ' ') + rule(14) + "ERROR # 5" + rule(14) + std::string(20, ' '));
    EXPECT_EQ(run.display.bells, 2);
    expect_cursor(run, 24, 1);
}

}  // namespace
}  // namespace areakeep_test
