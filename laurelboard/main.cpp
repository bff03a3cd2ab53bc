// The laurelboard program: the host options answered, then the real host handed
// to the run.
#include <iostream>
#include <string>
#include <vector>

#include "laurelboard/run.h"
#include "linefile/host/program_start.h"

int main(int argc, char** argv, char** envp) {
    const linefile::HostOptions options = linefile::scan_host_options(
        std::vector<std::string>(argv + 1, argv + argc), laurelboard::kValueOptions);
    linefile::host::SystemHost system(
        "laurelboard", argc, argv, envp,
        options.quiet ? linefile::host::Transcript::Off : linefile::host::Transcript::On);
    if (const auto status = linefile::host::answer_host_options(
            options, "laurelboard", laurelboard::usage(), std::cout, system.host().diagnostics)) {
        return *status;
    }
    return laurelboard::run(system.host());
}
