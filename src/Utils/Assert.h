// Invariant checks that stay on in every build: a broken invariant names the
// expression and the source path, then stops the program.
#pragma once

#include <cstdio>
#include <cstdlib>

#define QM_ASSERT(expr, path)                                                        \
    do {                                                                             \
        if (!(expr)) {                                                               \
            std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", #expr, \
                         path, __LINE__);                                            \
            std::fflush(stderr);                                                     \
            std::abort();                                                            \
        }                                                                            \
    } while (0)
