// Self-tests of the pools, counting pointers and safe pointers, run by
// --tests and --tests-only. A failed check stops the program.
#pragma once

namespace Memory {
namespace Tests {

void RunAll();

}  // namespace Tests
}  // namespace Memory
