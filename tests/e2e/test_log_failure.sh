# When the user directory cannot be made the reason reaches the terminal, the
# game does not start, and the exit status says it failed.
source "$(dirname "$0")/harness.sh"

echo "not a directory" > "$QM_USERDIR"   # the user directory path is taken by a file
qm_display
qm_run_plain
[ "$QM_STATUS" != 0 ] || fail "exit status 0 after failed log redirection"
expect_line "$QM_ERR" "Quillmoor cannot start: cannot create $QM_USERDIR: File exists"
expect_no_line "$QM_ERR" "CGame::CGame()"
[ "$(cat "$QM_USERDIR")" = "not a directory" ] || fail "the file in the way was changed"
qm_finish
