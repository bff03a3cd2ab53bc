// The laurelboard program on the real host.
#include "host/program_start.h"
#include "laurelboard/arguments.h"
#include "laurelboard/run.h"

namespace {

// A page on standard output has it to itself: no screen there.
zenta::host::Transcript transcript_of(const zenta::HostOptions& options) {
    if (options.value("--html") == "-") return zenta::host::Transcript::NoScreen;
    return zenta::host::quiet_leaves_transcript_out(options);
}

}  // namespace

int main(int argc, char** argv, char** envp) {
    return zenta::host::start_program({.name = "laurelboard",
                                       .host_options = laurelboard::host_options(),
                                       .usage = laurelboard::usage(),
                                       .run = laurelboard::run,
                                       .transcript = transcript_of,
                                       .asks_for_usage = laurelboard::asks_for_usage},
                                      argc, argv, envp);
}
