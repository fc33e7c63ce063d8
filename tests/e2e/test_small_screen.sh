# A display smaller or shallower than the mode asked for. On a 640 x 480
# display the first start asks for a wider full screen and gets 640 x 480: the
# menus are drawn and hit where that window has them, and the options keep the
# mode the window has. On a 16-bit display the window opens at all.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"

# A fresh home: the first start's full screen at the widest mode.
export QM_XVFB_SCREEN=640x480x24 QM_WINDOW_SIZE=640x480
# The pointer on the drawn Exit button lights it; the region is left of the
# pointer, so the cursor is no part of it. Then Options, and Save there.
exit_button=100x30+205+420
lit_above_away() { qm_exceeds "$(qm_mean "$1" $exit_button)" "$(qm_mean "$QM_SCRATCH/away.png" $exit_button)" 4; }
export exit_button
export -f lit_above_away
QM_BEFORE_CLOSE="
  qm_until 30 qm_game_window >/dev/null || qm_fail_later 'no 640x480 window'
  win=\$(qm_focus_game)
  xdotool mousemove --window \$win 600 60
  qm_shot_until \$win '$s/away.png' 30 qm_lit \$exit_button 5
  xdotool mousemove --window \$win 320 434
  qm_shot_until \$win '$s/hover.png' 20 lit_above_away ||
    qm_fail_later 'the pointer on the drawn Exit button does not light it'
  qm_click \$win 320 243
  qm_shot_until \$win '$s/options.png' 30 qm_another '$s/hover.png' || qm_fail_later 'no options screen'
  qm_click \$win 217 398
  qm_until 30 test -s '$QM_USERDIR/config.xml' || qm_fail_later 'the options were not saved'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
grep -qE '<video width="640" height="480" fs="1"' "$QM_USERDIR/config.xml" 2>/dev/null ||
  fail "config.xml does not keep the 640x480 the window has: $(grep '<video' "$QM_USERDIR/config.xml" 2>/dev/null)"

# A 16-bit display, with the options at 24 bits and a fresh home at the
# shipped options: the window opens, and the game ends as asked.
xvfb_stop
export QM_XVFB_SCREEN=800x600x16 QM_WINDOW_SIZE=800x600
for home in user fresh; do
  rm -rf "$QM_USERDIR"
  [ "$home" = user ] && qm_user_config
  QM_BEFORE_CLOSE="qm_until 30 qm_game_window >/dev/null || qm_fail_later 'no window on the 16-bit display ($home)'" \
    qm_run_windowed "$log" "$QM_READY_MARK"
  expect_status 0
done
qm_finish
