// The arealist program: the real host handed to the run.
#include "arealist/run.h"
#include "linefile/host/host.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system("arealist", argc, argv, envp);
    return arealist::run(system.host());
}
