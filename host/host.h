// Everything a program run gets from its host, in one bundle.
//
// Each program's `main` builds the real host (`SystemHost`) and hands it to
// the program's `run`; tests build one from fakes (a temporary board, a
// fixed clock, a recording display, a recording process runner) and run a
// whole program in-process.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dos/dos_paths.h"
#include "os/clock.h"
#include "os/commands.h"
#include "os/file_system.h"
#include "screen/diagnostics.h"
#include "screen/display.h"
#include "screen/shared_output.h"

namespace zenta::host {

struct Host {
    FileSystem& fs;
    Display& display;
    Clock& clock;
    ProcessRunner& processes;
    Diagnostics& diagnostics;       // the host's own lines, on standard error
    Environment env;                // the process environment
    std::string current_dir;        // absolute host path
    std::vector<std::string> args;  // command-line arguments after the program name
    // Where an output named "-" goes: standard output (the screen is then
    // not shown there).
    std::ostream& standard_output;
};

// The board's DOS paths on this host: the drive map from the run's
// ZENTA_DRIVES (no drive mapped when it is unset) and its current directory,
// every file reached through `fs` (the host's own, or a guard over it).
DosPaths board_paths(const Host& host, FileSystem& fs);

// Whether a standard output that is no terminal gets the screen's
// transcript (`--quiet` turns it off; a terminal always shows the screen).
// NoScreen: standard output carries an output ("-"), so the screen is not
// shown at all, not even on a terminal.
enum class Transcript { On, Off, NoScreen };

// The real machine: POSIX file system, terminal or transcript on standard
// output (chosen by isatty), system clock, fork/exec runner, standard error
// for the host's own lines.
class SystemHost {
public:
    // `program` names the lines on standard error ("areakeep: ...").
    SystemHost(const char* program, int argc, char** argv, char** envp, Transcript transcript);
    ~SystemHost();
    Host& host() { return *host_; }

private:
    PosixFileSystem fs_;
    SystemClock clock_;
    PosixProcessRunner runner_;
    StreamDiagnostics diagnostics_;
    std::unique_ptr<Display> display_;
    // Between the run and standard error when it goes where the screen goes.
    std::unique_ptr<SharedOutputDiagnostics> shared_;
    std::unique_ptr<Host> host_;
};

}  // namespace zenta::host
