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

class HostOptionsTest : public ::testing::TestWithParam<HostOptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    testing_support::check_host_options(laurelboard_program(), GetParam());
}

// A suite can be instantiated twice only under different prefixes; they also show in the test name
// which table a case came from.
INSTANTIATE_TEST_SUITE_P(Shared, HostOptionsTest,
                         ::testing::ValuesIn(testing_support::shared_host_options_cases()),
                         testing_support::HostOptionsCaseName());

// An argument with a blank in it, such as 'a b', is told as one argument, so two arguments give
// two notices. --html without a value expects 2 where the ignored arguments expect 0.
INSTANTIATE_TEST_SUITE_P(Own, HostOptionsTest,
                         ::testing::Values(HostOptionsCase{"design_takes_no_arguments",
                                                           {"/HELP"},
                                                           0,
                                                           HostOut::Transcript,
                                                           {"takes no arguments; '/HELP' ignored"},
                                                           true},
                                           HostOptionsCase{"each_ignored_argument_told",
                                                           {"/1", "a b"},
                                                           0,
                                                           HostOut::Transcript,
                                                           {"takes no arguments; '/1' ignored",
                                                            "takes no arguments; 'a b' ignored"},
                                                           true},
                                           HostOptionsCase{
                                               "html_needs_a_file",
                                               {"--html"},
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
