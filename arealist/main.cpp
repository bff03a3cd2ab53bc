// The arealist program: the host options answered, then the real host handed
// to the run.
#include <iostream>
#include <string>
#include <vector>

#include "arealist/options.h"
#include "arealist/run.h"
#include "host/program_start.h"

int main(int argc, char** argv, char** envp) {
    const zenta::HostOptions options = zenta::scan_host_options(
        std::vector<std::string>(argv + 1, argv + argc), arealist::host_options());
    // No screen to leave out: --quiet is the run's, for its summary.
    zenta::host::SystemHost system("arealist", argc, argv, envp, zenta::host::Transcript::On);
    if (const auto status = zenta::host::answer_host_options(
            options, "arealist", arealist::usage(), std::cout, system.host().diagnostics)) {
        return *status;
    }
    return arealist::run(system.host());
}
