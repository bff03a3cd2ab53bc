// The laurelboard program: the real host handed to the run.
#include <iostream>

#include "laurelboard/run.h"
#include "linefile/host/program_start.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system("laurelboard", argc, argv, envp);
    const linefile::HostOptions options = linefile::scan_host_options(system.host().args);
    if (const auto status =
            linefile::host::answer_host_options(options, "laurelboard", std::cout)) {
        return *status;
    }
    return laurelboard::run(system.host());
}
