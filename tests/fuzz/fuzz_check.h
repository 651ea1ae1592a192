#pragma once
// What a fuzz target holds the reader to: a broken promise prints what broke and
// aborts, which the fuzzer and the corpus replay both report as a failure.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                            \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                           \
        }                                                                           \
    } while (0)
