# A new player's first session with the keyboard scheme, from the main menu
# of a first start: New game, One player, the keyboard scheme; reach level 2 in
# the safe town, buy a level of the fire bolt in the character window, drag it
# into the free third slot and cast it with that slot's key; kill a slime on
# the road with the bolt on its starting key; walk east into the dungeon; let
# its monsters kill the hero; load the death's autosave from the game-over
# window.
# The F8 key runs the test's own console lines where a step needs a fixture
# (the experience, the slime, mana readings, and the death should the
# monsters be slow). Counts and places are read from the game's own saves and
# bestiary; each step waits for what the next one needs.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/play_session.sh"

first_start
QM_BEFORE_CLOSE="
  SCHEME=240
  $session_helpers
  $warm_words
  cmd() { qm_command '$log' \"\$@\"; }
  readings() { qm_wait_lines '$log' '^mana: ' \$1 10; }
  qm_wait_for '$save' 'set-physical-position player0' 20 && cp '$save' '$s/town.save'
  # Level 2 in the safe town; the tree's node, dragged into the third slot.
  # The window waits until it shows, the buy until its skill points change,
  # the drop until the slot's picture does (the game's own pointer off it).
  cmd 'add-xp 300'
  xdotool key b; qm_shot_until \$win '$s/window.png' 30 qm_menu_up
  qm_grab \$win 150x20+183+126 '$s/points'; qm_grab \$win 44x44+302+548 '$s/slot'
  qm_tap \$win 600 258; qm_until 30 qm_grab_changed \$win 150x20+183+126 '$s/points' '$s/points.now'
  qm_drag \$win 600 258 450 420 324 570; xdotool mousemove --window \$win 790 300
  qm_until 30 qm_grab_changed \$win 44x44+302+548 '$s/slot' '$s/slot.now'
  xdotool key Escape
  cmd 'set-aspect player0 manaregen 0' 'display-abilities player0'
  readings 1
  # The bolt costs mana: pressed until a reading shows less than the first.
  first=\$(qm_mana '$log' first)
  spent() { press c; cmd 'display-abilities player0'; qm_less \"\$(qm_mana '$log')\" \"\$first\"; }
  qm_until 10 spent
  cp '$log' '$s/cast.log'
  # A slime on the road east; the hero turns to it and casts his bolt, his
  # mana flowing again. He cannot die of a slow machine's missed bolts, and
  # the slime stays in the bolt's line: on a slow machine it reached him before
  # the bolts killed it, and bolts cast at a slime beside him pass it. It is
  # held, and put back before each bolt, as a hit pushes it off the line.
  # The hero goes back to the town's entry and turns east before each bolt
  # too: on a busy machine a turn's tap can come in a frame that loses it.
  cmd 'set-aspect player0 manaregen 10' 'god-mode on'
  cmd 'spawn-physical data/physicals/monsters/slime.xml target 12.5 6.5' 'set-aspect target speed 0'
  killed() { grep -q slime '$QM_USERDIR/bestiary.save' 2>/dev/null; }
  casting() { cmd 'set-physical-position player0 8.5 6.5' 'set-physical-position target 12.5 6.5' \
    'set-physical-velocity target 0 0'; press h; press x; killed; }
  qm_until 30 casting
  rm -f '$save'
  # East along the road until the map switch has saved the dungeon, where
  # the monsters come for a hero who stands still.
  cmd 'god-mode off'
  xdotool keydown h
  qm_wait_for '$save' 'slime-burrow' 60 && cp '$save' '$s/dungeon.save'
  xdotool keyup h
  rm -f '$save'
  qm_wait_for '$log' 'CPlayer::~CPlayer(player0)' 15 || cmd 'kill-actor player0'
  qm_wait_for '$save' 'set-slot-ability' 10
  cp '$save' '$s/death.save' 2>/dev/null
  # The game-over window, then its load button and the autosave on the load screen.
  # Both clicked again until the hero is back: on a busy machine a screen can
  # show a moment before it takes clicks. Below the load screen's buttons and
  # in the loaded game, the keyboard scheme's clicks do nothing.
  qm_until 20 warm \$win '$s/over'
  loaded() { qm_tap \$win 240 550; xdotool mousemove --window \$win 450 87 click --repeat 2 --delay 60 1
    qm_wait_lines '$log' '^CPlayer::CPlayer\(player0\)' 2 2; }
  qm_until 30 loaded
  cmd 'display-abilities player0'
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
before="$(qm_mana "$s/cast.log" first)" after="$(qm_mana "$s/cast.log")"
qm_less "$after" "$before" || fail "the key of Slot-2 cast nothing (mana $before, then $after)"
[ "$(grep -c '^CPlayer::CPlayer(player0)' "$s/keyboard.log")" -ge 2 ] || fail "the autosave made no hero"
awk '/^CPlayer::CPlayer\(player0\)/ { n++ } n >= 2 && /^mana: / { found = 1 } END { exit !found }' "$s/keyboard.log" ||
  fail "no hero to read after loading the autosave"
# The reading after the load found its hero (the death's fallback kill may
# come a moment after the monsters' own, and find none).
awk '/^CPlayer::CPlayer\(player0\)/ { n++ } n >= 2 && /player player0 not found/ { bad = 1 } END { exit bad }' \
  "$s/keyboard.log" || fail "the loaded game had no player0 to read"
qm_finish
