/*
 * Prints the message by its length, since a view needs no terminator, then aborts.
 */
#include "platform/engine/fault.h"

#include <cstdio>
#include <cstdlib>

namespace bs {

void codeFault(std::string_view what) {
    std::fprintf(stderr, "bugstage: fault: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace bs
