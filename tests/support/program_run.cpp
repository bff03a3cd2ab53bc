/*
 * Runs programs as child processes and checks what they leave behind. StartedProgram forks with
 * standard output and error sent to temporary files; running() polls the child, finish() waits for
 * it and reads those files back into a ProcessRun, and run_program does it all in one call. The
 * expect_ functions then judge that result. spawn_quietly stands apart: it keeps no output and
 * hands its caller a bare pid to wait for.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace testing_support {

// The child writes through a descriptor that shares this stream's file offset, which therefore
// stands after its output when it ends; hence the rewind. Appending by count keeps zero bytes in
// the text.
std::string file_contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    return text;
}

pid_t spawn_quietly(const BoardDir& board, const std::vector<std::string>& argv,
                    const std::vector<std::string>& env, unsigned time_limit,
                    const std::function<bool()>& in_child) {
    // Copies, because exec takes pointers to mutable characters. Both arrays are complete before
    // the fork and point into strings that no longer change. `argv` must hold at least the
    // program's name, since args[0] is what gets looked up.
    std::vector<std::string> argv_text = argv;
    std::vector<char*> args;
    for (std::string& a : argv_text) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env_text = env;
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || chdir(board.path().c_str()) != 0) _exit(126);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Runs with the directory and streams already set but before the alarm, so its own time
        // does not count against `time_limit`.
        if (in_child && !in_child()) _exit(125);
        if (time_limit > 0) alarm(time_limit);  // kept across execve
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec failed; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    return pid;
}

StartedProgram::StartedProgram(const std::string& program, const BoardDir& board,
                               const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& extra_env,
                               const std::string& home, unsigned time_limit, Streams streams) {
    out_ = std::tmpfile();
    err_ = std::tmpfile();
    if (out_ == nullptr || err_ == nullptr) throw std::runtime_error("tmpfile failed");
    const std::string dir = home.empty() ? board.path() : board.at(home);
    // The board as drive C:, unless the run names its drives itself.
    std::vector<std::string> env;
    if (!extra_env.contains("ZENTA_DRIVES")) env.push_back("ZENTA_DRIVES=C=" + board.path());
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    for (const auto& [name, value] : extra_env) env.push_back(name + "=" + value);

    const std::string path = std::string(ZENTA_BIN_DIR) + "/" + program;
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        dup2(fileno(out_), STDOUT_FILENO);
        // When combined, both streams share one file offset, so their text lands in the order
        // written and err_ stays empty.
        dup2(fileno(streams == Streams::Combined ? out_ : err_), STDERR_FILENO);
        if (time_limit > 0) alarm(time_limit);  // kept across execve
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) finish();
    if (out_ != nullptr) std::fclose(out_);
    if (err_ != nullptr) std::fclose(err_);
}

bool StartedProgram::running() {
    // With WNOHANG, wait4 gives 0 while the child still runs. Once it is collected, pid_ becomes
    // -1 and finish() uses the status and usage saved here instead of waiting again.
    if (pid_ > 0 && wait4(pid_, &wait_status_, WNOHANG, &usage_) == pid_) pid_ = -1;
    return pid_ > 0;
}

ProcessRun StartedProgram::finish() {
    ProcessRun run;
    if (pid_ > 0) wait4(pid_, &wait_status_, 0, &usage_);
    pid_ = -1;
    // An exit with 3 gives status 3 and signal 0; an end by SIGALRM gives status -1 and that
    // signal. A failed chdir shows up as 126, a failed exec as 127.
    run.status = WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
    run.signal = WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0;
    run.peak_kib = usage_.ru_maxrss;
    // User time 1.7 s and system time 0.6 s give 1 + 1.3 = 2.3.
    run.cpu_seconds = static_cast<double>(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) +
                      static_cast<double>(usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) / 1e6;
    run.transcript = file_contents(out_);
    run.lines = lines_ending_in(run.transcript, "\n");
    run.errors = file_contents(err_);
    run.error_lines = lines_ending_in(run.errors, "\n");
    return run;
}

ProcessRun run_program(const std::string& program, const BoardDir& board,
                       const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& extra_env, const std::string& home,
                       unsigned time_limit, Streams streams) {
    return StartedProgram(program, board, args, extra_env, home, time_limit, streams).finish();
}

void expect_answer(const ProcessRun& run, Answer answer, const std::string& program,
                   std::string_view usage) {
    switch (answer) {
        case Answer::Nothing:
            EXPECT_EQ(run.transcript, "");
            break;
        case Answer::Usage:
            EXPECT_EQ(run.transcript, usage);
            break;
        case Answer::Version:
            EXPECT_TRUE(std::regex_match(run.transcript,
                                         std::regex(program + " [0-9]+\\.[0-9]+\\.[0-9]+[^\n]*\n")))
                << run.transcript;
            break;
    }
}

void expect_error_lines(const ProcessRun& run, const std::vector<std::string>& first,
                        const std::string& program, bool run_went_ahead) {
    // A failed ASSERT leaves the function, so the range below never runs past the end. With two
    // expected lines and a run that went ahead, the header must be the third; lines after it are
    // not checked.
    ASSERT_GE(run.error_lines.size(), first.size()) << run.errors;
    EXPECT_EQ(std::vector<std::string>(
                  run.error_lines.begin(),
                  run.error_lines.begin() + static_cast<std::ptrdiff_t>(first.size())),
              first);
    if (run_went_ahead) {
        ASSERT_GT(run.error_lines.size(), first.size()) << run.errors;
        EXPECT_TRUE(run.error_lines[first.size()].starts_with(program + ": Run of ")) << run.errors;
    } else {
        EXPECT_EQ(run.error_lines.size(), first.size()) << run.errors;
    }
}

}  // namespace testing_support
