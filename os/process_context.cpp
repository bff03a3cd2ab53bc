/*
 * Asks the system about the running process: its working directory, where its output streams lead,
 * and its effective user and groups. No state is kept between calls, and a failed system call
 * yields a fallback value, not an error.
 */
#include "os/process_context.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // Both streams are one object here, so testing standard output answers for both.
    return standard_output_is_terminal() ? StandardError::SameTerminal : StandardError::SameFile;
}

bool RunUser::in_group(std::uint32_t g) const {
    // The effective group is compared separately because getgroups may leave it out of its list.
    return g == group || std::find(groups.begin(), groups.end(), g) != groups.end();
}

RunUser run_user() {
    RunUser user;
    user.user = static_cast<std::uint32_t>(::geteuid());
    user.group = static_cast<std::uint32_t>(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> ids(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, ids.data());
        // A failed second call gives -1, so the loop adds nothing and only the effective group
        // counts.
        for (int i = 0; i < got; ++i) {
            user.groups.push_back(static_cast<std::uint32_t>(ids[static_cast<std::size_t>(i)]));
        }
    }
    return user;
}

std::string user_name(std::uint32_t user) {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        // The name points into buffer, so it is copied out before returning. Without an entry,
        // user 1234 becomes "1234".
        return found->pw_name;
    }
    return std::to_string(user);
}

}  // namespace zenta::host
