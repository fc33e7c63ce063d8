# A game saved and loaded again saves the same text: the first run starts a new
# game, gives the hero experience, skill points, a bought ability in a slot of
# the ability bar, an item, quest flags, quest items, a difficulty and a score,
# and lets the autosave of the next map load write them; the second run loads that save, lets the
# autosave write it again, and both saves are the same apart from the date. The
# shipped dungeon and town, saved in the middle of the elder's quest, load and
# save again the same too.
source "$(dirname "$0")/harness.sh"

qm_user_config
save="$QM_USERDIR/game.save"

cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
play-cutscene skip-opening.xml
[
delay 1
add-xp 1234567 ignore-skill-points silent
add-skill-points player0 4
force-buy-ability player0 fire firebolt 2
set-slot-ability 0 2 fire firebolt
set-ability player0 data/abilities/hero/strike.xml 1 2
define-quest-flag "the old bridge"
define-quest-flag ferry-paid
define-quest-flag gone
undef-quest-flag gone
add-quest-item key "The old key"
set-difficulty-factor 1.5
set-score 42
load-map data/maps/town.xml entry
]
SCRIPT
qm_run_windowed "$save" 'define-quest-flag "the old bridge"'
expect_status 0
[ -s "$save" ] || fail "the first run wrote no save"
cp "$save" "$QM_SCRATCH/first.save"
cp "$QM_USERDIR/stderr.log" "$QM_SCRATCH/first.log"

# What was set is in the save, once, whole and in full.
first="$QM_SCRATCH/first.save"
expect_line "$first" 'define-quest-flag "the old bridge"'
expect_line "$first" 'define-quest-flag "ferry-paid"'
expect_no_line "$first" 'define-quest-flag "gone"'
expect_line "$first" 'add-player-xp player0 1234567'
# The four added to the new hero's own two.
expect_line "$first" 'add-skill-points player0 6'
expect_line "$first" 'force-buy-ability player0 fire firebolt 2'
expect_line "$first" 'set-slot-ability 0 2 fire firebolt'
expect_line "$first" 'set-ability player0 "data/abilities/hero/strike.xml" 1 2'
expect_line "$first" 'add-quest-item "key" "The old key"'
expect_line "$first" 'set-difficulty-factor 1.5'
expect_line "$first" 'set-score 42'
expect_order "$first" 'exec pre-new-game' 'new-player 0' 'set-score 42' \
  'preload-map "~/.Quillmoor/map.xml" entry false' 'set-map-level 0' \
  'define-quest-flag "ferry-paid"' 'define-quest-flag "the old bridge"' 'exec post-new-game'
head -1 "$first" | grep -qxE '#[0-9]{14}' || fail "the save's first line is no time stamp"

# The second run: a fresh game loads the save, then the next map load saves it again.
rm -f "$save"
cat > "$QM_RUN/startup" <<SCRIPT
exec $save.first
[
delay 1
load-map data/maps/town.xml entry
]
SCRIPT
cp "$first" "$save.first"
qm_run_windowed "$save" 'exec post-new-game'
expect_status 0
[ -s "$save" ] || fail "the second run wrote no save"
diff -u --label first --label second <(tail -n +2 "$first") <(tail -n +2 "$save") >&2 ||
  fail "the save written after loading differs from the one loaded"
# Written from the loaded state, not copied: the flags came back through the console.
expect_line "$save" 'define-quest-flag "the old bridge"'

# The shipped dungeon and town in the middle of the elder's quest, the burrow
# fallen and the staff still in its closet: the hero's death saves at once,
# in the step that asks for it, so a game loaded and killed in one script line
# after the other saves what it loaded, every object, door and quest as it was.
for map in dungeon town; do
  rm -f "$save" "$QM_USERDIR/map.xml"
  {
    echo "start-new-game"
    echo "play-cutscene skip-opening.xml"
    echo "["
    echo "delay 1"
    echo "load-map data/maps/dungeon.xml entry"
    echo "delay 2"
    echo "destroy-physical dungeon-burrow"
    echo "delay 1"
    [ "$map" = town ] && { echo "load-map data/maps/town.xml from-dungeon"; echo "delay 2"; }
    echo "kill-actor player0"
    echo "echo $map: saved"
    echo "]"
  } > "$QM_RUN/startup"
  qm_run_windowed "$QM_USERDIR/stderr.log" "$map: saved"
  expect_status 0
  cp "$save" "$QM_SCRATCH/$map-first.save"
  mkdir -p "$QM_SCRATCH/$map" && cp "$QM_USERDIR/map.xml" "$QM_SCRATCH/$map/map.xml"
  first="$QM_SCRATCH/$map-first.save"
  expect_line "$first" 'define-quest-flag "dungeon-burrow-destroyed"'
  cmp -s "$QM_USERDIR/map.xml" "$QM_ROOT/data/maps/$map.xml" || fail "$map: the save's map copy is not the $map"

  rm -f "$save"
  cp "$first" "$QM_RUN/$map.first"
  printf 'exec %s.first
kill-actor player0
echo %s: saved again
' "$map" "$map" > "$QM_RUN/startup"
  qm_run_windowed "$QM_USERDIR/stderr.log" "$map: saved again"
  expect_status 0
  diff -u --label first --label second <(tail -n +2 "$first") <(tail -n +2 "$save") >&2 ||
    fail "$map: the save written after loading differs from the one loaded"
done
expect_line "$QM_SCRATCH/dungeon-first.save" \
  'spawn-weapon "data/abilities/hero/lightning.xml" 1.6 13.3 "elder-staff" "data/loots/staff.xml"'
# The closet door opens when a hero comes to it once the burrow has fallen:
# until then it is saved shut, with its condition and its turn.
grep -q '^spawn-door "data/physicals/doors/wooden-door.xml" 3.5 12.5 false "once;killed;dungeon-burrow" "" "" 90$' \
  "$QM_SCRATCH/dungeon-first.save" ||
  fail "the dungeon's closet door is not saved with its condition and turned: $(grep '^spawn-door' "$QM_SCRATCH/dungeon-first.save" | tr '\n' ' ')"
grep -qE '^spawn-weapon "data/abilities/hero/fire-staff.xml" 15.2 11.4 "[^"]*" "data/loots/staff.xml"$' \
  "$QM_SCRATCH/town-first.save" || fail "the yard's fire staff is not saved as a staff"
qm_finish
