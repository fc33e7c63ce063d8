#!/usr/bin/env bash
# Builds the whole tree once more with clang, into build-clang/, with warnings
# as errors: GCC accepts some code that standard C++17 does not (a lambda that
# captures a structured binding), and clang refuses it. Unoptimised and without
# debug information, as only the compile matters; the programs stay in
# build-clang/bin and none of them runs: the assets target (the generator
# writing data/) is left out, and so are the fuzz targets, which scripts/fuzz.sh
# builds with clang already. Each unit test file is compiled on its own (no
# batches), so the alone-compiled copy of the test files is left out too.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$PWD/build-clang"
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DQUILLMOOR_UNITY_TESTS=OFF -DQUILLMOOR_SANITIZED_TESTS=OFF -DQUILLMOOR_BIN_DIR="$dir/bin" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g0" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
# Every target the build defines, by name, but those above and CMake's own.
mapfile -t targets < <(cmake --build "$dir" --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_-]*\)$/\1/p' |
  grep -vxE 'all|clean|depend|edit_cache|rebuild_cache|test|install.*|assets|fuzz_.*|unit_test_syntax')
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
