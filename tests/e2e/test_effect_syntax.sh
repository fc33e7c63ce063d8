# --effect-syntax prints the syntax of every effect type on standard error,
# exactly as the golden file has it, waits for standard input and ends with 0
# before any game service starts.
source "$(dirname "$0")/harness.sh"

golden="$QM_ROOT/tests/e2e/expected/effect_syntax.stderr.txt"
qm_run_plain --effect-syntax
expect_status 0
if ! cmp -s "$golden" "$QM_ERR"; then
  diff -u "$golden" "$QM_ERR" >&2
  fail "standard error differs from $golden"
fi
[ -s "$QM_OUT" ] && fail "standard output is not empty"
[ -e "$QM_USERDIR" ] && fail "user directory created"
qm_finish
