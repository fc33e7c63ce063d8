# The map editor driven by the mouse: --editor offers it on the main menu; a
# tile, a doodah and an object are placed on a fresh map from the palettes,
# keys typed into the console meanwhile leave the editor alone, the map is
# saved, and a game started on it with --quick-load-map holds all three.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
made="$QM_RUN/made.xml"
# Clicks in the 800 x 600 window. The editor's window is its right fifth: the
# mode list, then the three page tabs at y 60, the buttons below them in
# three columns from (665, 113), 49 pixels apart. The palettes and the map
# take a click as it is read; the map is clicked once its loading screen has
# gone (the view holds still). A tab's page takes the palette's clicks once a
# frame has drawn it, so a click on its entries waits for the palette's lower
# rows to change: on a slow machine the tab and the entry can arrive in one
# frame, and the entry's click would reach the page before. The keys typed into the console go in while it
# is down; it is up again when the window's top rows are as before.
QM_BEFORE_CLOSE="
  menu() { win=\$(qm_game_window) && qm_shot \$win '$s/menu.png' && qm_lit 800x600+0+0 5 '$s/menu.png'; }
  qm_until 30 menu
  xdotool windowfocus --sync \$win
  c() { qm_tap \$win \$1 \$2; }
  still() { sleep \$(qm_gap 0.2); qm_grab \$win 600x500+0+50 '$s/view.now' && cmp -s '$s/view' '$s/view.now' ||
    { mv '$s/view.now' '$s/view'; false; }; }
  up() { qm_grab \$win 800x4+0+0 '$s/top.now' && cmp -s '$s/top' '$s/top.now'; }
  tab() { qm_grab \$win 150x380+645+150 '$s/page'; c \$1 60
    qm_until 10 qm_grab_changed \$win 150x380+645+150 '$s/page' '$s/page.now' ||
      qm_fail_later \"the palette did not turn to the page of the tab at x \$1\"; }
  c 400 480
  qm_wait_for '$log' 'physicals' 60
  qm_command '$log' 'save-empty-map ./empty.xml 10 8' 'load-map ./empty.xml'
  qm_wait_for '$log' 'Map ./empty.xml loaded' 20
  qm_until 20 still
  c 762 113; c 160 160
  tab 720; c 665 113
  qm_grab \$win 800x4+0+0 '$s/top'
  xdotool key F11
  xdotool type --delay 30 'echo zim'; xdotool key Return
  qm_wait_for '$log' ']echo zim'
  xdotool key Up Down Up; qm_hold Down 1
  xdotool type --delay 30 'izmz'; xdotool key --repeat 30 --delay 20 BackSpace
  xdotool key F11
  qm_until 10 up
  c 300 300
  tab 775; c 665 113; c 450 200
  qm_shot \$win '$s/editor.png'
  qm_command '$log' 'save-map ./made.xml'" \
  qm_run_windowed "$log" "CDrawableManager::CDrawableManager()" --editor
expect_status 0
cp "$log" "$s/editor.log"
[ -s "$made" ] || fail "the editor saved no map"

# One new tile type, on exactly one tile; the empty map's grass on the rest.
[ "$(grep -c '<tiletype ' "$made")" = 2 ] || fail "expected the grass and one placed tile type"
code="$(grep '<tiletype ' "$made" | grep -v 'test/rgrass.png' | sed -E 's/.*code="([a-z]+)".*/\1/')"
[ -n "$code" ] && [ "$(tr ' \t' '\n\n' <"$made" | grep -cx "$code")" = 1 ] || fail "the placed tile is not on one tile"
# The doodah kept the background layer, scale 1 and no turn: the console had the keys.
[ "$(grep -c '<sprite ' "$made")" = 1 ] || fail "expected one doodah"
grep -q '<sprite file="data/maps/doodahs/[^"]*" .*z="background" scale="1" rot="0"' "$made" ||
  fail "the doodah was changed by keys typed into the console: $(grep '<sprite ' "$made")"
expect_no_line "$s/editor.log" "Editor mode set to MODIFYING_MODE"
[ "$(grep -c '<obj ' "$made")" = 1 ] || fail "expected one object"
[ "$(grep -c '<objtype ' "$made")" = 1 ] || fail "expected one object type"
# All three lie on the 10 x 8 map.
for element in sprite obj; do
  read -r x y <<<"$(grep "<$element " "$made" | sed -E 's/.* x="([^"]*)" y="([^"]*)".*/\1 \2/')"
  awk -v x="${x:--1}" -v y="${y:--1}" 'BEGIN { exit !(x > 0 && x < 10 && y > 0 && y < 8) }' ||
    fail "$element placed at ($x, $y), off the map"
done

# The game on the saved map (no heroes: the quick load's script makes none):
# its scene holds the object and the doodah, and the map it plays saves as the
# editor saved it.
rm -f "$log"
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  qm_wait_for '$log' 'Map ./made.xml loaded' 30
  qm_command '$log' 'print-scene-stats' 'save-map ./played.xml'
  qm_shot \$win '$s/played.png'" \
  qm_run_windowed "$log" "CDrawableManager::CDrawableManager()" --quick-load-map ./made.xml
expect_status 0
expect_line "$log" " Total scene objects: 2"
cmp -s "$made" "$QM_RUN/played.xml" || fail "the game's map differs from the saved one: $(diff "$made" "$QM_RUN/played.xml" | head -5)"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$s"/editor.log "$made" "$QM_KEEP_SHOTS"/
qm_finish
