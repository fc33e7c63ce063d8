# A new player's first session with the keyboard-and-mouse scheme, from the
# main menu of a first start: New game, One player, that scheme; walk by the
# pointer ("l" held) to the yard's gate, which opens, through it to the chest,
# open the chest by a click on its ring, take the fire staff beside it by a
# click on its ring, and save into the first slot from the pause menu. The
# yard lies in the map's corner, where the ring keeps whole on the screen. What
# happened is read from the game's own saves.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/play_session.sh"

# With the view in the town's south-east corner a map spot (x, y) is at
# ((x - 2.67) * 60, (y - 2) * 60) in the window. The hero walks at the chest's
# centre, to stand against it. A ring's centre is kept 110 pixels from the
# window's edges: the chest's one option stands above the hero at (his x, 410),
# the staff's fourth one at (610, 490). The window's lowest rows lie below the
# virtual screen, out of the pointer's reach: the last step onto the staff is a
# key's. Each walk's time is the game's own (qm_walk): the hero walks as far
# on any machine, and stops at the pointer once there. A click on a ring waits until its dark button shows where it goes,
# and then until the ring's caption box above it has gone; the pause menu
# waits until its night backdrop shows, the save screen until it replaces it.
first_start
QM_BEFORE_CLOSE="
  SCHEME=560
  $session_helpers
  qm_wait_for '$save' 'set-physical-position player0' 20 && cp '$save' '$s/town.save'
  walk() { xdotool mousemove --window \$win \$1 \$2; sleep 0.3; qm_walk '$log' l \$3; }
  walk 650 384 3.5
  walk 650 510 2
  walk 716 516 1.5
  qm_shot_until \$win '$s/chest.png' 30 qm_dark 30x10+665+416 25
  qm_click \$win 676 410; qm_shot_until \$win '$s/opened.png' 30 qm_lit 300x20+410+354 36
  walk 752 550 1.5
  qm_walk '$log' s 0.25
  qm_shot_until \$win '$s/staff.png' 30 qm_dark 30x10+597+488 32
  qm_click \$win 610 490; qm_shot_until \$win '$s/taken.png' 30 qm_lit 300x20+410+354 36
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  qm_click \$win 400 375; qm_shot_until \$win '$s/save.png' 30 qm_another '$s/pause.png'
  qm_click_until \$win 496 88 20 grep -qsF 'set-ability' '$QM_USERDIR/game0.save'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
end="$QM_USERDIR/game0.save"

grep -q '<controls controls="1" player="0"' "$QM_USERDIR/config.xml" || fail "the keyboard-and-mouse scheme was not chosen"
chests() { grep -c '"data/physicals/obstacles/chest.xml"' "$1" 2>/dev/null; }
[ "$(chests "$s/town.save")" = 1 ] || fail "no chest in the town's first save"
[ -e "$end" ] || fail "no save in the first slot"
[ "$(chests "$end")" = 0 ] || fail "the click on the ring did not open the chest"
expect_line "$end" 'set-ability player0 "data/abilities/hero/fire-staff.xml" 3 1'
grep -q 'fire-staff' "$s/town.save" || fail "no fire staff in the town's first save"
read -r x y <<<"$(position "$end" 0)"
awk -v x="${x:-0}" -v y="${y:-0}" 'BEGIN { exit !(x > 12.5 && y > 9.5) }' || fail "the hero is not in the yard ($x $y)"
qm_finish
