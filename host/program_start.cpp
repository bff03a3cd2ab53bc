/*
 * Takes a program from main's raw arguments to its exit status. The options are scanned before the
 * host is built, because the transcript choice depends on them, and refusals come after it,
 * because they need its diagnostics. Each answer returns early, so the program's run is reached
 * only when none applies.
 */
#include "host/program_start.h"

#include <iostream>
#include <ostream>
#include <string>

#include "base/exit_status.h"
#include "base/version.h"

namespace zenta::host {

namespace {

// `text` on standard output as an answer (the usage, the version): status
// 0, or 1 when it cannot be written.
int print_answer(std::ostream& out, std::string_view text) {
    // Flushing makes a failed write show in the stream's state before the status is chosen from
    // it.
    out << text << std::flush;
    return out ? kExitDone : kExitFailed;
}

// The status to end with when the options are answered here; nullopt when
// the run goes ahead.
std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::string_view usage, std::ostream& out,
                                       Diagnostics& diagnostics) {
    // With both faults on one command line, only the unknown option is told.
    if (options.unknown) {
        diagnostics.say("unknown option '" + *options.unknown + "' (try --help)");
        return kExitRefused;
    }
    if (options.missing_value) {
        diagnostics.say("option '" + *options.missing_value + "' needs a value (try --help)");
        return kExitRefused;
    }
    if (options.help) return print_answer(out, usage);
    if (options.version) return print_answer(out, version_line(program) + '\n');
    return std::nullopt;
}

}  // namespace

Transcript quiet_leaves_transcript_out(const HostOptions& options) {
    return options.quiet ? Transcript::Off : Transcript::On;
}

int start_program(const Program& program, int argc, char** argv, char** envp) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const HostOptions options = scan_host_options(args, program.host_options);
    // Lives until after the run, so every return below passes through its destructor, which
    // flushes the output.
    SystemHost system(program.name, argc, argv, envp, program.transcript(options));
    Diagnostics& diagnostics = system.host().diagnostics;
    if (program.refusal) {
        // This hook sees every argument, dashed ones included; asks_for_usage below gets only the
        // leftovers.
        if (const std::optional<std::string> refused = program.refusal(args)) {
            diagnostics.say(*refused);
            return kExitRefused;
        }
    }
    if (const std::optional<int> status =
            answer_host_options(options, program.name, program.usage, std::cout, diagnostics)) {
        return *status;
    }
    // Comes after the host options, so "--version /?" prints the version.
    if (program.asks_for_usage && program.asks_for_usage(options.rest)) {
        return print_answer(std::cout, program.usage);
    }
    return program.run(system.host());
}

}  // namespace zenta::host
