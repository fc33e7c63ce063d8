# --tests-only runs the self-tests without a window, prints exactly the
# expected progress on standard error, waits for standard input, ends with
# status 0 and leaves no user directory behind.
source "$(dirname "$0")/harness.sh"

expected="$(cd "$(dirname "$0")" && pwd)/expected/tests_only.stderr.txt"
unset DISPLAY
qm_run_plain --tests-only
expect_status 0
cmp -s "$expected" "$QM_ERR" || { diff -u "$expected" "$QM_ERR" >&2; fail "standard error differs from $(basename "$expected")"; }
[ -s "$QM_OUT" ] && fail "standard output is not empty: $(head -c 200 "$QM_OUT")"
[ -e "$QM_USERDIR" ] && fail "the user directory $QM_USERDIR was created"
qm_finish
