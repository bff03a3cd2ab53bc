// The areakeep program: the real host handed to the run.
#include <iostream>

#include "areakeep/run.h"
#include "linefile/host/version.h"

int main(int argc, char** argv, char** envp) {
    // Only the exact command line "--version" is taken here; every other one,
    // DOS-style options included, belongs to the run as it stands.
    if (linefile::host::asks_for_version(argc, argv)) {
        std::cout << linefile::host::version_line("areakeep") << '\n' << std::flush;
        return std::cout ? 0 : 1;
    }
    linefile::host::SystemHost system("areakeep", argc, argv, envp);
    return areakeep::run(system.host());
}
