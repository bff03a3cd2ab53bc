// What the running process was started with that only the operating system
// can tell: its working directory and what its standard streams are.
#pragma once

#include <string>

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

}  // namespace zenta::host
