// The areakeep program: the host options answered, then the real host handed
// to the run.
#include <iostream>
#include <string>
#include <vector>

#include "areakeep/options.h"
#include "areakeep/run.h"
#include "host/program_start.h"

int main(int argc, char** argv, char** envp) {
    const zenta::HostOptions options = zenta::scan_host_options(
        std::vector<std::string>(argv + 1, argv + argc), areakeep::host_options());
    zenta::host::SystemHost system(
        "areakeep", argc, argv, envp,
        options.quiet ? zenta::host::Transcript::Off : zenta::host::Transcript::On);
    if (const auto status = zenta::host::answer_host_options(
            options, "areakeep", areakeep::usage(), std::cout, system.host().diagnostics)) {
        return *status;
    }
    return areakeep::run(system.host());
}
