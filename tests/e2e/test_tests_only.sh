#!/usr/bin/env bash
# --tests-only runs the self-tests without a window, prints exactly the
# expected progress on standard error, waits for standard input, ends with
# status 0 and leaves no user directory behind.
set -uo pipefail
: "${QM_ROOT:?QM_ROOT must name the project root}"
: "${QM_BIN:?QM_BIN must name the directory holding quillmoor}"

expected="$(cd "$(dirname "$0")" && pwd)/expected/tests_only.stderr.txt"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/run"
ln -s "$QM_ROOT/data" "$scratch/run/data"
ln -s "$QM_BIN" "$scratch/run/bin"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$scratch/run" && env -u DISPLAY HOME="$scratch/home" timeout 60 "$QM_BIN/quillmoor" --tests-only \
  </dev/null >"$scratch/stdout" 2>"$scratch/stderr")
status=$?

[ "$status" -eq 0 ] || { cat "$scratch/stderr" >&2; fail "exit status $status, expected 0"; }
if ! cmp -s "$expected" "$scratch/stderr"; then
  diff -u "$expected" "$scratch/stderr" >&2
  fail "standard error differs from $expected"
fi
[ -s "$scratch/stdout" ] && fail "standard output is not empty: $(head -c 200 "$scratch/stdout")"
[ -e "$scratch/home/.Quillmoor" ] && fail "the user directory $scratch/home/.Quillmoor was created"
echo "PASS: --tests-only"
