# The world stands still under the opening tale: a walk key held down while
# the elder tells his tale of a new game, after the town has loaded, leaves the
# hero where he stood. The positions are read from the save games the game
# writes itself: once the town has loaded, and on leaving from pause.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
# Player 0 on the keyboard scheme, whose MoveLeftAbs is 'f'.
qm_shipped_config 0
walk=f
grep -q '<keyBinding name="MoveLeftAbs" key="102" />' "$QM_USERDIR/config.xml" || fail "the keyboard scheme walks left on another key"

# The start-up script's new game opens with the tale and loads the town; the
# save the end of that load writes comes while the tale still plays. Then the
# walk key is held for two seconds, let go, the tale skipped with Escape, and
# the game left from pause through the main menu's exit button, which saves.
printf 'start-new-game\n' > "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  cp '$save' '$s/start.save'
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  qm_hold $walk 2
  rm -f '$save'
  # The first Escape skips the tale, the second pauses once the town shows
  # again, without the tale's dark caption box across the window's foot: had
  # the tale ended before, they would pause and play on, and no save would come.
  xdotool key Escape
  qm_shot_until \$win '$s/town.png' 30 qm_lit 600x30+100+530 20
  xdotool key Escape
  qm_command '$log' 'gui-show-menu main-menu'
  qm_click \$win 400 540
  qm_wait_for '$save' 'set-physical-position player0'" \
  qm_run_windowed "$save" "set-physical-position player0"
expect_status 0

position() { awk '$1 == "set-physical-position" && $2 == "player0" { print $3, $4 }' "$1" 2>/dev/null; }
read -r ax ay <<<"$(position "$s/start.save")"
read -r bx by <<<"$(position "$save")"
[ -n "$ay" ] || fail "no start position in the save after the town loaded"
[ -n "$by" ] || fail "no position in the save on leaving"
# still <from> <to>: less than 0.1 apart.
still() { awk -v a="${1:-0}" -v b="${2:-99}" 'BEGIN { d = b - a; exit !(d < 0.1 && d > -0.1) }'; }
still "$ax" "$bx" && still "$ay" "$by" || fail "the hero walked under the tale: $ax $ay -> $bx $by"
qm_finish
