#!/usr/bin/env bash
# Builds the native (64-bit) game and tools into build/ (QUILLMOOR_BUILD_DIR
# names another); programs land in bin/. Arguments are passed to the configure
# step: scripts/play.sh turns the tests off, scripts/test.sh turns them on with
# CI's options. Both use build/, so either may follow the other.
# QUILLMOOR_BUILD_TARGETS names the targets to build (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${QUILLMOOR_BUILD_DIR:-build}"
read -r -a targets <<<"${QUILLMOOR_BUILD_TARGETS:-all}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
