# Options at start-up: a fresh HOME gets the first-run marker; fullscreen asked
# for while the probe is missing gives the probe's failure line and a window of
# the configured size; a window larger than the desktop falls back.
source "$(dirname "$0")/harness.sh"

qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0
[ -f "$QM_USERDIR/first_game" ] || fail "no first_game marker on the first start"
expect_line "$QM_USERDIR/stderr.log" "CGameOptions::CGameOptions(), userDir = $QM_USERDIR"

# The window lies whole on the 1024x768 desktop, centred: nothing of its bottom
# (the ability bars) is off the screen.
rm -rf "$QM_USERDIR"
qm_user_config
QM_BEFORE_CLOSE="xdotool getwindowgeometry \$(qm_game_window) > \"$QM_SCRATCH/geometry.txt\"" \
  qm_run_windowed "$QM_USERDIR/stderr.log" "$QM_READY_MARK"
expect_status 0
grep -q 'Position: 112,84 ' "$QM_SCRATCH/geometry.txt" || fail "window placed at $(cat "$QM_SCRATCH/geometry.txt")"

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

# A windowed size beyond the desktop (1024x768 here) falls back to 800x600.
for size in 100000x100000 2147483647x2147483647 65536x600 1025x700; do
  rm -rf "$QM_USERDIR"
  qm_user_config
  sed -i "s/width=\"800\" height=\"600\"/width=\"${size%x*}\" height=\"${size#*x}\"/" "$QM_USERDIR/config.xml"
  QM_BEFORE_CLOSE="\"$QM_XCLOSE\" --list > \"$QM_SCRATCH/windows.txt\"" \
    qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
  expect_status 0
  expect_line "$QM_USERDIR/stderr.log" \
    "WARNING: CGameOptions::UpdateWindow: window ${size} is larger than the desktop, using 800x600x32"
  [ "$(cat "$QM_SCRATCH/windows.txt")" = "800x600" ] || fail "$size: window $(cat "$QM_SCRATCH/windows.txt"), expected 800x600"
done
qm_finish
