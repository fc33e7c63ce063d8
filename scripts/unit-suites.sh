#!/usr/bin/env bash
# Runs every unit test, one process per test suite, a few suites at a time. The
# slow variants (sanitizers, the 32-bit build under an emulator) pay the start
# of a process per suite rather than per test; suites still cannot see each
# other's state. Runs from the project root, where data/ is.
# Usage: scripts/unit-suites.sh <parallel jobs> [emulator...] <unit test binary>
set -uo pipefail
cd "$(dirname "$0")/.."
[ "$#" -ge 2 ] || { echo "usage: $0 <jobs> [emulator...] <unit test binary>" >&2; exit 2; }
jobs="$1"
shift

logs="$(mktemp -d /tmp/quillmoor-suites.XXXXXX)" || exit 1
trap 'rm -rf "$logs"' EXIT

# Suite lines of --gtest_list_tests end in "." and are not indented.
"$@" --gtest_list_tests >"$logs/list" 2>"$logs/list.err" || {
  cat "$logs/list.err" >&2; echo "unit-suites: cannot list the tests" >&2; exit 1; }
grep -E '^[^ #].*\.$' "$logs/list" | sed 's/\.$//' >"$logs/suites"
listed="$(grep -c '^  ' "$logs/list")"
[ -s "$logs/suites" ] || { echo "unit-suites: no test suites found" >&2; exit 1; }

export UNIT_SUITE_LOGS="$logs"
xargs -a "$logs/suites" -P "$jobs" -I{} bash -c '
  suite="$1"; shift
  log="$UNIT_SUITE_LOGS/${suite//\//_}"  # parameterised suites hold a "/"
  if "$@" --gtest_filter="$suite.*" --gtest_brief=1 >"$log.log" 2>&1; then
    echo "passed: $suite"
  else
    echo "FAILED: $suite"; touch "$log.failed"
  fi' _ {} "$@"

ran="$(cat "$logs"/*.log | grep -oE '^\[==========\] [0-9]+ tests? from' | awk '{ n += $2 } END { print n + 0 }')"
failed=0
for mark in "$logs"/*.failed; do
  [ -e "$mark" ] || continue
  failed=$((failed + 1))
  echo "--- $(basename "$mark" .failed)" >&2
  tail -n 80 "${mark%.failed}.log" >&2
done
echo "unit-suites: $(wc -l <"$logs/suites") suites, $ran of $listed tests ran, $failed suites failed"
[ "$failed" = 0 ] && [ "$ran" = "$listed" ]
