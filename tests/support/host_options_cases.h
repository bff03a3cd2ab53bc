// The host options (--help, --version, --quiet, --dry-run and the refusals)
// that areakeep and laurelboard answer alike, as one table of cases run
// against each built program, and the one check that tries a case.
//
// A case runs the built program as a process on a fresh board the program
// makes, then checks the exit status, standard error line by line before any
// change summary (each line after "PROGRAM: "), whether the board changed,
// and what standard output holds: a host option's answer, or the program's
// own screen, which the program checks itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace testing_support {

// What standard output holds.
enum class HostOut { Nothing, Usage, Version, HelpScreen, BadOptionsScreen, Transcript };

// Stands, in a case's arguments, for those of the program's ordinary run
// ("/A" for areakeep, none for laurelboard).
inline constexpr const char* kRunArgs = "<run>";

struct HostOptionsCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    HostOut out;
    std::vector<std::string> errors;  // after "PROGRAM: ", before any summary
    bool board_changes;
    bool without_config = false;  // the program's configuration file left out
    // What the case changes on the program's board before the run (a
    // settings file as an editor left it).
    std::function<void(const BoardDir&)> change_board = {};
    // The run's summary follows the lines, though nothing changed and no
    // transcript is looked at (a refused settings file).
    bool summary_follows = false;
};

// A program as the cases try it.
struct HostOptionsProgram {
    std::string name;  // in the build's bin directory
    std::string_view usage;
    std::vector<std::string> run_args;  // what kRunArgs stands for
    std::map<std::string, std::string> env;
    // Writes the board; without its configuration file when asked.
    std::function<void(const BoardDir&, bool without_config)> make_board;
    // The program's own screens; a program without a help screen of its
    // own leaves that one empty.
    std::function<void(const ProcessRun&)> expect_transcript;
    std::function<void(const ProcessRun&)> expect_help_screen;
    std::function<void(const ProcessRun&)> expect_bad_options_screen = {};
};

// A `change_board` that rewrites the board's file at `relative` as `edit`
// leaves its text.
std::function<void(const BoardDir&)> edited(const std::string& relative,
                                            std::function<std::string(std::string)> edit);
// `text` with its first `from` made `to` (`from` must be there).
std::string replaced(std::string text, const std::string& from, const std::string& to);

// The cases both programs answer alike.
const std::vector<HostOptionsCase>& shared_host_options_cases();

void check_host_options(const HostOptionsProgram& program, const HostOptionsCase& c);

}  // namespace testing_support
