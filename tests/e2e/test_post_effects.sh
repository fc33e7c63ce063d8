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
# fx <console line>: typed on the console, which is closed again; the effects
# are not drawn while it is open.
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  fx() { xdotool key F11; sleep 0.4; xdotool type --delay 15 \"\$1\"; xdotool key Return; sleep 0.3; xdotool key F11; sleep 0.8; }
  shot() { xdotool mousemove --window \$win 790 590; sleep 0.3; import -window \$win '$s/'\$1.png; }
  sleep 2; qm_click \$win 400 180; qm_click \$win 400 288; qm_skip_opening '$log'; sleep 2
  for mode in shd rtt; do
    fx \"toggle-fx mode \$mode\"
    effects='light colorize'; [ \$mode = shd ] && effects='light colorize experiment'
    for effect in \$effects; do
      fx \"toggle-fx \$effect on\"; shot \$mode-\$effect-on
      fx \"toggle-fx \$effect off\"; shot \$mode-\$effect-off
    done
    fx 'toggle-fx fade out'; sleep 2.5; shot \$mode-fade-on
    fx 'toggle-fx fade in'; sleep 2.5; shot \$mode-fade-off
  done
  fx 'toggle-fx mode non'" \
  QM_RUN_SECONDS=170 qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
expect_line "$log" "Shaders available, initializing!"
expect_line "$log" "Uruchamiam Software Effects!"
expect_line "$log" "Wylaczone wszystkie efekty."
expect_no_line "$log" "unable to load the shader"

# Pixels that differ by more than a little between the two screenshots.
changed() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
for shot in shd-light shd-colorize shd-experiment shd-fade rtt-light rtt-colorize rtt-fade; do
  on="$s/$shot-on.png"; off="$s/$shot-off.png"
  if [ ! -s "$on" ] || [ ! -s "$off" ]; then fail "no screenshots of $shot"; continue; fi
  n="$(changed "$on" "$off")"
  # The window has 480000 pixels: an effect over the view changes most of them.
  awk -v n="${n:-0}" 'BEGIN { exit !(n > 150000) }' || fail "$shot: only ${n:-0} pixels differ with it on and off"
done
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
