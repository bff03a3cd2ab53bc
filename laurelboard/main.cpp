// The laurelboard program: the real host handed to the run.
#include "laurelboard/run.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system(argc, argv, envp);
    return laurelboard::run(system.host());
}
