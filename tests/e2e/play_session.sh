# Shared by the play-session tests: a first start of the shipped game, driven
# from its main menu with keys and clicks, the way a new player plays.

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
s="$QM_SCRATCH"

# The shipped schemes, quiet and windowed, and the first-game marker, so one
# player's new game asks for the controls.
first_start() {
  rm -rf "$QM_USERDIR" && mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
  sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' -e 's/vsync="1"/vsync="0"/' \
    "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"
  : > "$QM_USERDIR/first_game"
}

# Run in the game's display: key presses and holds, and the way from the main
# menu (New game, One player) to the control-scheme window's choice at
# ($SCHEME, 210) in the 800 x 600 window, then past the opening cutscene.
session_helpers='
  hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.2; }
  press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep "${2:-0.3}"; }
  win=$(qm_game_window)
  xdotool windowfocus --sync $win
  qm_click $win 400 183
  qm_click $win 400 290
  qm_click $win $SCHEME 210
  qm_skip_opening "'"$log"'"'

# position <save> <player>: "x y" in map units.
position() { awk -v who="player$2" '$1 == "set-physical-position" && $2 == who { print $3, $4 }' "$1" 2>/dev/null; }
