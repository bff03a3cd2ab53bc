// The areakeep program: the real host handed to the run.
#include "areakeep/run.h"

int main(int argc, char** argv, char** envp) {
    linefile::host::SystemHost system(argc, argv, envp);
    return areakeep::run(system.host());
}
