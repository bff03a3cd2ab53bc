// The areakeep program: the real host handed to the run.
#include <iostream>

#include "areakeep/run.h"
#include "linefile/host/program_start.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system("areakeep", argc, argv, envp);
    const linefile::HostOptions options = linefile::scan_host_options(system.host().args);
    if (const auto status = linefile::host::answer_host_options(options, "areakeep", std::cout)) {
        return *status;
    }
    return areakeep::run(system.host());
}
