// The host options of the built laurelboard: what each command line prints
// where, its exit status, and whether the board changes. The cases areakeep
// answers alike are in tests/support/host_options_cases.h; laurelboard's
// own follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "laurelboard/run.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/host_options_cases.h"

namespace laurelboard_test {
namespace {

using testing_support::HostOptionsCase;
using testing_support::HostOut;

// Puts the shared host options cases and laurelboard's own through one check against the built
// program. This function describes laurelboard to that check: its name, its usage text, how a
// board is set up and what the first line of the transcript must be. The parameterised test passes
// this description and one case at a time to check_host_options. The last test needs no board or
// process and reads the usage text alone.
const testing_support::HostOptionsProgram& laurelboard_program() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for later cases.
    static const testing_support::HostOptionsProgram program{
        "laurelboard",
        laurelboard::usage(),
        {},
        {},
        [](const BoardDir& board, bool without_config) {
            // The whole board is written first and LAURLCFG.DAT taken away afterwards, so a case
            // without it differs from the others in that one file.
            write_board(board, Settings{});
            if (without_config) board.remove(kConfig);
        },
        [](const ProcessRun& run) {
            // A failed ASSERT returns from this lambda, which keeps front() away from an empty
            // transcript.
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(run.lines.front(), std::string(18, ' ') + "Laurelboard v2.0");
        },
        {},
    };
    return program;
}

// LAURLCFG.DAT of the table's board, as `edit` leaves it.
std::function<void(const BoardDir&)> settings(std::function<std::string(std::string)> edit) {
    return testing_support::edited(kConfig, std::move(edit));
}

using testing_support::replaced;

class HostOptionsTest : public ::testing::TestWithParam<HostOptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    testing_support::check_host_options(laurelboard_program(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, HostOptionsTest,
                         ::testing::ValuesIn(testing_support::shared_host_options_cases()),
                         testing_support::CaseName());

std::string refused(const std::string& argument) {
    return "refused '" + argument +
           "': laurelboard takes no arguments but its options (Usage: laurelboard [--dry-run] "
           "[--quiet] [--html FILE [--title TEXT]])";
}

INSTANTIATE_TEST_SUITE_P(
    Own, HostOptionsTest,
    ::testing::Values(
        HostOptionsCase{"dos_help_prints_the_usage", {"/HELP"}, 0, HostOut::Usage, {}, false},
        HostOptionsCase{
            "dos_help_in_any_case", {"/help", "/?"}, 0, HostOut::Usage, {}, false, true},
        HostOptionsCase{
            "an_argument_is_refused", {"/1", "a b"}, 2, HostOut::Nothing, {refused("/1")}, false},
        HostOptionsCase{"a_dry_run_without_dashes_is_refused",
                        {"dry-run"},
                        2,
                        HostOut::Nothing,
                        {refused("dry-run")},
                        false},
        HostOptionsCase{"help_beside_an_argument_is_refused",
                        {"/HELP", "/X"},
                        2,
                        HostOut::Nothing,
                        {refused("/X")},
                        false},
        HostOptionsCase{
            "refused_without_a_board", {"/1"}, 2, HostOut::Nothing, {refused("/1")}, false, true},
        HostOptionsCase{"html_needs_a_file",
                        {"--html"},
                        2,
                        HostOut::Nothing,
                        {"option '--html' needs a value (try --help)"},
                        false},
        HostOptionsCase{"page_name_is_no_option",
                        {"--html", "--dry-run"},
                        2,
                        HostOut::Nothing,
                        {"option '--html' needs a value (try --help)"},
                        false},
        // LAURLCFG.DAT as an editor may leave it: refused before it is read,
        // or read as the board reads it and the sysop told what that made
        // of it.
        HostOptionsCase{"settings_with_a_byte_order_mark",
                        {"--quiet"},
                        2,
                        HostOut::Nothing,
                        {"LAURLCFG.DAT starts with a UTF-8 byte order mark (EF BB BF), which the "
                         "board reads as part of its first line: save it without one, as plain "
                         "text in code page 437"},
                        false,
                        false,
                        settings([](std::string text) { return "\xEF\xBB\xBF" + text; }),
                        true},
        HostOptionsCase{"settings_with_lf_line_ends",
                        {"--quiet"},
                        2,
                        HostOut::Nothing,
                        {"LAURLCFG.DAT has line ends of LF alone (line 1 ends without CR), and "
                         "the board reads lines that end in CR LF: convert it, e.g. with "
                         "unix2dos LAURLCFG.DAT"},
                        false,
                        false,
                        settings([](std::string text) {
                            std::erase(text, '\r');
                            return text;
                        }),
                        true},
        HostOptionsCase{"no_blank_after_the_equals_sign",
                        {"--quiet"},
                        0,
                        HostOut::Nothing,
                        {"LAURLCFG.DAT line 4: 'Update interval=7' has no blank after '=': the "
                         "board takes '7' as the separator and reads the value as ''; write "
                         "'LABEL= VALUE'"},
                        true,
                        false,
                        settings([](std::string text) {
                            return replaced(text, "Update interval = 7", "Update interval=7");
                        })},
        HostOptionsCase{"a_day_counter_written_back_longer",
                        {"--quiet"},
                        0,
                        HostOut::Nothing,
                        {"LAURLCFG.DAT line 5: 'Day counter=3' has no blank after '=': the board "
                         "takes '3' as the separator and reads the value as ''; the new count is "
                         "written back after it ('Day counter=31' for 1); write 'LABEL= VALUE'"},
                        true,
                        false,
                        settings([](std::string text) {
                            return replaced(text, "Day counter = 6", "Day counter=3");
                        })},
        HostOptionsCase{
            "a_value_with_a_trailing_blank",
            {"--quiet"},
            0,
            HostOut::Nothing,
            {"LAURLCFG.DAT line 6: 'Sender name = OPERATOR ' has blanks at an end of "
             "its value 'OPERATOR ', kept as read"},
            true,
            false,
            settings([](std::string text) { return replaced(text, "= OPERATOR", "= OPERATOR "); })},
        HostOptionsCase{"no_with_a_blank_turns_nothing_off",
                        {"--quiet"},
                        0,
                        HostOut::Nothing,
                        {"LAURLCFG.DAT line 3: 'Text section file = NO ' is not NO (a blank "
                         "beside it), so it does not turn the text section off: it names 'NO '"},
                        true,
                        false,
                        settings([](std::string text) {
                            return replaced(text, "= c:\\bbs\\top10.txt", "= NO ");
                        })}),
    testing_support::CaseName());

TEST(HostOptionsUsage, NamesTheOptionsTheEnvironmentAndTheManual) {
    const std::string usage(laurelboard::usage());
    for (const char* word : {"--dry-run", "--quiet", "--help", "--version", "ZENTA_DRIVES",
                             "man laurelboard", "man zenta-files"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace laurelboard_test
