// A built program run as a real process on a scratch board, as a sysop's
// batch file would run it: the board as drive C: (ZENTA_DRIVES), the board's
// directory as the current directory, PATH kept, standard output captured
// (not a terminal, so it is the plain transcript) and standard error apart.
// A run may start in a directory below the board (`home`, relative), as the
// sample board's programs run in its BBS directory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/board_dir.h"

namespace testing_support {

struct ProcessRun {
    int status = -1;         // exit status; -1 when the program did not exit normally
    int signal = 0;          // the signal that ended it, if one did (SIGALRM: its time ran out)
    long peak_kib = 0;       // peak resident memory, as wait4 reports it
    double cpu_seconds = 0;  // user and system time
    std::string transcript;
    std::vector<std::string> lines;  // transcript split at "\n"
    std::string errors;              // standard error
    std::vector<std::string> error_lines;
};

// Where standard error goes: a file of its own, or standard output's (a
// `2>&1` log: the run's `transcript` then holds both, `errors` nothing).
enum class Streams { Apart, Combined };

// `program` is the name of a built program in the build's bin directory.
class StartedProgram {
public:
    // A `time_limit` above zero ends a program still running after that
    // many seconds with SIGALRM, so a run that hangs cannot hang the test.
    StartedProgram(const std::string& program, const BoardDir& board,
                   const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& extra_env = {},
                   const std::string& home = "", unsigned time_limit = 0,
                   Streams streams = Streams::Apart);
    ~StartedProgram();  // waits for the program should a test end early
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // False once the program has ended.
    bool running();
    ProcessRun finish();

private:
    int pid_ = -1;  // until the program has been waited for
    int wait_status_ = 0;
    rusage usage_{};
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};

// `argv` started as a process of its own in the board's directory, looked
// up on the test's PATH, with `env` as its whole environment, standard
// output and standard error thrown away; `in_child` runs in the new process first
// (false: it ends with 125), and a `time_limit` above zero ends it with
// SIGALRM after that many seconds. Its pid, negative when the fork failed.
pid_t spawn_quietly(const BoardDir& board, const std::vector<std::string>& argv,
                    const std::vector<std::string>& env, unsigned time_limit = 0,
                    const std::function<bool()>& in_child = {});

ProcessRun run_program(const std::string& program, const BoardDir& board,
                       const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& extra_env = {},
                       const std::string& home = "", unsigned time_limit = 0,
                       Streams streams = Streams::Apart);

// Everything in a file from its start (a captured standard stream).
std::string file_contents(std::FILE* file);

// What a run answered from its host options alone printed on standard
// output: nothing (a refusal), the program's usage, or its version line.
enum class Answer { Nothing, Usage, Version };
void expect_answer(const ProcessRun& run, Answer answer, const std::string& program,
                   std::string_view usage);

// Standard error begins with `first`; then, for a run that went ahead, its
// summary's header "PROGRAM: Run of ...", else nothing more.
void expect_error_lines(const ProcessRun& run, const std::vector<std::string>& first,
                        const std::string& program, bool run_went_ahead);

}  // namespace testing_support
