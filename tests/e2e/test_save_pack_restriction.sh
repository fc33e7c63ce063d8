# A hostile save pack loaded from the load screen by clicks. Slot 1 is three
# files: the save, its map copy map1.xml with a region under the hero leading
# to map2.xml in the user directory, and map2.xml, whose region where the
# hero arrives writes a screenshot outside the user directory a frame after
# the save has run. Slot 2 is one file pair: its map copy map3.xml has a region
# under the hero leading to the same map spelt "<user dir>/./map3.xml", beside
# a region that writes outside. Both maps come from the user directory, so
# their lines run restricted whenever they run: each write is refused by name,
# nothing lands outside, and the game runs on.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
out="$s/outside"
mkdir -p "$out"
escaped="$out/escaped.png"
refusal="ERROR: print-screen: a save game may not write to \`$escaped' (outside the user directory)"

# First run: a new game's autosave (game.save with its map copy map.xml) is
# the shape both slots are made from.
printf 'start-new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
qm_run_windowed "$QM_USERDIR/game.save" "exec post-new-game"
expect_status 0
[ -s "$QM_USERDIR/map.xml" ] || fail "the autosave has no map copy"
at="$(awk '$1 == "set-physical-position" && $2 == "player0" { print $3, $4; exit }' "$QM_USERDIR/game.save")"
[ -n "$at" ] || fail "the autosave does not place the hero"
read -r x y <<<"$at"
aside="$(awk -v x="$x" 'BEGIN { print x + 3 }')"
rm -f "$QM_RUN/startup"

# slot <n> <map>: the autosave naming the map copy ~/.Quillmoor/<map>.
slot() {
  sed "s|^preload-map \"~/.Quillmoor/map.xml\"|preload-map \"~/.Quillmoor/$2\"|" "$QM_USERDIR/game.save" \
    > "$QM_USERDIR/game$1.save"
  expect_line "$QM_USERDIR/game$1.save" "preload-map \"~/.Quillmoor/$2\" entry false"
}
# town_with <map> <regions>: the town's copy with the regions added.
town_with() {
  awk -v add="$2" '/^<\/map>/ { print add } { print }' "$QM_USERDIR/map.xml" > "$QM_USERDIR/$1"
  grep -qF -- "$2" "$QM_USERDIR/$1" || fail "the regions were not added to $1"
}
trap_at() {
  echo "<region name=\"trap\" x=\"$1\" y=\"$2\" rot=\"0\" scale=\"3\"><effect-on-enter type=\"console\"><text>print-screen $escaped</text></effect-on-enter></region>"
}
slot 1 map1.xml
town_with map1.xml "<region name=\"exit\" x=\"$x\" y=\"$y\" rot=\"0\" scale=\"3\"><next-map>$QM_USERDIR/map2.xml</next-map><next-map-region>trap</next-map-region></region>"
town_with map2.xml "$(trap_at "$x" "$y")"
slot 2 map3.xml
town_with map3.xml "<region name=\"again\" x=\"$x\" y=\"$y\" rot=\"0\" scale=\"1\"><next-map>$QM_USERDIR/./map3.xml</next-map><next-map-region>trap</next-map-region></region>$(trap_at "$aside" "$y")"

settled() { grep -qF -- "$refusal" "$log" 2>/dev/null || [ -e "$escaped" ]; }
export -f settled
export log escaped refusal

# load_slot <row y> <what is waited for before the refusal>: main menu, load
# at y 240; the load screen lists the saves there are, 72 apart from y 87:
# the autosave, slot 1, slot 2. A double click loads the row, repeated until
# the load has come (the options without a control scheme give the hero no
# order by a click).
load_slot() {
  rm -f "$log" "$s/loaded" "$s/typed"
  QM_BEFORE_CLOSE="
    win=\$(qm_focus_game)
    qm_shot_until \$win '$s/main.png' 30 qm_menu_up
    qm_click \$win 400 240; qm_shot_until \$win '$s/load.png' 30 qm_another '$s/main.png'
    qm_double_until \$win 450 $1 60 grep -qsF '$2' '$log' && echo loaded > '$s/loaded'
    qm_until 60 settled
    qm_command '$log' 'echo still running' && echo ran > '$s/typed'" \
    qm_run_windowed "$log" "$QM_READY_MARK"
  expect_status 0
}

# Slot 1: the map the region leads to is read a frame after the save ran.
load_slot 159 "Map $QM_USERDIR/map2.xml loaded in"
[ -e "$s/loaded" ] || fail "slot 1's region did not lead to map2.xml"
grep -qF "Map $QM_USERDIR/map1.xml loaded in" "$log" || fail "slot 1's map copy was not loaded"
[ -e "$escaped" ] && fail "map2.xml of slot 1 wrote $escaped outside the user directory"
grep -qF -- "$refusal" "$log" || fail "no refusal of map2.xml's print-screen in the log"
[ -e "$s/typed" ] || fail "the game did not run on after slot 1's refusal"
rm -f "$escaped"

# Slot 2: the region names its own map otherwise spelt; the hero moves to the
# trap within it, and no second copy of the map is read.
load_slot 231 "Map $QM_USERDIR/map3.xml loaded in"
[ -e "$s/loaded" ] || fail "slot 2's map copy was not loaded"
grep -qF "scheduled set map for $QM_USERDIR/./map3.xml from region again" "$log" ||
  fail "slot 2's region did not ask for its own map"
[ -e "$escaped" ] && fail "map3.xml of slot 2 wrote $escaped outside the user directory"
grep -qF -- "$refusal" "$log" || fail "no refusal of map3.xml's print-screen in the log"
expect_no_line "$log" "Map $QM_USERDIR/./map3.xml loaded in"
[ -e "$s/typed" ] || fail "the game did not run on after slot 2's refusal"
[ -z "$(ls -A "$out")" ] || fail "files were written outside the user directory: $(ls -A "$out")"
qm_finish
