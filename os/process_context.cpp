#include "os/process_context.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace zenta::host {

std::string working_directory() {
    // getcwd with no buffer allocates one of the length needed.
    const std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    return cwd ? std::string(cwd.get()) : std::string("/");
}

bool standard_output_is_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

StandardError standard_error_goes() {
    struct stat out {};
    struct stat err {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) {
        return StandardError::Apart;
    }
    // One terminal device, or one file, pipe or socket.
    if (out.st_dev != err.st_dev || out.st_ino != err.st_ino) return StandardError::Apart;
    return standard_output_is_terminal() ? StandardError::SameTerminal : StandardError::SameFile;
}

}  // namespace zenta::host
