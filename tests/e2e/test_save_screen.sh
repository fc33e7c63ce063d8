# The save and load screens by clicks: the first run saves a game into slot 0
# from the pause menu and finds its thumbnail and date on the save screen; the
# second run loads it from the main menu's load screen by a double click and
# saves it again into slot 1, which carries the first run's score.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
play-cutscene skip-opening.xml
[
delay 1
set-score 4242
echo e2e: ready
]
SCRIPT
# Pause menu: save at y 370; save screen: slot k's button at y 87 + 72 k.
# A check for qm_shot_until: slot 0's picture differs from slot 1's empty one.
differ() { awk -v a="${1:-0}" -v b="${2:-0}" -v m="$3" 'BEGIN { d = a - b; exit !(d > m || d < -m) }'; }
thumb0=112x54+112+60 thumb1=112x54+112+132 label0=500x30+250+72
thumbed() { differ "$(qm_mean "$1" $thumb0)" "$(qm_mean "$1" $thumb1)" 2; }
export -f differ thumbed
export thumb0 thumb1
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  c() { qm_click \$win \$1 \$2; }
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  c 400 370; qm_shot_until \$win '$s/empty.png' 30 qm_another '$s/pause.png'
  qm_click_until \$win 450 87 20 grep -qsF 'exec post-new-game' '$QM_USERDIR/game0.save'
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  c 400 370; qm_shot_until \$win '$s/saved.png' 30 thumbed" \
  qm_run_windowed "$log" "e2e: ready"
expect_status 0
expect_line "$QM_USERDIR/game0.save" "set-score 4242"
[ -s "$QM_USERDIR/game0.jpg" ] || fail "no thumbnail beside the save"
[ -e "$QM_USERDIR/game1.save" ] && fail "slot 1 was written"

# Slot 0 shows the saved picture instead of the empty-slot one that slot 1 still shows.
differ "$(qm_mean "$s/saved.png" $thumb0)" "$(qm_mean "$s/saved.png" $thumb1)" 2 || fail "slot 0 shows no thumbnail"
differ "$(qm_mean "$s/saved.png" $thumb0)" "$(qm_mean "$s/empty.png" $thumb0)" 2 || fail "the thumbnail did not change"
cmp -s <(convert "$s/saved.png" -crop $label0 +repage gray:-) <(convert "$s/empty.png" -crop $label0 +repage gray:-) &&
  fail "slot 0's caption still says it is empty"

# Second run: the load screen lists the autosave first, then slot 0.
rm -f "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  c() { qm_click \$win \$1 \$2; }
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  c 400 240; qm_shot_until \$win '$s/load.png' 30 qm_another '$s/main.png'
  qm_double_until \$win 450 159 30 qm_shot_check \$win '$s/loaded.png' qm_in_town
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  c 400 370; qm_shot_until \$win '$s/save.png' 30 qm_another '$s/pause.png'
  qm_click_until \$win 450 159 20 grep -qsF 'exec post-new-game' '$QM_USERDIR/game1.save'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
[ -s "$QM_USERDIR/game1.save" ] || fail "the loaded game was not saved into slot 1"
expect_line "$QM_USERDIR/game1.save" "set-score 4242"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
