// The arealist program: the real host handed to the run.
#include <iostream>

#include "arealist/options.h"
#include "arealist/run.h"
#include "linefile/host/program_start.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system("arealist", argc, argv, envp);
    const linefile::HostOptions options =
        linefile::scan_host_options(system.host().args, arealist::kValueOptions);
    if (const auto status = linefile::host::answer_host_options(options, "arealist", std::cout)) {
        return *status;
    }
    return arealist::run(system.host());
}
