# Two players on one keyboard, driven by real key presses in the town: player
# 0's key of its default scheme walks only player 0 left, then player 1's key
# walks only player 1 back (down). The positions are read from the save games
# the game writes itself: after the map has loaded, and on leaving from pause.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"
# The shipped options, quiet and without vsync, so the default schemes apply.
mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' \
  -e 's/vsync="1"/vsync="0"/' "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"

# default_key <player> <action>: the key code bound to the action in the
# player's default scheme (the <controls> line picks it among the player's schemes).
default_key() {
  awk -v p="$1" -v a="$2" '
    function attr(n,  v) {
      if (!match($0, n "=\"[^\"]*\"")) return ""
      v = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", v); sub(/"$/, "", v); return v
    }
    NR == FNR { if ($0 ~ /<controls / && attr("player") == p) want = attr("controls"); next }
    /<controlsScheme / { inside = 0; if (attr("player") == p) inside = (n++ == want); next }
    /<\/controlsScheme>/ { inside = 0 }
    inside && /<keyBinding / && attr("name") == a { print attr("key"); exit }
  ' "$QM_USERDIR/config.xml" "$QM_USERDIR/config.xml"
}
# keysym <key code>: the X key name of a letter or an arrow key.
keysym() {
  case "$1" in
    9[7-9] | 1[01][0-9] | 12[0-2]) printf "\\$(printf %o "$1")" ;;
    291) echo Left ;; 292) echo Right ;; 293) echo Up ;; 294) echo Down ;;
  esac
}
left0="$(keysym "$(default_key 0 MoveLeftAbs)")"
back1="$(keysym "$(default_key 1 MoveDown)")"
[ -n "$left0" ] && [ -n "$back1" ] || { fail "no letter or arrow key for the moves ('$left0', '$back1')"; qm_finish; }

# Pause with Escape, show the main menu over it by a console line and leave
# through its exit button: leaving from pause saves the game with positions.
# The keys and the line reach the game in their order. Each walk key is held
# for its time by the game's own steps: at a slow machine's few frames a
# hold timed by the wall's clock could begin and end within one frame.
printf 'start-new-game new-game-hs\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  cp '$save' '$s/start.save'
  win=\$(qm_focus_game)
  qm_walk '$log' $left0 0.6
  qm_walk '$log' $back1 0.6
  rm -f '$save'
  xdotool key Escape
  qm_command '$log' 'gui-show-menu main-menu'
  qm_click \$win 400 540
  qm_wait_for '$save' 'set-physical-position player1'" \
  qm_run_windowed "$save" "set-physical-position player1"
expect_status 0

# position <save> <player>: "x y" in map units.
position() { awk -v who="player$2" '$1 == "set-physical-position" && $2 == who { print $3, $4 }' "$1" 2>/dev/null; }
read -r ax0 ay0 <<<"$(position "$s/start.save" 0)"
read -r ax1 ay1 <<<"$(position "$s/start.save" 1)"
read -r bx0 by0 <<<"$(position "$save" 0)"
read -r bx1 by1 <<<"$(position "$save" 1)"
[ -n "$ay1" ] || fail "no start positions in the save after loading"
[ -n "$by1" ] || fail "no positions in the save on leaving"
# moved <from> <to> <at least>: to - from >= the least (negative: towards smaller numbers).
moved() { awk -v a="${1:-0}" -v b="${2:-0}" -v m="$3" 'BEGIN { d = b - a; exit !(m < 0 ? d <= m : d >= m) }'; }
# still <from> <to>: the two are less than 0.3 apart (players that touch push each other a little).
still() { awk -v a="${1:-0}" -v b="${2:-99}" 'BEGIN { d = b - a; exit !(d < 0.3 && d > -0.3) }'; }
moved "$ax0" "$bx0" -0.5 || fail "player 0 did not walk left with '$left0': x $ax0 -> $bx0"
still "$ay0" "$by0" || fail "player 0 moved up or down: y $ay0 -> $by0"
moved "$ay1" "$by1" 0.5 || fail "player 1 did not walk back (down) with '$back1': y $ay1 -> $by1"
still "$ax1" "$bx1" || fail "player 1 moved sideways: x $ax1 -> $bx1"
qm_finish
