// The host options of the built laurelboard: what each command line prints
// where, its exit status, and whether the board changes. The cases areakeep
// answers alike are in tests/support/host_options_cases.h; laurelboard's
// own follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "laurelboard/run.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/host_options_cases.h"

namespace laurelboard_test {
namespace {

using testing_support::HostOptionsCase;
using testing_support::HostOut;

const testing_support::HostOptionsProgram& laurelboard_program() {
    static const testing_support::HostOptionsProgram program{
        "laurelboard",
        laurelboard::usage(),
        {},
        {},
        [](const BoardDir& board, bool without_config) {
            write_board(board, Settings{});
            if (without_config) board.remove(kConfig);
        },
        [](const ProcessRun& run) {
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(run.lines.front(), std::string(18, ' ') + "Laurelboard v2.0");
        },
        {},
    };
    return program;
}

class HostOptionsTest : public ::testing::TestWithParam<HostOptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    testing_support::check_host_options(laurelboard_program(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, HostOptionsTest,
                         ::testing::ValuesIn(testing_support::shared_host_options_cases()),
                         testing_support::HostOptionsCaseName());

std::string refused(const std::string& argument) {
    return "refused '" + argument +
           "': laurelboard takes no arguments but its options (Usage: laurelboard [--dry-run] "
           "[--quiet] [--html FILE])";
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
                        false}),
    testing_support::HostOptionsCaseName());

TEST(HostOptionsUsage, NamesTheOptionsTheEnvironmentAndTheManual) {
    const std::string usage(laurelboard::usage());
    for (const char* word : {"--dry-run", "--quiet", "--help", "--version", "ZENTA_DRIVES",
                             "man laurelboard", "man zenta-files"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace laurelboard_test
