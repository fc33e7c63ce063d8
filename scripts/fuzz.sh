#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default, for the archive, XML and effect readers; the
# world's readers, which share one build of the whole library, get
# WORLD_FUZZ_SECONDS, a third of that by default) on a copy of its seed corpus.
# Fails on any crash, hang, leak or sanitizer report. The targets run side by
# side, as many at a time as there are cores. "scripts/fuzz.sh build" only
# builds them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
world_seconds="${WORLD_FUZZ_SECONDS:-$((seconds / 3 > 0 ? seconds / 3 : 1))}"
build="$PWD/build-fuzz"
targets=(vfs xml effect map templates console anims atlas particles story)

seconds_of() {  # target
  case "$1" in
    vfs | xml | effect) echo "$seconds" ;;
    *) echo "$world_seconds" ;;
  esac
}

cmake -S tools/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
[ "${1:-}" != build ] || exit 0

fuzz_one() {  # target
  local target="$1" corpus="$build/corpus-$1"
  rm -rf "$corpus" && mkdir -p "$corpus"
  cp tools/fuzz/corpus/"$target"/* "$corpus"/
  # The readers report bad input on stderr at every run; keep that out of the log.
  # The world's readers load sounds: no audio device for them.
  ALSOFT_DRIVERS=null "$build/fuzz_$target" -max_total_time="$(seconds_of "$target")" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -artifact_prefix="$build/crash-$target-" "$corpus" \
    >"$build/fuzz-$target.log" 2>&1
}

report() {  # target status
  if [ "$2" != 0 ]; then
    tail -n 60 "$build/fuzz-$1.log"
    echo "fuzz: $1 FAILED" >&2
    return 1
  fi
  tail -n 2 "$build/fuzz-$1.log"
}

# As many targets at a time as there are cores, each on one core for its whole time.
parallel="$(nproc)"
[ "$parallel" -le "${#targets[@]}" ] || parallel="${#targets[@]}"
echo "fuzz: ${targets[*]}, $parallel at a time, ${seconds}s (world readers ${world_seconds}s) each"
run_one() {  # target
  local status=0
  fuzz_one "$1" || status=$?
  echo "$status" >"$build/status-$1"
}
rm -f "$build"/status-*
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
wait
failed=0
for target in "${targets[@]}"; do
  report "$target" "$(cat "$build/status-$target" 2>/dev/null || echo 1)" || failed=1
done
[ "$failed" = 0 ] || exit 1
echo "fuzz: all targets clean"
