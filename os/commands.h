// Running the system command processor at the end of a normal areakeep run.
//
// * COMSPEC set: that program with the two arguments "/C" and the command
//   text (no arguments at all for an empty command), waited for.
// * COMSPEC not set: the board's own small stand-in. A drive-select command
//   (a letter and a colon) needs nothing on a host and succeeds silently;
//   any other text runs as `/bin/sh -c TEXT`; an empty text starts $SHELL
//   (else /bin/sh) interactively.
// The command text always travels as one argument, never pasted into a
// longer shell line. A program that cannot be started throws BoardError with
// its cause's code (53 not found, 75 not allowed, ...); its exit status is
// not looked at.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zenta::host {

using Environment = std::map<std::string, std::string>;

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts `program` (a path, or a name looked up on PATH) with `args` and
    // waits for it. Throws BoardError when it cannot be started.
    virtual void run_and_wait(const std::string& program, const std::vector<std::string>& args) = 0;
};

class PosixProcessRunner final : public ProcessRunner {
public:
    void run_and_wait(const std::string& program, const std::vector<std::string>& args) override;
};

void run_command_processor(ProcessRunner& runner, const Environment& env,
                           const std::string& command);

}  // namespace zenta::host
