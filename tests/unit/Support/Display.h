// Tests that open a window or make a texture need an X display (SFML ends the
// process without one). Without a display they skip and say so; CI runs them
// under a virtual display and sets QUILLMOOR_TESTS_NEED_DISPLAY, so there a
// missing display fails them instead of hiding them.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>

inline bool DisplayAvailable()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// In a test body or SetUp, before anything draws.
#define QM_NEEDS_DISPLAY()                                                                                        \
    do {                                                                                                          \
        if (!DisplayAvailable()) {                                                                                \
            if (std::getenv("QUILLMOOR_TESTS_NEED_DISPLAY"))                                                      \
                FAIL() << "no display, though QUILLMOOR_TESTS_NEED_DISPLAY asks for one";                         \
            GTEST_SKIP() << "no display for a window or an OpenGL context (run the tests under scripts/xvfb.sh)"; \
        }                                                                                                         \
    } while (0)
