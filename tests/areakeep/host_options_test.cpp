// The host options of the built areakeep: what each command line prints
// where, its exit status, and that a refused or answered one leaves the
// board exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areakeep/run.h"
#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

using testing_support::Answer;

// Standard output: an answer of the host options, or the run's own screen.
enum class Out { Nothing, Usage, Version, HelpScreen, Transcript };

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    Out out;
    std::vector<std::string> errors;  // standard error, line by line, before any summary
    bool board_changes;
    bool without_config = false;  // ZENTACFG.INI left out
};

class HostOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HostOptionsTest, AnswersBeforeTheRunOrRefuses) {
    const OptionsCase& c = GetParam();
    BoardDir board;
    if (!c.without_config) board.write("ZENTACFG.INI", config_text(plain_sections(3)));
    board.write("FILES/A/XFERFILE.DAT",
                record_of({"A.ZIP", "1", "01-01-92", "", "0", "a"}) + deleted_record('d'));
    const auto before = board.snapshot();

    const ProcessRun run = run_program(board, c.args, {{"COMSPEC", "/bin/true"}});

    EXPECT_EQ(run.status, c.status) << run.errors;
    testing_support::expect_error_lines(run, c.errors, "areakeep",
                                        c.out == Out::Transcript || c.board_changes);
    EXPECT_EQ(board.snapshot() != before, c.board_changes);
    switch (c.out) {
        case Out::Nothing:
            testing_support::expect_answer(run, Answer::Nothing, "areakeep", areakeep::usage());
            break;
        case Out::Usage:
            testing_support::expect_answer(run, Answer::Usage, "areakeep", areakeep::usage());
            break;
        case Out::Version:
            testing_support::expect_answer(run, Answer::Version, "areakeep", areakeep::usage());
            break;
        case Out::HelpScreen:
            ASSERT_GE(run.lines.size(), 6u);
            EXPECT_EQ(run.lines[5], std::string(28, ' ') + "AREAKEEP for Orvane Zenta V1.6");
            break;
        case Out::Transcript:
            EXPECT_NE(run.transcript.find("**** All Done ****"), std::string::npos);
            break;
    }
}

const std::string kUnknownDryrun = "areakeep: unknown option '--dryrun' (try --help)";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsTest,
    ::testing::Values(
        OptionsCase{
            "misspelt_dry_run", {"--dryrun", "/A"}, 2, Out::Nothing, {kUnknownDryrun}, false},
        OptionsCase{"unknown_wins_over_help",
                    {"--help", "--nope"},
                    2,
                    Out::Nothing,
                    {"areakeep: unknown option '--nope' (try --help)"},
                    false},
        OptionsCase{"flag_with_a_value",
                    {"/A", "--quiet=yes"},
                    2,
                    Out::Nothing,
                    {"areakeep: unknown option '--quiet=yes' (try --help)"},
                    false},
        OptionsCase{"upper_case_is_another_option",
                    {"--DRY-RUN", "/A"},
                    2,
                    Out::Nothing,
                    {"areakeep: unknown option '--DRY-RUN' (try --help)"},
                    false},
        OptionsCase{"bare_double_dash",
                    {"--", "/A"},
                    2,
                    Out::Nothing,
                    {"areakeep: unknown option '--' (try --help)"},
                    false},
        OptionsCase{"unknown_without_a_board",
                    {"--dryrun"},
                    2,
                    Out::Nothing,
                    {kUnknownDryrun},
                    false,
                    true},
        OptionsCase{"help", {"--help"}, 0, Out::Usage, {}, false},
        OptionsCase{"help_beside_sections", {"/A", "--help"}, 0, Out::Usage, {}, false},
        OptionsCase{"help_without_a_board", {"--help"}, 0, Out::Usage, {}, false, true},
        OptionsCase{"version", {"--version"}, 0, Out::Version, {}, false},
        OptionsCase{"version_beside_sections", {"--version", "/A"}, 0, Out::Version, {}, false},
        OptionsCase{
            "quiet_leaves_out_the_transcript", {"--quiet", "/A"}, 0, Out::Nothing, {}, true},
        OptionsCase{"design_help_screen", {"/HELP"}, 0, Out::HelpScreen, {}, false},
        OptionsCase{"single_dash_is_board_text", {"-x", "/A"}, 0, Out::Transcript, {}, true}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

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
