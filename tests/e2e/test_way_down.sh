# The dungeon's way down, taken as a player takes it: a hero in the exit hall,
# west of the rune by the hall's south wall, walks east by the keyboard
# scheme's key onto it and lands on the first random level. The start-up
# script only sets the scene (the dungeon, its monsters gone, the hero in the
# hall: moved in straight hops through open floor, since a move is stopped by
# the walls on its way); the walk is the key's.
# That the walk took him down is read from the save the arrival writes.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"

qm_shipped_config 0
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game new-game
play-cutscene skip-opening.xml
[
delay 1
god-mode on
load-map data/maps/dungeon.xml entry
delay 1
kill-all monster,lair
set-physical-position player0 5.75 6.5
delay 0.2
set-physical-position player0 5.75 11
delay 0.2
set-physical-position player0 5.5 14.25
delay 0.5
echo e2e: in the exit hall
]
SCRIPT
# "h" walks to the right of the screen, held until the arrival has saved (a
# slow machine's frames take less game time). The save of the dungeon is
# dropped, so the next one is the arrival's; a hero who walked past the rune
# stops at the hall's east wall.
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  qm_wait_for '$log' 'e2e: in the exit hall' 20
  rm -f '$save'
  xdotool keydown h
  qm_wait_for '$save' 'set-map-level 1' 60 && cp '$save' '$s/arrival.save'
  xdotool keyup h" \
  qm_run_windowed "$log" "e2e: in the exit hall"
expect_status 0

[ -e "$s/arrival.save" ] || fail "walking onto the rune took the hero nowhere"
expect_line "$s/arrival.save" 'set-map-level 1'
grep -q "^Generating map .*/generated_maps/rnd0\.xml: OK" "$log" || fail "no random level was generated"
expect_no_line "$log" "player player0 not found"
qm_finish
