# The ring of choices in the shipped town: a player who walks up to the chest
# in the yard gets the chest's one option round him and opens the chest with
# it, once with the mouse (player 0's default mouse scheme) and once with the
# key of "Abi-0" (the keyboard scheme). The chest's presence is read from the
# save games the game writes itself: after the map has loaded, and on leaving
# from pause.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
chest='spawn-physical-rot "data/physicals/obstacles/chest.xml"'

# The ring's dark button above the player; its caption box above it, gone
# once an option is picked (lit grass and stones there again).
ringed() { qm_dark 30x10+665+416 25 "$1"; }
picked() { qm_lit 300x20+410+354 36 "$1"; }
export -f ringed picked
# run_pick <name> <controls scheme of player 0> <the pick, run in the display>
run_pick() {
  qm_shipped_config "$2"
  printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
  # Next to the chest (14.6, 10.6): the view stops at the map's corner, so the
  # player stands at (680, 500) on the screen and option 0 right above him.
  # The pick follows once the ring shows its dark button there, and waits
  # until the ring has gone; the pause, the main menu and the exit come after
  # it in their order.
  QM_BEFORE_CLOSE="
    cp '$save' '$s/$1-start.save'
    win=\$(qm_focus_game)
    qm_command '$log' 'set-physical-position player0 14.6 10.1'
    qm_shot_until \$win '$s/$1-ring.png' 30 ringed
    $3
    rm -f '$save'
    xdotool key Escape
    qm_command '$log' 'gui-show-menu main-menu'
    qm_click \$win 400 540
    qm_wait_for '$save' 'set-physical-position player0'" \
    qm_run_windowed "$save" "set-physical-position player0"
  expect_status 0
  cp "$save" "$s/$1-end.save" 2>/dev/null
  grep -qF "$chest" "$s/$1-start.save" || fail "$1: no chest in the town after loading"
  grep -qF "set-physical-position player0" "$s/$1-end.save" || fail "$1: no save on leaving"
}
opened() { ! grep -qF "$chest" "$s/$1-end.save" 2>/dev/null; }

run_pick mouse 1 "qm_click \$win 680 420; qm_shot_until \$win '$s/mouse-picked.png' 30 picked"
opened mouse || fail "the mouse did not open the chest"
run_pick key 0 "qm_hold j 0.15; qm_shot_until \$win '$s/key-picked.png' 30 picked"
opened key || fail "the key of Abi-0 did not open the chest"
# Touching the chest without a pick leaves it closed, so the checks above can fail.
run_pick none 0 ':'
opened none && fail "the chest opened without a pick"
qm_finish
