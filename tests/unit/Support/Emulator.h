// The 32-bit variant's tests run natively where the kernel runs 32-bit
// programs, else under a user-mode emulator, which passes
// some kernel features on only in part (seccomp filters see the host's system
// call numbers, a parent-death signal, pipes between a forked child's
// threads); the tests of those features skip there and run natively.
#pragma once

#include <cstring>
#include <sys/utsname.h>

// The 32-bit binary on an x86-64 machine: the emulator names the machine as
// the 32-bit one it emulates, where the kernel itself names its own.
inline bool UnderUserModeEmulator()
{
    struct utsname machine;
    return sizeof(void*) == 4 && uname(&machine) == 0 && std::strcmp(machine.machine, "x86_64") != 0;
}

#define QM_SKIP_UNDER_EMULATOR(why)              \
    do {                                         \
        if (UnderUserModeEmulator())             \
            GTEST_SKIP() << "under the emulator: " << why; \
    } while (false)
