// spawn_peak: runs one program and reports its wall time and peak memory.
//
//   spawn_peak RESULT_FILE PROGRAM [ARGS...]
//
// The program inherits this process's standard streams, directory and
// environment. When it has ended, RESULT_FILE gets one line:
//   <wall seconds> <peak resident KiB> <exit status, or 128 + signal>
//   <user CPU seconds> <system CPU seconds>
//
// Why not time the program straight from the bench script: the peak that
// wait4 reports for a child includes the memory of the process it was forked
// from, because exec folds the old image's high-water mark into the child's.
// Forked from this small process, the program starts near nothing.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double now_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: spawn_peak RESULT_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const double start = now_seconds();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("spawn_peak: fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[2], argv + 2);
        std::fprintf(stderr, "spawn_peak: %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("spawn_peak: wait4");
            return 2;
        }
    }
    const double seconds = now_seconds() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::FILE* result = std::fopen(argv[1], "w");
    if (result == nullptr) {
        std::perror("spawn_peak: result file");
        return 2;
    }
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    std::fprintf(result, "%.6f %ld %d %.6f %.6f\n", seconds, usage.ru_maxrss, code,
                 cpu(usage.ru_utime), cpu(usage.ru_stime));
    std::fclose(result);
    return 0;
}
