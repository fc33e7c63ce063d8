# A new player's first session with the keyboard scheme, from the main menu
# of a first start: New game, One player, the keyboard scheme; reach level 2 in
# the safe town, buy a level of the fire bolt in the character window, drag it
# into the free third slot and cast it with that slot's key; kill a slime on
# the road with the bolt on its starting key; walk east into the dungeon; let
# its monsters kill the hero; load the death's autosave from the game-over
# window.
# Function keys run the test's own scripts where a step needs a fixture (the
# experience, the slime, mana readings, and the death should the monsters be
# slow). Counts and places are read from the game's own saves and bestiary.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/play_session.sh"

# F6: a slime on the town's road, east of the hero.
echo 'spawn-physical data/physicals/monsters/slime.xml target 12.5 6.5' > "$QM_RUN/F6"
echo 'add-xp 300' > "$QM_RUN/F5"
printf 'set-aspect player0 manaregen 0\ndisplay-abilities player0\n' > "$QM_RUN/F7"
echo 'display-abilities player0' > "$QM_RUN/F8"

# readings <n>: waits until the log holds n mana readings.
readings='readings() { for _ in $(seq 1 100); do
    [ "$(grep -c "^mana: " "'"$log"'")" -ge "$1" ] && return 0; sleep 0.1; done; return 1; }'

first_start
QM_BEFORE_CLOSE="
  SCHEME=240
  $session_helpers
  $readings
  qm_wait_for '$save' 'set-physical-position player0' 20 && cp '$save' '$s/town.save'
  # Level 2 in the safe town; the tree's node, dragged into the third slot.
  xdotool key F5
  sleep 0.5
  xdotool key b; sleep 1.5
  qm_click \$win 600 258
  qm_drag \$win 600 258 450 420 324 570
  xdotool key Escape; sleep 1
  xdotool key F7
  readings 1
  press c 1.5
  xdotool key F8
  readings 2
  # A slime on the road east; the hero turns to it and casts his bolt.
  press h 0.2
  xdotool key F6; sleep 0.5
  for i in 1 2 3 4 5 6 7 8; do
    grep -q slime '$QM_USERDIR/bestiary.save' 2>/dev/null && break
    press x 0.5
  done
  qm_wait_for '$QM_USERDIR/bestiary.save' 'slime' 5
  # F6 from now on: the death, should the monsters be slow to come.
  echo 'kill-actor player0' > '$QM_RUN/F6'
  rm -f '$save'
  # East along the road until the map switch has saved the dungeon, where
  # the monsters come for a hero who stands still.
  xdotool keydown h
  qm_wait_for '$save' 'slime-burrow' 20 && cp '$save' '$s/dungeon.save'
  xdotool keyup h
  rm -f '$save'
  qm_wait_for '$log' 'CPlayer::~CPlayer(player0)' 15 || xdotool key F6
  qm_wait_for '$save' 'set-slot-ability' 10
  cp '$save' '$s/death.save' 2>/dev/null
  sleep 4.5
  qm_click \$win 240 550
  xdotool mousemove --window \$win 450 87; sleep 0.3
  xdotool click --repeat 2 --delay 60 1
  for _ in \$(seq 1 100); do [ \"\$(grep -c '^CPlayer::CPlayer(player0)' '$log')\" -ge 2 ] && break; sleep 0.1; done
  sleep 1
  xdotool key F8
  readings 3" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
cp "$log" "$s/keyboard.log" 2>/dev/null

[ ! -e "$QM_USERDIR/first_game" ] || fail "choosing the controls kept the first-game marker"
grep -q '<controls controls="0" player="0"' "$QM_USERDIR/config.xml" || fail "the keyboard scheme was not chosen"
read -r tx ty <<<"$(position "$s/town.save" 0)"
[ -n "${ty:-}" ] || fail "no hero in the town's save"
expect_line "$s/town.save" 'set-slot-ability 0 0 special strike'
expect_line "$s/town.save" 'set-slot-ability 0 1 fire firebolt'
expect_line "$s/town.save" 'add-skill-points player0 2'
grep -q 'slime-burrow' "$s/dungeon.save" 2>/dev/null || fail "the walk east did not reach the dungeon"
grep -q '^bestiary-add "data/physicals/monsters/slime.xml"' "$QM_USERDIR/bestiary.save" 2>/dev/null ||
  fail "no slime killed with the starting bolt"
# The death's autosave: level 2's five skill points less the one spent, the
# bought level, the slot filled by mouse, and the slime's experience on top.
expect_line "$s/death.save" 'add-skill-points player0 6'
expect_line "$s/death.save" 'force-buy-ability player0 fire firebolt 1'
expect_line "$s/death.save" 'set-slot-ability 0 2 fire firebolt'
xp="$(awk '$1 == "add-player-xp" && $2 == "player0" { print $3 }' "$s/death.save" 2>/dev/null)"
awk -v xp="${xp:-0}" 'BEGIN { exit !(xp > 300) }' || fail "experience in the autosave: '$xp'"
# The mana before and after the third slot's key (no regeneration), then after
# loading the autosave: the hero is back.
mana="$(grep -E '^mana: ' "$s/keyboard.log" | cut -d' ' -f2)"
before="$(echo "$mana" | sed -n 1p)" after="$(echo "$mana" | sed -n 2p)"
[ -n "$after" ] && [ "$after" != "$before" ] || fail "the key of Slot-2 cast nothing (mana $before, then $after)"
[ "$(grep -c '^CPlayer::CPlayer(player0)' "$s/keyboard.log")" -ge 2 ] || fail "the autosave made no hero"
[ "$(echo "$mana" | wc -l)" -ge 3 ] || fail "no hero to read after loading the autosave"
expect_no_line "$s/keyboard.log" "player player0 not found"
qm_finish
