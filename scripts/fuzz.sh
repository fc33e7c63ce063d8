#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) on a copy of its seed corpus. Fails on any
# crash, hang, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build="$PWD/build-fuzz"

cmake -S tools/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

for target in vfs xml effect; do
  corpus="$build/corpus-$target"
  rm -rf "$corpus" && mkdir -p "$corpus"
  cp tools/fuzz/corpus/"$target"/* "$corpus"/
  echo "fuzz: $target for ${seconds}s"
  # The readers report bad input on stderr at every run; keep that out of the log.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=2 -artifact_prefix="$build/crash-$target-" "$corpus" \
      >"$build/fuzz-$target.log" 2>&1; then
    tail -n 60 "$build/fuzz-$target.log"
    echo "fuzz: $target FAILED" >&2
    exit 1
  fi
  tail -n 2 "$build/fuzz-$target.log"
done
echo "fuzz: all targets clean"
