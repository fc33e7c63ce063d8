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
# The statement box stands at the top of the 800 x 600 window, the choices
# at the bottom (the first one at y 386). A step of the conversation follows
# a key or a click at the next frame, so each one waits until the box or the
# choices show it. The fallen burrow starts the warden's cutscene at the next
# event, which Escape skips; the hero cannot die while the dungeon's monsters
# find him.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  cmd() { qm_command '$log' \"\$@\"; }
  box=610x60+190+10 choices=700x60+50+375
  shown() { qm_grab_changed \$win \$box '$s/box' '$s/box.now' || qm_grab_changed \$win \$choices '$s/choices' '$s/choices.now'; }
  answer() { qm_grab \$win \$box '$s/box'; qm_grab \$win \$choices '$s/choices'; \"\$@\"; qm_until 20 shown; }
  press() { for key in \"\$@\"; do answer xdotool key \$key; done; }
  click() { answer qm_tap \$win \$1 \$2; }
  cmd 'god-mode on' 'set-physical-position player0 7.5 5.5'
  # The hero talks once the world has seen him next to the elder.
  talk() { answer xdotool key space; }
  qm_until 30 talk
  press space Down Down Return
  press space space Return
  press space space
  cmd 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-started\"' && cp '$save' '$s/keys.save'
  cmd 'destroy-physical dungeon-burrow' 'destroy-physical elder-staff'
  qm_wait_for '$log' 'data/cutscene/warden.xml' && xdotool key Escape
  rm -f '$save'
  cmd 'load-map data/maps/town.xml from-dungeon'
  qm_wait_for '$save' 'define-quest-flag \"elder-staff-found\"'
  answer cmd 'start-dialog elder'
  click 400 50
  click 400 386
  click 400 50
  click 400 50
  cmd 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'define-quest-flag \"elder-quest-done\"' && cp '$save' '$s/mouse.save'" \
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
