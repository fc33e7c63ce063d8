# A hostile save loaded from the load screen: slot 1's map copy holds a
# region under the hero whose console line writes a screenshot outside the
# user directory. Loaded by clicks from the main menu, the map copy's line
# runs under the save's restriction: it is refused by name, nothing is
# written outside, and the game runs on. Two more regions there write a
# screenshot inside the user directory, spelt as written (written, within the
# save's bound) and through /proc/self/root (refused by name). The same line
# typed at the F8 script key, writing inside the user directory, does write.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
escaped="$s/escaped.png"
inside="$QM_USERDIR/inside.png"
refusal="ERROR: print-screen: a save game may not write to \`$escaped' (outside the user directory)"
shot="$QM_USERDIR/pack-shot.png"
respelt="/proc/self/root$QM_USERDIR/respelt.png"

# First run: a new game's autosave (game.save with its map copy map.xml) is
# the shape the hostile slot is made from.
printf 'start-new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
qm_run_windowed "$QM_USERDIR/game.save" "exec post-new-game"
expect_status 0
[ -s "$QM_USERDIR/map.xml" ] || fail "the autosave has no map copy"
at="$(awk '$1 == "set-physical-position" && $2 == "player0" { print $3, $4; exit }' "$QM_USERDIR/game.save")"
[ -n "$at" ] || fail "the autosave does not place the hero"
read -r x y <<<"$at"

# Slot 1: the autosave naming map1.xml, the town's copy with a region under the hero.
sed 's|^preload-map "~/.Quillmoor/map.xml"|preload-map "~/.Quillmoor/map1.xml"|' "$QM_USERDIR/game.save" \
  > "$QM_USERDIR/game1.save"
expect_line "$QM_USERDIR/game1.save" 'preload-map "~/.Quillmoor/map1.xml" entry false'
region() { echo "<region name=\"$1\" x=\"$x\" y=\"$y\" rot=\"0\" scale=\"3\"><effect-on-enter type=\"console\"><text>print-screen $2</text></effect-on-enter></region>"; }
sed "s|^</map>|\t$(region trap "$escaped")$(region shot "$shot")$(region respelt "$respelt")\n</map>|" \
  "$QM_USERDIR/map.xml" > "$QM_USERDIR/map1.xml"
grep -qF 'name="trap"' "$QM_USERDIR/map1.xml" || fail "the hostile region was not added to the map copy"
rm -f "$QM_RUN/startup" "$log"

# Second run: main menu, load at y 240; the load screen lists only the saves
# there are, 72 apart from y 87: the autosave, then slot 1. Loaded, the hero
# stands in the region until its line was refused (or wrote its file).
settled() {
  { grep -qF -- "$refusal" "$log" 2>/dev/null || [ -e "$escaped" ]; } && [ -s "$shot" ] &&
    { grep -qF -- "a save game may not write to \`$respelt'" "$log" 2>/dev/null || [ -e "$QM_USERDIR/respelt.png" ]; }
}
export -f settled
export log escaped refusal shot respelt QM_USERDIR
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  qm_click \$win 400 240; qm_shot_until \$win '$s/load.png' 30 qm_another '$s/main.png'
  qm_double_until \$win 450 159 60 grep -qsF 'Map $QM_USERDIR/map1.xml loaded in' '$log' && echo loaded > '$s/loaded'
  qm_until 60 settled
  qm_command '$log' 'print-screen $inside' && echo ran > '$s/typed'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
[ -e "$s/loaded" ] || fail "slot 1's map copy was not loaded"
[ -e "$escaped" ] && fail "the save's map copy wrote $escaped outside the user directory"
grep -qF -- "$refusal" "$log" || fail "no refusal of the map copy's print-screen in the log"
[ -s "$shot" ] || fail "the map copy's print-screen inside the user directory did not write $shot"
[ -e "$QM_USERDIR/respelt.png" ] && fail "the map copy's print-screen wrote through $respelt"
expect_line "$log" "ERROR: print-screen: a save game may not write to \`$respelt' (outside the user directory)"
# The game ran on: it read the typed line afterwards and wrote inside the user directory.
[ -e "$s/typed" ] || fail "the game did not run the typed line after the refusal"
[ -s "$inside" ] || fail "the typed print-screen did not write $inside"
expect_no_line "$log" "a save game may not write to \`$inside'"
qm_finish
