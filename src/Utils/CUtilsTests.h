// Self-test of the angle arithmetic, run by --tests and --tests-only after the
// memory tests. A failed check stops the program.
#pragma once

class CUtilsTests
{
public:
    static void RunAll();

private:
    static void AngleBetweenTests();
};
