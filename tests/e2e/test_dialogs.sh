# Talking to the elder in the shipped town, as a player does: walk up to him
# and press the talk key (Space, the quick attack), then answer by keys and
# take his quest; later, with the staff found, give it back by mouse. What the
# conversations did is read back from the saves the game writes on leaving a
# map: the quest's flags, its state and its reward.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
quest='"data/plot/achievements/elder.xml"'

# The shipped options with player 0 on the keyboard scheme, no sound, a window.
mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' -e 's/vsync="1"/vsync="0"/' \
  -e 's/<controls controls="[0-9]*" player="0"/<controls controls="0" player="0"/' \
  "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"
printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
# The statement box stands at the top of the 800 x 600 window, the first
# choice at the top of the options window (60 percent down, 20 pixels in).
# A line takes a step to follow a key, so keys come well apart. The fallen
# burrow starts the warden's cutscene at the next event, which Escape skips;
# the hero is kept alive while the dungeon's monsters find him.
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  con() { xdotool key F11; sleep 0.5; xdotool type --delay 30 \"\$1\"; xdotool key Return;
          qm_wait_for '$log' \"]\$1\"; xdotool key F11; sleep 1; }
  press() { xdotool keydown \$1; sleep 0.1; xdotool keyup \$1; sleep 1.5; }
  sleep 1
  con 'god-mode on'
  con 'set-physical-position player0 7.5 5.5'
  press space
  qm_wait_for '$log' 'I want to talk to you!'; sleep 0.5
  press space; press Down; press Down; press Return
  press space; press space; press Return
  press space; press space
  con 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-started\"'; cp '$save' '$s/keys.save'
  con 'destroy-physical dungeon-burrow'
  con 'destroy-physical elder-staff'
  qm_wait_for '$log' 'data/cutscene/warden.xml'; sleep 1; press Escape
  con 'load-map data/maps/town.xml from-dungeon'
  con 'start-dialog elder'
  qm_click \$win 400 50
  qm_click \$win 400 386
  qm_click \$win 400 50
  qm_click \$win 400 50
  con 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-done\"'; cp '$save' '$s/mouse.save'" \
  qm_run_windowed "$save" "set-physical-position player0"
expect_status 0

# By keys: the offer taken, so the quest stands at its first node.
expect_line "$s/keys.save" 'define-quest-flag "elder-quest-started"'
expect_no_line "$s/keys.save" 'dungeon-burrow-destroyed'
grep -qE "^set-quest-state $quest 1 1 " "$s/keys.save" || fail "the elder's quest is not at its first node after the talk"
# By mouse: the staff given back ends the quest with its reward.
expect_line "$s/mouse.save" 'define-quest-flag "elder-staff-found"'
expect_line "$s/mouse.save" 'define-quest-flag "elder-quest-done"'
grep -qE "^set-quest-state $quest 4 1,2,3,4 " "$s/mouse.save" || fail "the elder's quest did not end"
expect_line "$s/mouse.save" 'add-player-xp player0 300'
expect_no_line "$log" 'set-quest-state:'
qm_finish
