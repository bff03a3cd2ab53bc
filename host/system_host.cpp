// The real machine's host bundle: environment, current directory, arguments,
// and the display that suits standard output.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/host.h"
#include "os/process_context.h"
#include "screen/silent_display.h"
#include "screen/terminal_display.h"
#include "screen/transcript_display.h"

namespace zenta::host {

namespace {

Environment environment_of(char** envp) {
    Environment env;
    for (char** entry = envp; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        env.emplace(text.substr(0, equals), text.substr(equals + 1));  // the first one counts
    }
    return env;
}

std::unique_ptr<Display> display_for_stdout(Transcript transcript) {
    if (transcript == Transcript::NoScreen) return std::make_unique<SilentDisplay>();
    if (standard_output_is_terminal()) return std::make_unique<TerminalDisplay>(std::cout);
    if (transcript == Transcript::Off) return std::make_unique<SilentDisplay>();
    return std::make_unique<TranscriptDisplay>(std::cout);
}

}  // namespace

SystemHost::SystemHost(const char* program, int argc, char** argv, char** envp,
                       Transcript transcript)
    : diagnostics_(std::cerr, program) {
    // The screen goes out through std::cout alone: fully buffered, not tied
    // to C stdio, flushed by the displays when the person must see it and at
    // the end of the run.
    std::ios::sync_with_stdio(false);
    display_ = display_for_stdout(transcript);
    switch (standard_error_goes()) {
        case StandardError::SameTerminal:
            shared_ = std::make_unique<SharedOutputDiagnostics>(diagnostics_, *display_,
                                                                Sharing::Terminal);
            break;
        case StandardError::SameFile:
            shared_ =
                std::make_unique<SharedOutputDiagnostics>(diagnostics_, *display_, Sharing::Log);
            break;
        case StandardError::Apart:
            break;
    }
    Diagnostics& diagnostics = shared_ ? static_cast<Diagnostics&>(*shared_) : diagnostics_;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    host_ = std::make_unique<Host>(Host{fs_, *display_, clock_, runner_, diagnostics,
                                        environment_of(envp), working_directory(), std::move(args),
                                        std::cout});
}

SystemHost::~SystemHost() {
    // The screen is finished by now: what was held goes below it.
    std::cout.flush();
    if (shared_) shared_->release();
    host_.reset();
    display_.reset();
    std::cout.flush();
}

}  // namespace zenta::host
