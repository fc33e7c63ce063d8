// The built-in self-tests behind --tests and --tests-only.
#pragma once

class CTests
{
public:
    static void RunAll();
};
