# A second game started on the user directory that a running game holds says
# so on the terminal and ends with status 1, leaving the first game's files
# alone: its stderr.log stays the file it writes into. Once the first game
# ends, however it ends (here killed), a game starts there again.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
echo "echo $QM_READY_MARK" >"$QM_RUN/startup"
qm_start_game
qm_wait_for "$log" "$QM_READY_MARK" 60 || fail "the first game did not start"
first_log="$(readlink "/proc/$QM_PID/fd/2")"

(cd "$QM_RUN" && timeout "$(qm_seconds 60)" ./bin/quillmoor </dev/null >"$QM_SCRATCH/second.out" 2>"$QM_SCRATCH/second.err")
status=$?
[ "$status" = 1 ] || fail "the second game ended with status $status, expected 1"
reason="Quillmoor cannot start: another game of Quillmoor is running on $QM_USERDIR."
[ "$(cat "$QM_SCRATCH/second.err")" = "$reason" ] ||
  fail "the second game's terminal: $(head -c 2000 "$QM_SCRATCH/second.err")"
[ ! -s "$QM_SCRATCH/second.out" ] || fail "the second game wrote on standard output"
[ "$(readlink "/proc/$QM_PID/fd/2")" = "$first_log" ] && [ "$first_log" = "$log" ] ||
  fail "the first game writes into $(readlink "/proc/$QM_PID/fd/2"), not $log"
grep -qF "$QM_READY_MARK" "$log" || fail "the first game's log lost its lines"
expect_no_line "$log" "$reason"
win=$(qm_focus_game) && qm_command "$log" "echo still-logged" || fail "the first game's log took no more lines"

qm_kill_game
rm -f "$QM_RUN/startup"
qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
qm_finish
