// The host options of the built areakeep: what each command line prints
// where, its exit status, and that a refused or answered one leaves the
// board exactly as it was. The cases laurelboard answers alike are in
// tests/support/host_options_cases.h; areakeep's own follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areakeep/run.h"
#include "tests/areakeep/board_fixture.h"
#include "tests/support/host_options_cases.h"

namespace areakeep_test {
namespace {

using testing_support::HostOptionsCase;
using testing_support::HostOut;

const testing_support::HostOptionsProgram& areakeep_program() {
    static const testing_support::HostOptionsProgram program{
        "areakeep",
        areakeep::usage(),
        {"/A"},
        {{"COMSPEC", "/bin/true"}},
        [](const BoardDir& board, bool without_config) {
            if (!without_config) board.write("ZENTACFG.INI", config_text(plain_sections(3)));
            board.write("FILES/A/XFERFILE.DAT",
                        record_of({"A.ZIP", "1", "01-01-92", "", "0", "a"}) + deleted_record('d'));
        },
        [](const ProcessRun& run) {
            EXPECT_NE(run.transcript.find("**** All Done ****"), std::string::npos);
        },
        [](const ProcessRun& run) {
            ASSERT_GE(run.lines.size(), 6u);
            EXPECT_EQ(run.lines[5], std::string(28, ' ') + "AREAKEEP for Orvane Zenta V1.6");
        },
        [](const ProcessRun& run) {
            ASSERT_GE(run.lines.size(), 3u);
            EXPECT_EQ(run.lines[1], std::string(24, ' ') + "You have entered incorrect options!");
        },
    };
    return program;
}

class HostOptionsTest : public ::testing::TestWithParam<HostOptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    testing_support::check_host_options(areakeep_program(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, HostOptionsTest,
                         ::testing::ValuesIn(testing_support::shared_host_options_cases()),
                         testing_support::HostOptionsCaseName());

const std::string kPassedOver = " passed over: not an option of areakeep (try --help)";
const std::string kNoSection = "': no section chosen; give /A to /Z or /ALL (try /HELP)";

std::string hidden(const std::string& argument, const std::string& piece) {
    return "refused '" + argument + "': '" + piece +
           "' is a host option; give it as an argument of its own (try --help)";
}

INSTANTIATE_TEST_SUITE_P(
    Own, HostOptionsTest,
    ::testing::Values(
        HostOptionsCase{"design_help_screen", {"/HELP"}, 0, HostOut::HelpScreen, {}, false},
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
                        true}),
    testing_support::HostOptionsCaseName());

TEST(HostOptionsUsage, NamesTheOptionsTheEnvironmentAndTheManual) {
    const std::string usage(areakeep::usage());
    for (const char* word :
         {"/1", "/2", "/3", "/ALL", "/HELP", "--dry-run", "--quiet", "--help", "--version",
          "ZENTA_DRIVES", "COMSPEC", "man areakeep", "man zenta-files"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace areakeep_test
