// The laurelboard program on the real host.
#include "host/program_start.h"
#include "laurelboard/arguments.h"
#include "laurelboard/run.h"

int main(int argc, char** argv, char** envp) {
    return zenta::host::start_program({.name = "laurelboard",
                                       .host_options = laurelboard::host_options(),
                                       .usage = laurelboard::usage(),
                                       .run = laurelboard::run,
                                       .asks_for_usage = laurelboard::asks_for_usage},
                                      argc, argv, envp);
}
