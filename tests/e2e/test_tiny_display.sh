# A display smaller than the smallest window the screens are laid out for
# (640 x 480) keeps its own size: the options read it without a word,
# set-video-mode takes it and the options keep it for the next start.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
for screen in 600x400 512x384; do
  w=${screen%x*} h=${screen#*x}
  xvfb_stop
  export QM_XVFB_SCREEN=${screen}x24 QM_WINDOW_SIZE=$screen
  rm -rf "$QM_USERDIR"
  qm_user_config
  sed -i "s/width=\"800\" height=\"600\"/width=\"$w\" height=\"$h\"/" "$QM_USERDIR/config.xml"
  QM_BEFORE_CLOSE="
    qm_until 30 qm_game_window >/dev/null || qm_fail_later 'no $screen window'
    win=\$(qm_focus_game)
    qm_command '$log' 'set-video-mode $w $h 0 32' || qm_fail_later '$screen: set-video-mode did not run'
    qm_until 30 qm_game_window >/dev/null || qm_fail_later 'no $screen window after set-video-mode'" \
    qm_run_windowed "$log" "$QM_READY_MARK"
  expect_status 0
  expect_no_line "$log" "below the smallest"
  expect_no_line "$log" "larger than the desktop"
  grep -q "<video width=\"$w\" height=\"$h\" fs=\"0\" bpp=\"32\"" "$QM_USERDIR/config.xml" ||
    fail "$screen: config.xml keeps $(grep '<video' "$QM_USERDIR/config.xml")"
done
qm_finish
