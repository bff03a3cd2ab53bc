// The laurelboard program: the host options answered, then the real host handed
// to the run.
#include <iostream>
#include <string>
#include <vector>

#include "host/program_start.h"
#include "laurelboard/arguments.h"
#include "laurelboard/run.h"

int main(int argc, char** argv, char** envp) {
    const zenta::HostOptions options = zenta::scan_host_options(
        std::vector<std::string>(argv + 1, argv + argc), laurelboard::host_options());
    zenta::host::SystemHost system(
        "laurelboard", argc, argv, envp,
        options.quiet ? zenta::host::Transcript::Off : zenta::host::Transcript::On);
    if (const auto status = zenta::host::answer_host_options(
            options, "laurelboard", laurelboard::usage(), std::cout, system.host().diagnostics)) {
        return *status;
    }
    if (laurelboard::asks_for_usage(options.rest)) {
        return zenta::host::print_answer(std::cout, laurelboard::usage());
    }
    return laurelboard::run(system.host());
}
