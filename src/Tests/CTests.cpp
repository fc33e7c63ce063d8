/*
 * Runs the memory self-tests, then the utility ones, after a line on standard error.
 */
#include "Tests/CTests.h"

#include "Utils/CUtilsTests.h"
#include "Utils/Memory/MemoryTests.h"

#include <cstdio>

void CTests::RunAll()
{
    fprintf(stderr, "Running all tests\n");
    Memory::Tests::RunAll();
    CUtilsTests::RunAll();
}
