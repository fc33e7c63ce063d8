# The shipped hand-made maps in a real new game: each loads without a warning
# and makes its objects (counted by kind from the save game the load writes, and
# from the scene's statistics), and a hero standing at the town's entry is still
# alive after a few seconds there: the town is safe.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"

# count <pattern>: lines of the save game that match.
count() { grep -cE -- "$1" "$save" 2>/dev/null; }
at_least() { [ "${2:-0}" -ge "$3" ] || fail "$1: $2, expected at least $3"; }
none() { [ "${2:-0}" -eq 0 ] || fail "$1: $2, expected none"; }
scene_objects() { sed -n 's/^ Total scene objects: \([0-9]*\)$/\1/p' "$log" | tail -1; }

# No warning or error while the map loads: from its scheduling to its "loaded" line.
clean_load() {
  local section
  section="$(sed -n "\|^ScheduleSetMap($1, 1, entry)|,\|^Map $1 loaded in|p" "$log")"
  [ -n "$section" ] || { fail "$1 was not loaded"; return; }
  grep -qF "Map $1 loaded in" <<<"$section" || fail "$1 did not finish loading"
  ! grep -iE "warning|error|cannot|failed|not found" <<<"$section" >&2 || fail "$1 loads with warnings (above)"
}

# The town, through the new-game script. The hero's five seconds there start
# once the town is in play (its autosave is written as the loading screen
# goes): a script's delay counts while the loading holds the world still, and
# on a busy machine it ran out before the hero had taken a step of his own.
qm_user_config
cat > "$QM_RUN/startup" <<'SCRIPT'
exec data/console/startup.console
start-new-game
play-cutscene skip-opening.xml
SCRIPT
QM_BEFORE_CLOSE="
  qm_until 60 test -s '$save' || qm_fail_later 'the town did not come into play'
  qm_focus_game >/dev/null
  qm_command '$log' '[' 'delay 5' 'get-aspect player0 maxhp' 'get-aspect elder level' 'print-scene-stats' \
    'echo town-done' ']'
  qm_wait_for '$log' 'town-done ' 60 || qm_fail_later 'the five seconds in the town did not pass'" \
  qm_run_windowed "$log" "Map data/maps/town.xml loaded"
expect_status 0
clean_load data/maps/town.xml
expect_line "$log" "town-done "
# reading <aspect>: its last "current value" before town-done. The aspects
# are floats, summed from the hero's parts: compared as numbers, not as text.
reading() { sed -n "1,/^town-done /s/^$1 current value: //p" "$log" | tail -1; }
near() { awk -v a="${1:-x}" -v b="$2" 'BEGIN { d = a - b; exit !(a ~ /^-?[0-9]/ && d < 0.001 && d > -0.001) }'; }
# The next part's run replaces the log: a town failure names what it read.
near "$(reading maxhp)" 120 ||
  fail "the town's reading of the hero: $(grep -E 'maxhp|player0' "$log" | tail -5)"
expect_no_line "$log" "actor player0 not found"
! qm_holds "$(sed -n '1,/^town-done /p' "$log")" -F "CPlayer::~CPlayer(player0)" || fail "the hero died in the town"
near "$(reading level)" 1 || fail "the elder's level: '$(reading level)', expected 1"   # the elder stands in the town
none "monsters in the town" "$(count '^spawn-physical-rot "data/physicals/monsters/')"
none "lairs in the town" "$(count '^spawn-physical-rot "data/physicals/lairs/')"
at_least "chests in the town" "$(count '^spawn-physical-rot "data/physicals/obstacles/chest\.xml" ')" 1
at_least "loot in the town" "$(count '^spawn-physical-rot "data/loots/')" 1
at_least "doors in the town" "$(count '^spawn-door "data/physicals/doors/')" 1
# Walls are part of the map and not in the save game: the scene holds them.
at_least "scene objects in the town" "$(scene_objects)" 70

# The dungeon, reached from a new game; the hero cannot die while it is counted.
rm -rf "$QM_USERDIR"
qm_user_config
cat > "$QM_RUN/startup" <<'SCRIPT'
exec data/console/startup.console
start-new-game
play-cutscene skip-opening.xml
[
delay 2
god-mode on
load-map data/maps/dungeon.xml entry
delay 2
get-aspect dungeon-burrow maxhp
print-scene-stats
echo dungeon-done
quit
]
SCRIPT
qm_run_script
expect_status 0
clean_load data/maps/dungeon.xml
expect_line "$log" "dungeon-done "
expect_no_line "$log" "actor dungeon-burrow not found"
grep -q "^spawn-physical-rot \"data/physicals/monsters/" "$save" 2>/dev/null || fail "no save game of the dungeon"
at_least "monsters in the dungeon" "$(count '^spawn-physical-rot "data/physicals/monsters/')" 5
at_least "lairs in the dungeon" "$(count '^spawn-physical-rot "data/physicals/lairs/')" 1
at_least "chests in the dungeon" "$(count '^spawn-physical-rot "data/physicals/obstacles/chest\.xml" ')" 1
at_least "potions in the dungeon" "$(count '^spawn-physical-rot "data/loots/')" 2
at_least "weapons in the dungeon" "$(count '^spawn-weapon ')" 1
at_least "doors in the dungeon" "$(count '^spawn-door "data/physicals/doors/.* false ')" 1
at_least "scene objects in the dungeon" "$(scene_objects)" 90
qm_finish
