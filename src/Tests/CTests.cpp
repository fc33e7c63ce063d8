#include "Tests/CTests.h"

void CTests::RunAll() {}
