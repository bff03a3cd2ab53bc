// The arealist program on the real host.
#include "arealist/options.h"
#include "arealist/run.h"
#include "host/program_start.h"

int main(int argc, char** argv, char** envp) {
    return zenta::host::start_program(
        {.name = "arealist",
         .host_options = arealist::host_options(),
         .usage = arealist::usage(),
         .run = arealist::run,
         // No screen to leave out: --quiet changes nothing here, as it
         // leaves every program's change summary.
         .transcript = [](const zenta::HostOptions&) { return zenta::host::Transcript::On; }},
        argc, argv, envp);
}
