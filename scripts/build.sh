#!/usr/bin/env bash
# Builds the native (64-bit) game and tools into build/; programs land in bin/.
# Arguments are passed to the configure step (scripts/test.sh sets CI's options).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
