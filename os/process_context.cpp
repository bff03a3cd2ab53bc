#include "os/process_context.h"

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

}  // namespace zenta::host
