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

# run_pick <name> <controls scheme of player 0> <the pick, run in the display>
run_pick() {
  rm -rf "$QM_USERDIR" && mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
  sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' -e 's/vsync="1"/vsync="0"/' \
    -e "s/<controls controls=\"[0-9]*\" player=\"0\"/<controls controls=\"$2\" player=\"0\"/" \
    "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"
  printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
  # Next to the chest (14.6, 10.6): the view stops at the map's corner, so the
  # player stands at (680, 500) on the screen and option 0 right above him.
  QM_BEFORE_CLOSE="
    cp '$save' '$s/$1-start.save'
    win=\$(qm_game_window)
    xdotool windowfocus --sync \$win
    xdotool key F11; sleep 0.5
    xdotool type --delay 40 'set-physical-position player0 14.6 10.1'; xdotool key Return
    qm_wait_for '$log' ']set-physical-position player0 14.6 10.1'
    xdotool key F11; sleep 2
    $3
    sleep 1.5
    rm -f '$save'
    xdotool key Escape; sleep 0.5
    xdotool key F11; sleep 0.5
    xdotool type --delay 40 'gui-show-menu main-menu'; xdotool key Return
    qm_wait_for '$log' ']gui-show-menu main-menu'
    xdotool key F11; sleep 0.5
    qm_click \$win 400 540
    qm_wait_for '$save' 'set-physical-position player0'" \
    qm_run_windowed "$save" "set-physical-position player0"
  expect_status 0
  cp "$save" "$s/$1-end.save" 2>/dev/null
  grep -qF "$chest" "$s/$1-start.save" || fail "$1: no chest in the town after loading"
  grep -qF "set-physical-position player0" "$s/$1-end.save" || fail "$1: no save on leaving"
}
opened() { ! grep -qF "$chest" "$s/$1-end.save" 2>/dev/null; }

run_pick mouse 1 'qm_click $win 680 420'
opened mouse || fail "the mouse did not open the chest"
run_pick key 0 'xdotool keydown j; sleep 0.15; xdotool keyup j'
opened key || fail "the key of Abi-0 did not open the chest"
# Touching the chest without a pick leaves it closed, so the checks above can fail.
run_pick none 0 'sleep 0.2'
opened none && fail "the chest opened without a pick"
qm_finish
