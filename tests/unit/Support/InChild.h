// Runs a test's body in a child process of its own, for state that must not
// reach the rest of the run (singletons deleted, statics changed). The child's
// failures show with its log; its standard error must match the pattern.
#pragma once

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

inline void InChild(const std::function<void()>& body, const char* stderrPattern = "")
{
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            body();
            fflush(stderr);
            fflush(stdout);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), stderrPattern);
}
