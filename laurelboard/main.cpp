// The laurelboard program: the real host handed to the run.
#include <iostream>

#include "laurelboard/run.h"
#include "linefile/host/version.h"

int main(int argc, char** argv, char** envp) {
    // Only the exact command line "--version" is taken here; every other one
    // belongs to the run as it stands.
    if (linefile::host::asks_for_version(argc, argv)) {
        std::cout << linefile::host::version_line("laurelboard") << '\n' << std::flush;
        return std::cout ? 0 : 1;
    }
    linefile::host::SystemHost system("laurelboard", argc, argv, envp);
    return laurelboard::run(system.host());
}
