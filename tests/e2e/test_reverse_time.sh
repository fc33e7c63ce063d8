# Time run backwards takes no logic steps, yet the window still reads its keys:
# the console opens and types, "time" sets time right again, and the game is
# not deaf afterwards for as long as time ran backwards.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
QM_BEFORE_CLOSE="
  win=\$(xdotool search --onlyvisible '' | head -1)
  xdotool windowfocus --sync \$win
  xdotool key F11
  xdotool type --delay 40 'time reverse'; xdotool key Return
  qm_wait_for '$log' 'Reverse time ON!'
  sleep 5  # how long time runs backwards
  xdotool type --delay 40 'time'; xdotool key Return
  qm_wait_for '$log' 'Time is back to normal' 1
  xdotool type --delay 40 'echo forward again'; xdotool key Return
  qm_wait_for '$log' 'forward again ' 1
  cp '$log' '$QM_SCRATCH/soon.log'" \
  qm_run_windowed "$log" "CDrawableManager::CDrawableManager()"
expect_status 0
# Read within a second, not once the five backwards seconds have been made up.
expect_order "$QM_SCRATCH/soon.log" "Reverse time ON! What have you done, you fool!" "]time" "Time is back to normal" \
  "]echo forward again" "forward again "
qm_finish
