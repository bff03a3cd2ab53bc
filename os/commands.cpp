// Starting the command processor: a child process on the host, and the
// choice of program and arguments.
#include "os/commands.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "base/error.h"
#include "os/file_system.h"

namespace zenta::host {

namespace {

// While the parent waits, Ctrl-C and Ctrl-\ belong to the child (as with
// system(3)); the child gets the dispositions the parent had.
class InterruptsToChild {
public:
    InterruptsToChild() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &old_int_);
        ::sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~InterruptsToChild() { restore(); }
    InterruptsToChild(const InterruptsToChild&) = delete;
    InterruptsToChild& operator=(const InterruptsToChild&) = delete;
    // Async-signal-safe: also used in the child between fork and exec.
    void restore() const {
        ::sigaction(SIGINT, &old_int_, nullptr);
        ::sigaction(SIGQUIT, &old_quit_, nullptr);
    }

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
};

class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) throw BoardError(code_for_errno(errno, "/"));
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int read_end() const { return ends_[0]; }
    int write_end() const { return ends_[1]; }
    void close_read() { close_end(0); }
    void close_write() { close_end(1); }

private:
    void close_end(int which) {
        if (ends_[which] >= 0) ::close(ends_[which]);
        ends_[which] = -1;
    }
    int ends_[2] = {-1, -1};
};

// The errno of a failed exec, or 0 when the exec succeeded and closed the pipe.
int exec_failure(int from_child) {
    int err = 0;
    char* into = reinterpret_cast<char*>(&err);
    std::size_t got = 0;
    while (got < sizeof err) {
        const ssize_t n = ::read(from_child, into + got, sizeof err - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got == sizeof err ? err : 0;
}

void wait_for(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

bool is_drive_select(const std::string& command) {
    std::size_t first = command.find_first_not_of(" \t");
    std::size_t last = command.find_last_not_of(" \t");
    if (first == std::string::npos || last != first + 1) return false;
    const char letter = command[first];
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return is_letter && command[last] == ':';
}

// An environment value that is there and not empty.
const std::string* value_of(const Environment& env, const std::string& name) {
    const auto found = env.find(name);
    return found == env.end() || found->second.empty() ? nullptr : &found->second;
}

}  // namespace

void PosixProcessRunner::run_and_wait(const std::string& program,
                                      const std::vector<std::string>& args) {
    // Everything built before fork: the child only calls exec and write.
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child writes to the same standard output: ours goes out first.
    std::cout.flush();
    std::fflush(stdout);

    Pipe report;  // close-on-exec: a successful exec closes it unwritten
    const InterruptsToChild interrupts;
    const pid_t child = ::fork();
    if (child < 0) throw BoardError(code_for_errno(errno, program));
    if (child == 0) {
        interrupts.restore();
        ::execvp(argv[0], argv.data());
        const int err = errno;
        [[maybe_unused]] const ssize_t ignored = ::write(report.write_end(), &err, sizeof err);
        ::_exit(127);
    }
    report.close_write();
    const int err = exec_failure(report.read_end());
    wait_for(child);
    if (err != 0) throw BoardError(Failure{code_for_errno(err, program), {}, program});
}

void run_command_processor(ProcessRunner& runner, const Environment& env,
                           const std::string& command) {
    if (const std::string* comspec = value_of(env, "COMSPEC")) {
        if (command.empty()) {
            runner.run_and_wait(*comspec, {});
        } else {
            runner.run_and_wait(*comspec, {"/C", command});
        }
        return;
    }
    // No DOS command processor on the host: the board's own stand-in.
    if (command.empty()) {
        const std::string* shell = value_of(env, "SHELL");
        runner.run_and_wait(shell ? *shell : "/bin/sh", {});
    } else if (!is_drive_select(command)) {
        runner.run_and_wait("/bin/sh", {"-c", command});
    }
}

}  // namespace zenta::host
