# On a 16-bit display whose only size is 1024 x 768 the fullscreen probe asks
# for a mode the display lists, in its depth, and opens it: no X error, and a
# first start there goes full screen. Options that ask for a full screen the
# display does not list get its own mode, not a window the X server refuses.
source "$(dirname "$0")/harness.sh"

export QM_XVFB_SCREEN=1024x768x16 QM_WINDOW_SIZE=1024x768
log="$QM_USERDIR/stderr.log"
qm_display
(cd "$QM_RUN" && qm_logged "$QM_SCRATCH/fsprobe.out" timeout "$(qm_seconds 60)" ./bin/fsprobe)
status=$?
[ "$status" = 0 ] || fail "fsprobe exited $status: $(tail -5 "$QM_SCRATCH/fsprobe.out")"
expect_no_line "$QM_SCRATCH/fsprobe.out" "X Error"

for home in fresh user; do
  rm -rf "$QM_USERDIR"
  if [ "$home" = user ]; then
    qm_user_config
    sed -i 's/fs="0" bpp="24"/fs="1" bpp="16"/' "$QM_USERDIR/config.xml"
  fi
  QM_BEFORE_CLOSE="qm_until 30 qm_game_window >/dev/null || qm_fail_later 'no full screen 1024x768 ($home)'" \
    qm_run_windowed "$log" "$QM_READY_MARK"
  expect_status 0
  expect_no_line "$log" "X Error"
  expect_no_line "$log" "Failed to check fullscreen"
done
expect_line "$log" \
  "WARNING: CGameOptions::UpdateWindow: the display lists no full-screen mode 800x600x16, using its own, 1024x768x16"
qm_finish
