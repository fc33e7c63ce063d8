# A key rebound by clicks walks the hero: on player 0's key-binding screen the
# first row (walk up the screen, in the shipped mouse scheme) gets the key U,
# the screen is saved, a one-player game starts, and holding U moves the hero
# up (in map units). The positions come from the save the map load writes and from slot 0.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' \
  -e 's/vsync="1"/vsync="0"/' "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"
grep -q 'name="MoveUpAbs" key="117"' "$QM_USERDIR/config.xml" && fail "U is bound already"
# Options at 400,270; player 0's set-keys button at 640,396; the first key
# reader at 320,162 (its field 282..358 x 152..172); save at 271,498 on both
# screens; back on the main menu new game at 400,180 and one player at
# 400,288; pause: save at 400,370, slot 0 at 450,87. Each click waits until
# the screen it opens shows, or the reader's field changes: the game draws
# its own pointer and lights the field under it, so the click waits against
# the lit field with the pointer on it. U is held for its time by the game's
# own steps (qm_walk), so the hero walks as far on any machine.
s="$QM_SCRATCH"
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  c() { qm_click \$win \$1 \$2; }
  shot() { qm_shot_until \$win '$s/'\$1.png 30 qm_another '$s/'\$2.png; }
  field() { qm_until 30 qm_grab_changed \$win 76x20+282+152 '$s/'\$1 '$s/'\$2; }
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  c 400 270; shot options main
  c 640 396; shot keys options
  qm_grab \$win 76x20+282+152 '$s/w.field'
  xdotool mousemove --window \$win 320 162; field w.field lit.field
  c 320 162; field lit.field waiting.field
  xdotool key u; field waiting.field u.field
  c 271 498; shot options2 keys
  c 271 498; shot main2 options2
  c 400 180; shot newgame main2
  c 400 288; qm_skip_opening '$log'
  qm_wait_for '$QM_USERDIR/game.save' 'set-physical-position player0' 20
  cp '$QM_USERDIR/game.save' '$s/start.save'
  qm_walk '$log' u 0.8
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  c 400 370; shot save pause
  qm_click_until \$win 450 87 20 grep -qsF 'set-physical-position player0' '$QM_USERDIR/game0.save'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0

# The own scheme holds the key and is player 0's choice from now on.
grep -q 'name="MoveUpAbs" key="117"' "$QM_USERDIR/config.xml" || fail "the new key is not in the options"
position() { sed -nE "s/^set-physical-position player0 ([-0-9.e]+) ([-0-9.e]+)$/\1 \2/p" "$1"; }
start="$(position "$s/start.save" 2>/dev/null)"
end="$(position "$QM_USERDIR/game0.save" 2>/dev/null)"
[ -n "$start" ] && [ -n "$end" ] || fail "no positions ('$start', '$end')"
awk -v a="$start" -v b="$end" 'BEGIN { split(a, p, " "); split(b, q, " "); exit !(p[2] - q[2] > 1) }' ||
  fail "the hero did not walk up with the new key ($start -> $end)"
qm_finish
