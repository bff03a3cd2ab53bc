// What the running process was started with that only the operating system
// can tell: its working directory and what its standard streams are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zenta::host {

// The current directory as an absolute host path; "/" when it has been
// removed (DOS paths then resolve from the root, where no board is found).
std::string working_directory();

// Whether standard output is a terminal (the screen is drawn in place).
bool standard_output_is_terminal();

// Whether standard error goes where standard output goes: the same
// terminal, or the same file, pipe or socket (a `2>&1` log, the journal).
enum class StandardError { Apart, SameTerminal, SameFile };
StandardError standard_error_goes();
// The user a run writes the board's files as: its effective user and
// group, and every group it is a member of.
struct RunUser {
    std::uint32_t user = 0;
    std::uint32_t group = 0;
    std::vector<std::uint32_t> groups;  // supplementary, the main one too

    bool is_root() const { return user == 0; }
    bool in_group(std::uint32_t g) const;
};

RunUser run_user();

// The login name of user id `user`, else the id as a number.
std::string user_name(std::uint32_t user);

}  // namespace zenta::host
