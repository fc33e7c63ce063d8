# The post effects in the real game, with shaders and with the software
# fallback: in the town, "toggle-fx" switches "light" and "colorize" on and off
# in each mode and the experiment with shaders, and a fade out and back in runs
# in each mode. Each effect's screenshot differs from the one taken with it
# off, over most of the window. Some thirty console lines and fourteen
# screenshots in the software renderer take more than two minutes on two cores.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
# Pixels that differ by more than a little between the two screenshots; a
# check for qm_shot_until: over most of the 480000 of the window.
changed() { qm_pixels_changed "$1" "$2"; }
apart() { [ "$(changed "$1" "$2")" -gt 150000 ] 2>/dev/null; }
export -f changed apart
# fx <console line>: run by F8, so no console panel hides the effects. Each
# shot waits until the window shows the effect switched: over most of the
# window, against the mode's plain town or the shot with the effect on.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  fx() { qm_command '$log' \"\$1\"; }
  shot() { qm_shot_until \$win '$s/'\$1.png 30 \"\${@:2}\"; }
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  qm_click \$win 400 180; qm_shot_until \$win '$s/newgame.png' 30 qm_another '$s/main.png'
  qm_click \$win 400 288; qm_skip_opening '$log'
  xdotool mousemove --window \$win 790 590
  for mode in shd rtt; do
    fx \"toggle-fx mode \$mode\"
    shot \$mode-plain qm_in_town
    effects='light colorize'; [ \$mode = shd ] && effects='light colorize experiment'
    for effect in \$effects; do
      fx \"toggle-fx \$effect on\"; shot \$mode-\$effect-on apart '$s/'\$mode-plain.png
      fx \"toggle-fx \$effect off\"; shot \$mode-\$effect-off apart '$s/'\$mode-\$effect-on.png
    done
    fx 'toggle-fx fade out'; shot \$mode-fade-on apart '$s/'\$mode-plain.png
    fx 'toggle-fx fade in'; shot \$mode-fade-off apart '$s/'\$mode-fade-on.png
  done
  fx 'toggle-fx mode non'" \
  QM_RUN_SECONDS=170 qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
expect_line "$log" "Shaders available, initializing!"
expect_line "$log" "Uruchamiam Software Effects!"
expect_line "$log" "Wylaczone wszystkie efekty."
expect_no_line "$log" "unable to load the shader"

for shot in shd-light shd-colorize shd-experiment shd-fade rtt-light rtt-colorize rtt-fade; do
  on="$s/$shot-on.png"; off="$s/$shot-off.png"
  if [ ! -s "$on" ] || [ ! -s "$off" ]; then fail "no screenshots of $shot"; continue; fi
  n="$(changed "$on" "$off")"
  # The window has 480000 pixels: an effect over the view changes most of them.
  awk -v n="${n:-0}" 'BEGIN { exit !(n > 150000) }' || fail "$shot: only ${n:-0} pixels differ with it on and off"
done
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
