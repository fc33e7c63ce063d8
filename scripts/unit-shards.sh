#!/usr/bin/env bash
# Runs every unit test in a few processes side by side, each a shard of the
# whole list, for the slow variants (sanitizers, the 32-bit build under an
# emulator). A process there pays seconds to start its window and GL stack, so
# one per shard rather than one per suite; the 64-bit run already shows every
# test alone and all of them shuffled in one process, twice. The options
# file's cases fork children that would share the parent's X connection once a
# window test opened it, so they get a process of their own. Runs from the
# project root, where data/ is.
# Usage: scripts/unit-shards.sh <shards> [emulator...] <unit test binary>
set -uo pipefail
cd "$(dirname "$0")/.."
[ "$#" -ge 2 ] && [ "$1" -ge 1 ] 2>/dev/null || { echo "usage: $0 <shards> [emulator...] <unit test binary>" >&2; exit 2; }
shards="$1"
shift
forking='CGameOptionsTest.*'

logs="$(mktemp -d /tmp/quillmoor-shards.XXXXXX)" || exit 1
trap 'rm -rf "$logs"' EXIT

"$@" --gtest_list_tests >"$logs/list" 2>"$logs/list.err" || {
  cat "$logs/list.err" >&2; echo "unit-shards: cannot list the tests" >&2; exit 1; }
listed="$(grep -c '^  ' "$logs/list")"
[ "$listed" -gt 0 ] || { echo "unit-shards: no tests found" >&2; exit 1; }

run() {  # <log name> <gtest arguments...> -- <program...>
  local name="$1"; shift
  local args=()
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  shift
  if "$@" "${args[@]}" --gtest_brief=1 >"$logs/$name.log" 2>&1; then
    echo "passed: $name"
  else
    echo "FAILED: $name"; touch "$logs/$name.failed"
  fi
}

for ((index = 0; index < shards; index++)); do
  GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$index" \
    run "shard-$index" --gtest_filter=-"$forking" -- "$@" &
done
wait
run options --gtest_filter="$forking" -- "$@"

ran="$(cat "$logs"/*.log | grep -oE '^\[==========\] [0-9]+ tests? from' | awk '{ n += $2 } END { print n + 0 }')"
failed=0
for mark in "$logs"/*.failed; do
  [ -e "$mark" ] || continue
  failed=$((failed + 1))
  echo "--- $(basename "$mark" .failed)" >&2
  grep -E '^\[  FAILED  \]|Failure|ERROR|Sanitizer|runtime error' "${mark%.failed}.log" | head -n 60 >&2
  tail -n 40 "${mark%.failed}.log" >&2
done
echo "unit-shards: $shards shards and the options' process, $ran of $listed tests ran, $failed processes failed"
[ "$failed" = 0 ] && [ "$ran" = "$listed" ]
