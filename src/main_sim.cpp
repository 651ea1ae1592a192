// bugstage-sim: the game headless, deterministic, from an input script.
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "shell/headless_runner.h"

int main(int argc, char** argv) {
    // Blocks of 64 KB and more (rendered texts, SDL's scratch surfaces) are mapped
    // on their own and given back when freed, not kept in the heap for later: the
    // memory a swelling checkpoint text passed through goes back to the system.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    return bs::runHeadless(std::vector<std::string>(argv + 1, argv + argc));
}
