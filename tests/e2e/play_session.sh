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

# Run in the game's display: key presses and holds (the pauses are the keys
# held down), and the way from the main menu (New game, One player) to the
# control-scheme window's choice at ($SCHEME, 210) in the 800 x 600 window,
# then past the opening cutscene. The menus show their next window as the
# click is read, so the clicks follow each other.
session_helpers='
  hold() { qm_hold "$1" "$2"; }
  press() { qm_hold "$1" 0.15; }
  win=$(qm_focus_game)
  qm_tap $win 400 183
  qm_tap $win 400 290
  qm_tap $win $SCHEME 210
  qm_skip_opening "'"$log"'"'

# warm <region> <margin> <grab of 800 x 600>: red exceeds blue there by the
# margin, as on the game-over window's golden words. Usable with qm_until.
warm_words='
  warm() { qm_grab "$1" 800x600+0+0 "$2" &&
    qm_exceeds "$(convert -size 800x600 -depth 8 rgb:"$2" -crop 640x110+80+70 +repage \
      -format "%[fx:100*(mean.r-mean.b)]" info: 2>/dev/null)" 15 0; }'

# position <save> <player>: "x y" in map units.
position() { awk -v who="player$2" '$1 == "set-physical-position" && $2 == who { print $3, $4 }' "$1" 2>/dev/null; }
