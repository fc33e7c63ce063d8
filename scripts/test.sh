#!/usr/bin/env bash
# Sets everything up, builds the 64-bit and the 32-bit variants, and runs every
# test: unit and end-to-end tests on 64-bit, unit tests on 32-bit under qemu,
# the unit tests once more under AddressSanitizer and UBSan, and the fuzz
# targets of the data readers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs="$(nproc)"
# Unit tests that touch the display (video modes, rendering) get a virtual one;
# the end-to-end tests start their own.
xvfb() { xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"; }
export ALSOFT_DRIVERS=null

scripts/build.sh
(cd build && xvfb ctest --output-on-failure -j"$jobs")
xvfb build/tests/unit_tests --gtest_shuffle --gtest_brief=1 2>build/unit-shuffled.stderr  # one process: shared state shows

cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-toolchain.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_E2E=OFF >/dev/null
cmake --build build-i386 -j"$jobs"
(cd build-i386 && xvfb ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_ASAN=ON -DQUILLMOOR_E2E=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 xvfb ctest --output-on-failure -j"$jobs")
# The archive and XML readers take outside input: fuzz them for a bounded time.
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz.sh
echo "all tests passed"
