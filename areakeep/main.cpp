// The areakeep program on the real host.
#include "areakeep/options.h"
#include "areakeep/run.h"
#include "host/program_start.h"

// Hands the program's name, host options, usage text and run function to the host's starter, whose
// result becomes the exit status.
int main(int argc, char** argv, char** envp) {
    return zenta::host::start_program(
        {.name = "areakeep",
         .host_options = areakeep::host_options(),
         .usage = areakeep::usage(),
         .run = [](zenta::host::Host& host) { return areakeep::run(host); }},
        argc, argv, envp);
}
