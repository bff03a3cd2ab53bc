/*
 * Tries the host options on a built program, one table row at a time. Rows write kRunArgs where a
 * program's ordinary arguments belong, and the check fills them in, so the same rows serve
 * programs that take different arguments. A try sets up a fresh board, records its state, runs the
 * program as a process, and then compares exit status, error lines, board and standard output with
 * the row. The remaining helpers build the board changes a row can ask for.
 */
#include "tests/support/host_options_cases.h"

namespace testing_support {

namespace {

const std::string kUnknownDryrun = "unknown option '--dryrun' (try --help)";

// Puts run_args wherever the placeholder stands and keeps the order of the rest: {"--dryrun",
// kRunArgs} becomes {"--dryrun", "/A"} when run_args is {"/A"}, and just {"--dryrun"} when it is
// empty.
std::vector<std::string> expanded(const std::vector<std::string>& args,
                                  const std::vector<std::string>& run_args) {
    std::vector<std::string> out;
    for (const std::string& arg : args) {
        // Compares the text, not the pointers, because arg is a std::string. The placeholder
        // counts only as a whole argument.
        if (arg == kRunArgs) {
            out.insert(out.end(), run_args.begin(), run_args.end());
        } else {
            out.push_back(arg);
        }
    }
    return out;
}

}  // namespace

const std::vector<HostOptionsCase>& shared_host_options_cases() {
    // Built on the first call and kept, so callers may hold the reference. A seventh value, where
    // a row has one, is without_config. Rows with status 2 also expect an empty standard output
    // and an unchanged board. The last row alone expects a changed board: quiet silences the
    // output, not the work.
    static const std::vector<HostOptionsCase> cases = {
        {"misspelt_dry_run", {"--dryrun", kRunArgs}, 2, HostOut::Nothing, {kUnknownDryrun}, false},
        {"unknown_wins_over_help",
         {"--help", "--nope"},
         2,
         HostOut::Nothing,
         {"unknown option '--nope' (try --help)"},
         false},
        {"near_a_known_option_wins_over_help",
         {"--help", "--htlm"},
         2,
         HostOut::Nothing,
         {"unknown option '--htlm' (try --help)"},
         false},
        {"flag_with_a_value",
         {"--dry-run=yes", kRunArgs},
         2,
         HostOut::Nothing,
         {"unknown option '--dry-run=yes' (try --help)"},
         false},
        {"flag_with_a_value_after_run_args",
         {kRunArgs, "--quiet=yes"},
         2,
         HostOut::Nothing,
         {"unknown option '--quiet=yes' (try --help)"},
         false},
        {"upper_case_is_another_option",
         {"--DRY-RUN", kRunArgs},
         2,
         HostOut::Nothing,
         {"unknown option '--DRY-RUN' (try --help)"},
         false},
        {"bare_double_dash",
         {"--", kRunArgs},
         2,
         HostOut::Nothing,
         {"unknown option '--' (try --help)"},
         false},
        {"unknown_without_a_board",
         {"--dryrun"},
         2,
         HostOut::Nothing,
         {kUnknownDryrun},
         false,
         true},
        {"single_dash_option",
         {"-n", kRunArgs},
         2,
         HostOut::Nothing,
         {"unknown option '-n' (try --help)"},
         false},
        {"single_dash_after_run_args",
         {kRunArgs, "-x"},
         2,
         HostOut::Nothing,
         {"unknown option '-x' (try --help)"},
         false},
        {"help", {"--help"}, 0, HostOut::Usage, {}, false},
        {"short_help", {"-h"}, 0, HostOut::Usage, {}, false},
        {"short_help_as_dos_asks", {"-?", kRunArgs}, 0, HostOut::Usage, {}, false},
        {"help_beside_run_args", {kRunArgs, "--help"}, 0, HostOut::Usage, {}, false},
        {"help_beside_board_help", {"--help", "/HELP"}, 0, HostOut::Usage, {}, false},
        {"help_without_a_board", {"--help"}, 0, HostOut::Usage, {}, false, true},
        {"version", {"--version"}, 0, HostOut::Version, {}, false},
        {"version_beside_run_args", {"--version", kRunArgs}, 0, HostOut::Version, {}, false},
        {"quiet_leaves_out_the_transcript", {"--quiet", kRunArgs}, 0, HostOut::Nothing, {}, true},
    };
    return cases;
}

void check_host_options(const HostOptionsProgram& program, const HostOptionsCase& c) {
    BoardDir board;
    program.make_board(board, c.without_config);
    // The case's own edit must come before the snapshot, or it would count as a change made by the
    // run.
    if (c.change_board) c.change_board(board);
    const auto before = board.snapshot();

    const ProcessRun run =
        run_program(program.name, board, expanded(c.args, program.run_args), program.env);

    EXPECT_EQ(run.status, c.status) << run.errors;
    std::vector<std::string> errors;
    for (const std::string& line : c.errors) errors.push_back(program.name + ": " + line);
    // The last argument says whether a summary may follow these lines. The quiet row passes true
    // through board_changes although its output is Nothing; a refused row of the shared table
    // passes false.
    expect_error_lines(run, errors, program.name,
                       c.out == HostOut::Transcript || c.board_changes || c.summary_follows);
    // Fails both ways: when the board changed unexpectedly, and when an expected change did not
    // happen.
    EXPECT_EQ(board.snapshot() != before, c.board_changes);
    switch (c.out) {
        case HostOut::Nothing:
            expect_answer(run, Answer::Nothing, program.name, program.usage);
            break;
        case HostOut::Usage:
            expect_answer(run, Answer::Usage, program.name, program.usage);
            break;
        case HostOut::Version:
            expect_answer(run, Answer::Version, program.name, program.usage);
            break;
        case HostOut::HelpScreen:
            // Calling an empty std::function would throw, so the assertion records the failure and
            // returns first. ASSERT_TRUE needs the enclosing function to return void.
            ASSERT_TRUE(program.expect_help_screen) << program.name << " has no help screen";
            program.expect_help_screen(run);
            break;
        case HostOut::BadOptionsScreen:
            ASSERT_TRUE(program.expect_bad_options_screen) << program.name << " has no such screen";
            program.expect_bad_options_screen(run);
            break;
        case HostOut::Transcript:
            program.expect_transcript(run);
            break;
    }
}

std::function<void(const BoardDir&)> edited(const std::string& relative,
                                            std::function<std::string(std::string)> edit) {
    // Captures copies, since the returned function is called after the arguments of edited are
    // gone.
    return [relative, edit](const BoardDir& board) {
        board.write(relative, edit(board.read(relative)));
    };
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes: "a=1 a=2" with "a=" made "b=" gives "b=1 a=2". Without a match
    // find gives npos, and replace throws std::out_of_range instead of leaving the text quietly as
    // it was.
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace testing_support
