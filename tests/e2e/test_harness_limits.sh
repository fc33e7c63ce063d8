# The harness's own checks and deadlines. A start slower than QM_QUICK_START
# raises QM_SLOW for the rest of the run, and the whole run's limit with it.
# Here any real start counts as slow (a hundredth of a second is quick), so the
# steps, which take a tenth of the raised factor in seconds, outlast the run's
# limit as it stood before the start and stay well inside the raised one.
source "$(dirname "$0")/harness.sh"

# A text's check finds its early line however much follows it, where a grep -q
# fed by echo under pipefail breaks the echo's pipe and fails.
long="$(echo 'name="MoveUpAbs" key="119"'; seq 1 200000)"
qm_holds "$long" -F 'key="119"' || fail "an early line of a long text was not found"
! qm_holds "$long" -F 'key="120"' || fail "a line that is not in the text was found"
! qm_holds "" -v 'anything' || fail "an empty text held a line"

# A ready line an earlier run left in the watched file is no sign that this
# run is ready: the steps begin once the game has written the file anew.
qm_user_config
log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
echo "exec post-new-game" | tee "$save" >"$QM_SCRATCH/earlier.save"
printf 'start-new-game\nplay-cutscene skip-opening.xml\n' >"$QM_RUN/startup"
QM_BEFORE_CLOSE="cmp -s '$save' '$QM_SCRATCH/earlier.save' && qm_fail_later 'the steps began on an earlier run'\''s save'" \
  qm_run_windowed "$save" "exec post-new-game"
expect_status 0
expect_line "$save" "new-player 0"
rm -f "$QM_RUN/startup"

QM_QUICK_START=0.01
before="$QM_SLOW"
QM_BEFORE_CLOSE="
  echo \"\$QM_SLOW\" >'$QM_SCRATCH/raised'
  sleep \$(qm_gap 0.1)
  echo done >'$QM_SCRATCH/steps'" \
  QM_RUN_SECONDS=1 qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
raised="$(cat "$QM_SCRATCH/raised" 2>/dev/null)"
qm_exceeds "${raised:-0}" "$before" 0 || fail "a slow start left QM_SLOW at ${raised:-?} (from $before)"
[ "$QM_SLOW" = "$raised" ] || fail "the raise did not hold for the rest of the test (QM_SLOW $QM_SLOW, raised $raised)"
[ -s "$QM_SCRATCH/steps" ] || fail "the run was cut short of its raised limit"
qm_finish
