// The host options of the built areakeep: what each command line prints
// where, its exit status, and that a refused or answered one leaves the
// board exactly as it was. The cases laurelboard answers alike are in
// tests/support/host_options_cases.h; areakeep's own follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "areakeep/run.h"
#include "tests/areakeep/board_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/host_options_cases.h"

namespace areakeep_test {
namespace {

using testing_support::HostOptionsCase;
using testing_support::HostOut;

// Runs areakeep on a small prepared board, once for each row of two tables, and checks exit
// status, output and the state of the board. This function describes the program to the shared
// checker: its usage text, its usual argument and environment, how to set up a board, and how to
// recognise the finished transcript, the help screen and the bad-options screen. HostOptionsTest
// hands that description and one row to check_host_options, so the shared rows and areakeep's own
// rows pass through the same checks. The message constants between the two tables are the fixed
// parts of the expected messages, and rows join them to the quoted text and numbers. Rows about
// ZENTACFG.INI also carry an edit, applied to the text of the settings file before the run. The
// last test stands apart and searches the usage text for words it must name.
const testing_support::HostOptionsProgram& areakeep_program() {
    // Built on the first call, which comes from a running test, so areakeep::usage() is not called
    // during static initialization. The object then lives to the end of the program, which makes
    // the returned reference good for each later test.
    static const testing_support::HostOptionsProgram program{
        "areakeep",
        areakeep::usage(),
        {"/A"},
        {{"COMSPEC", "/bin/true"}},
        [](const BoardDir& board, bool without_config) {
            // The settings can be left out, but the catalogue is written either way. It holds one
            // live and one deleted record; write_order leaves deleted entries out, so a rewrite of
            // this section has something to drop.
            if (!without_config) board.write("ZENTACFG.INI", config_text(plain_sections(3)));
            board.write("FILES/A/XFERFILE.DAT",
                        record_of({"A.ZIP", "1", "01-01-92", "", "0", "a"}) + deleted_record('d'));
        },
        [](const ProcessRun& run) {
            EXPECT_NE(run.transcript.find("**** All Done ****"), std::string::npos);
        },
        [](const ProcessRun& run) {
            // ASSERT_GE must come before the index below: with fewer than six lines, lines[5]
            // would read past the end. It returns from this lambda alone, not from the test that
            // called it.
            ASSERT_GE(run.lines.size(), 6u);
            // The comparison is exact, so the 28 leading blanks count and a trailing blank would
            // fail it.
            EXPECT_EQ(run.lines[5], std::string(28, ' ') + "AREAKEEP for Orvane Zenta V1.6");
        },
        [](const ProcessRun& run) {
            // Three lines are enough here because the text is expected on the second, index 1.
            ASSERT_GE(run.lines.size(), 3u);
            EXPECT_EQ(run.lines[1], std::string(24, ' ') + "You have entered incorrect options!");
        },
    };
    return program;
}

// The fixture has no state of its own: what differs between tests is in the row that GetParam
// returns. The Shared and Own instantiations below both use it.
class HostOptionsTest : public ::testing::TestWithParam<HostOptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    testing_support::check_host_options(areakeep_program(), GetParam());
}

// The prefixes Shared and Own become part of the test names, so a case name may occur in both
// tables without a clash. Within one table the names must differ and keep to letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shared, HostOptionsTest,
                         ::testing::ValuesIn(testing_support::shared_host_options_cases()),
                         testing_support::CaseName());

// Starts with a blank because quoted text goes before it: either a whole piece, as in '/4', or the
// rest of one, as in '2' of '/12'.
const std::string kPassedOver = " passed over: not an option of areakeep (try --help)";
// Starts with the closing quote of the options, so a row leaves its own quote open: "incorrect
// options '/1/2/3" followed by this gives the whole message.
const std::string kNoSection = "': no section chosen; give /A to /Z or /ALL (try /HELP)";

// Builds the refusal for an option that shares an argument with something else. For "/1 -n" and
// "-n" it reads: refused '/1 -n': '-n' is a host option, and so on. The first quote is the
// argument as given, the second just the piece to move out.
std::string hidden(const std::string& argument, const std::string& piece) {
    return "refused '" + argument + "': '" + piece +
           "' is a host option; give it as an argument of its own (try --help)";
}

// ZENTACFG.INI of the table's board, as `edit` leaves it.
std::function<void(const BoardDir&)> settings(std::function<std::string(std::string)> edit) {
    return testing_support::edited("ZENTACFG.INI", std::move(edit));
}

std::string without_cr(std::string text) {
    std::erase(text, '\r');
    return text;
}

using testing_support::replaced;

const std::string kNotANumber = "' is read for block ";
const std::string kCount = "'s count, which is not a number there; read as 0";
const std::string kNoSections =
    "' gives block 7's count 0: the board reads as no sections, so no section is processed";
// Follows the start of the home value, at most two characters in these rows: 'Home=Cedar\BBS' is
// quoted as 'Ce', while 'Nodes=1' has just '1' to give. The odd drive does not stop the run, so
// its row still expects status 0.
const std::string kNoDriveSelect =
    "', which is no drive select (a letter and ':'); it is still run as the command at the end "
    "of a run";

INSTANTIATE_TEST_SUITE_P(
    Own, HostOptionsTest,
    ::testing::Values(
        HostOptionsCase{"board_help_screen", {"/HELP"}, 0, HostOut::HelpScreen, {}, false},
        HostOptionsCase{"host_option_inside_a_dos_argument",
                        {"/1/2/3/ALL --dry-run"},
                        2,
                        HostOut::Nothing,
                        {hidden("/1/2/3/ALL --dry-run", "--dry-run")},
                        false},
        HostOptionsCase{"short_option_inside_a_dos_argument",
                        {"/A", "/1 -n"},
                        2,
                        HostOut::Nothing,
                        {hidden("/1 -n", "-n")},
                        false},
        HostOptionsCase{"hidden_option_refused_without_a_board",
                        {"/A --quiet"},
                        2,
                        HostOut::Nothing,
                        {hidden("/A --quiet", "--quiet")},
                        false,
                        true},
        HostOptionsCase{"no_section_told_when_quiet",
                        {"--quiet", "/1/2/3"},
                        2,
                        HostOut::Nothing,
                        {"incorrect options '/1/2/3" + kNoSection},
                        false},
        HostOptionsCase{"no_section_told_beside_the_screen",
                        {"/1/2/3"},
                        2,
                        HostOut::BadOptionsScreen,
                        {"incorrect options '/1/2/3" + kNoSection},
                        false},
        HostOptionsCase{"a_word_without_a_slash_is_passed_over",
                        {"--quiet", "ALL"},
                        2,
                        HostOut::Nothing,
                        {"'ALL'" + kPassedOver, "incorrect options 'ALL" + kNoSection},
                        false},
        HostOptionsCase{"a_piece_nothing_takes_is_passed_over",
                        {"--quiet", "/A/4"},
                        0,
                        HostOut::Nothing,
                        {"'/4'" + kPassedOver},
                        true},
        HostOptionsCase{"the_rest_of_a_piece_is_passed_over",
                        {"--quiet", "/12", "/a", "/Alpha", "/AX", "x/1"},
                        0,
                        HostOut::Nothing,
                        {"'2' of '/12'" + kPassedOver, "'lpha' of '/Alpha'" + kPassedOver,
                         "'X' of '/AX'" + kPassedOver, "'x'" + kPassedOver},
                        true},
        // ZENTACFG.INI as an editor may leave it: refused before it is read
        // (no ERROR.LOG line, nothing changed), or read as the board reads
        // it and the sysop told what that made of it.
        HostOptionsCase{"settings_with_a_byte_order_mark",
                        {"--quiet", "/A"},
                        2,
                        HostOut::Nothing,
                        {"ZENTACFG.INI starts with a UTF-8 byte order mark (EF BB BF), which the "
                         "board reads as part of its first line: save it without one, as plain "
                         "text in code page 437"},
                        false,
                        false,
                        settings([](std::string text) { return "\xEF\xBB\xBF" + text; })},
        HostOptionsCase{"settings_with_lf_line_ends",
                        {"/A"},
                        2,
                        HostOut::Nothing,
                        {"ZENTACFG.INI has line ends of LF alone (line 1 ends without CR), and "
                         "the board reads lines that end in CR LF: convert it, e.g. with "
                         "unix2dos ZENTACFG.INI"},
                        false,
                        false,
                        settings(without_cr)},
        HostOptionsCase{"settings_without_any_line_end",
                        {"/A"},
                        2,
                        HostOut::Nothing,
                        {"ZENTACFG.INI holds no CR LF line end at all, and the board reads lines "
                         "that end in CR LF: end each line with CR LF"},
                        false,
                        false,
                        settings([](std::string text) {
                            // Takes out LF and leaves the CRs, so no CR LF pair remains. That is a
                            // different refusal from the one for LF alone, where line ends are
                            // still found.
                            std::erase(text, '\n');
                            return text;
                        })},
        HostOptionsCase{"settings_after_a_comment_line",
                        {"/A"},
                        0,
                        HostOut::Transcript,
                        {"ZENTACFG.INI line 1: '; the board" + kNotANumber + "1" + kCount,
                         "ZENTACFG.INI line 1: '; the board" + kNotANumber + "2" + kCount,
                         "ZENTACFG.INI line 1: '; the board" + kNotANumber + "3" + kCount,
                         "ZENTACFG.INI line 15: 'Setting8=x" + kNotANumber + "4" + kCount,
                         "ZENTACFG.INI line 16: 'Setting9=x" + kNotANumber + "5" + kCount,
                         "ZENTACFG.INI line 17: 'Setting10=x" + kNotANumber + "6" + kCount,
                         "ZENTACFG.INI line 18: 'Setting11=x" + kNotANumber + "7" + kCount,
                         "ZENTACFG.INI line 18: 'Setting11=x" + kNoSections,
                         "ZENTACFG.INI line 2: '2' gives the home drive '2" + kNoDriveSelect,
                         "section A: not processed: the board has no sections"},
                        false,
                        false,
                        settings([](std::string text) { return "; the board\r\n" + text; })},
        HostOptionsCase{"settings_after_a_blank_line",
                        {"/A"},
                        0,
                        HostOut::Transcript,
                        {"ZENTACFG.INI line 1: '" + kNotANumber + "1" + kCount,
                         "ZENTACFG.INI line 19: 'Setting12=x" + kNotANumber + "4" + kCount,
                         "ZENTACFG.INI line 20: 'CdRom=C:\\CDCAT" + kNotANumber + "5" + kCount,
                         "ZENTACFG.INI line 25: '0" + kNoSections,
                         "ZENTACFG.INI line 6: 'Nodes=1' gives the home drive '1" + kNoDriveSelect,
                         "section A: not processed: the board has no sections"},
                        false,
                        false,
                        settings([](std::string text) { return "\r\n" + text; })},
        HostOptionsCase{
            "a_count_that_is_no_number",
            {"--quiet", "/A"},
            0,
            HostOut::Nothing,
            {"ZENTACFG.INI line 24: 'none" + kNotANumber + "5" + kCount},
            true,
            false,
            settings([](std::string text) { return replaced(text, "\r\n0\r\n", "\r\nnone\r\n"); })},
        HostOptionsCase{"a_tab_in_a_title",
                        {"--quiet", "/A"},
                        0,
                        HostOut::Nothing,
                        {"ZENTACFG.INI line 30: 'Title=Area\u25CBC' holds a tab (shown as \u25CB), "
                         "which the board keeps as part of the value"},
                        true,
                        false,
                        settings([](std::string text) {
                            // Swaps one blank for a tab, so no line number moves. The message
                            // shows the tab as a visible sign, while the value keeps the tab
                            // itself, since config_value squeezes blanks and not tabs.
                            return replaced(text, "Title=Area C", "Title=Area\tC");
                        })},
        HostOptionsCase{
            "a_home_drive_that_is_no_drive_select",
            {"--quiet", "/A"},
            0,
            HostOut::Nothing,
            {"ZENTACFG.INI line 7: 'Home=Cedar\\BBS' gives the home drive 'Ce" + kNoDriveSelect},
            true,
            false,
            settings([](std::string text) { return replaced(text, "Home=C:", "Home=Cedar"); })}),
    testing_support::CaseName());

TEST(HostOptionsUsage, NamesTheOptionsTheEnvironmentAndTheManual) {
    const std::string usage(areakeep::usage());
    // Each word is looked for by itself, so the wording and order of the usage text may change as
    // long as these names stay in it.
    for (const char* word :
         {"/1", "/2", "/3", "/ALL", "/HELP", "--dry-run", "--quiet", "--help", "--version",
          "ZENTA_DRIVES", "COMSPEC", "man areakeep", "man zenta-files"}) {
        // Printing the word tells which one is absent, as the loop goes on after a failure.
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace areakeep_test
