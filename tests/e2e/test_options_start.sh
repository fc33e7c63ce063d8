# Options at start-up: a fresh HOME gets the first-run marker; fullscreen asked
# for while the probe is missing gives the probe's failure line and a window of
# the configured size.
source "$(dirname "$0")/harness.sh"

qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0
[ -f "$QM_USERDIR/first_game" ] || fail "no first_game marker on the first start"
expect_line "$QM_USERDIR/stderr.log" "CGameOptions::CGameOptions(), userDir = $QM_USERDIR"

# Second start: the user's options ask for fullscreen, but there is no probe.
rm -rf "$QM_USERDIR"
qm_user_config
sed -i 's/fs="0"/fs="1"/' "$QM_USERDIR/config.xml"
rm "$QM_RUN/bin/fsprobe"
QM_BEFORE_CLOSE="\"$QM_XCLOSE\" --list > \"$QM_SCRATCH/windows.txt\"" \
  qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0
expect_line "$QM_USERDIR/stderr.log" "Failed to check fullscreen, code=-1, aborting"
[ "$(cat "$QM_SCRATCH/windows.txt")" = "800x600" ] || fail "window $(cat "$QM_SCRATCH/windows.txt"), expected 800x600 windowed"
[ -f "$QM_USERDIR/first_game" ] && fail "first_game made although the user has options"
grep -q 'fs="1"' "$QM_USERDIR/config.xml" || fail "the fullscreen option was changed"
qm_finish
