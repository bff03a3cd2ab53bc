// The host options of the built laurelboard: what each command line prints
// where, its exit status, and whether the board changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "laurelboard/run.h"
#include "tests/laurelboard/board_fixture.h"

namespace laurelboard_test {
namespace {

using testing_support::Answer;

// Standard output: an answer of the host options, or the run's own screen.
enum class Out { Nothing, Usage, Version, Transcript };

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    Out out;
    std::vector<std::string> errors;  // standard error, line by line, before any summary
    bool board_changes;
};

class HostOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    const OptionsCase& c = GetParam();
    BoardDir board;
    write_board(board, Settings{});
    const auto before = board.snapshot();

    const ProcessRun run = run_program(board, c.args);

    EXPECT_EQ(run.status, c.status) << run.errors;
    testing_support::expect_error_lines(run, c.errors, "laurelboard",
                                        c.out == Out::Transcript || c.board_changes);
    EXPECT_EQ(board.snapshot() != before, c.board_changes);
    switch (c.out) {
        case Out::Nothing:
            testing_support::expect_answer(run, Answer::Nothing, "laurelboard",
                                           laurelboard::usage());
            break;
        case Out::Usage:
            testing_support::expect_answer(run, Answer::Usage, "laurelboard", laurelboard::usage());
            break;
        case Out::Version:
            testing_support::expect_answer(run, Answer::Version, "laurelboard",
                                           laurelboard::usage());
            break;
        case Out::Transcript:
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(run.lines.front(), std::string(18, ' ') + "Laurelboard v2.0");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsTest,
    ::testing::Values(
        OptionsCase{"design_takes_no_arguments",
                    {"/HELP"},
                    0,
                    Out::Transcript,
                    {"laurelboard: takes no arguments; '/HELP' ignored"},
                    true},
        OptionsCase{"each_ignored_argument_told",
                    {"/1", "a b"},
                    0,
                    Out::Transcript,
                    {"laurelboard: takes no arguments; '/1' ignored",
                     "laurelboard: takes no arguments; 'a b' ignored"},
                    true},
        OptionsCase{"misspelt_dry_run",
                    {"--dryrun"},
                    2,
                    Out::Nothing,
                    {"laurelboard: unknown option '--dryrun' (try --help)"},
                    false},
        OptionsCase{"upper_case_is_another_option",
                    {"--DRY-RUN"},
                    2,
                    Out::Nothing,
                    {"laurelboard: unknown option '--DRY-RUN' (try --help)"},
                    false},
        OptionsCase{"flag_with_a_value",
                    {"--dry-run=yes"},
                    2,
                    Out::Nothing,
                    {"laurelboard: unknown option '--dry-run=yes' (try --help)"},
                    false},
        OptionsCase{"unknown_wins_over_help",
                    {"--help", "--htlm"},
                    2,
                    Out::Nothing,
                    {"laurelboard: unknown option '--htlm' (try --help)"},
                    false},
        OptionsCase{"html_needs_a_file",
                    {"--html"},
                    2,
                    Out::Nothing,
                    {"laurelboard: option '--html' needs a value (try --help)"},
                    false},
        OptionsCase{"quiet_leaves_out_the_transcript", {"--quiet"}, 0, Out::Nothing, {}, true},
        OptionsCase{"help", {"--help", "/HELP"}, 0, Out::Usage, {}, false},
        OptionsCase{"version", {"--version"}, 0, Out::Version, {}, false}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST(HostOptionsUsage, NamesTheOptionsTheEnvironmentAndTheManual) {
    const std::string usage(laurelboard::usage());
    for (const char* word : {"--dry-run", "--quiet", "--help", "--version", "ZENTA_DRIVES",
                             "man laurelboard", "man zenta-files"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace laurelboard_test
