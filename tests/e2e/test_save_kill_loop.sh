# A game killed at any moment while it autosaves leaves a save and a map copy
# that belong together: the game switches between the town and the dungeon,
# saving after each switch, and is killed at a random moment of that (after a
# random count of switches, a random part of a second later); at the next
# start the save describes the map the copy holds, and no temporary file is
# left. The hero cannot die on the way.
source "$(dirname "$0")/harness.sh"

qm_user_config
save="$QM_USERDIR/game.save"
copy="$QM_USERDIR/map.xml"
log="$QM_USERDIR/stderr.log"
ready="kill-loop: waiting"

{
  echo "echo $ready"
  echo "["
  echo "delay 3"
  echo "start-new-game"
  echo "play-cutscene skip-opening.xml"
  echo "god-mode on"
  # A switch saves once its loading screen has gone, which takes a few
  # frames: the next one comes after that even on a slow machine.
  for _ in $(seq 1 20); do
    echo "delay 1"
    echo "load-map data/maps/dungeon.xml entry"
    echo "delay 1"
    echo "load-map data/maps/town.xml entry"
  done
  echo "]"
} > "$QM_RUN/startup"

# The pair matches when the copy is one of the two maps and the save holds
# that map's door, the one object both maps have at different places.
check_pair() {
  local door
  local pair="$QM_SCRATCH/pair"
  if cmp -s "$pair/map.xml" "$QM_ROOT/data/maps/town.xml"; then door=' 13.5 9.5 '
  elif cmp -s "$pair/map.xml" "$QM_ROOT/data/maps/dungeon.xml"; then door=' 3.5 12.5 '
  else fail "run $1: the map copy is neither map"; return
  fi
  grep -q "^spawn-door \"data/physicals/doors/wooden-door.xml\"$door" "$pair/game.save" ||
    fail "run $1: the save does not describe the map its copy holds"
  ! grep -qE '\.new$|\.tmp[0-9]+$' "$QM_SCRATCH/names" || fail "run $1: temporary files left: $(cat "$QM_SCRATCH/names")"
}

qm_display || qm_finish
RANDOM=44
saves=0
for run in $(seq 1 10); do
  rm -f "$log"
  rm -rf "$QM_SCRATCH/pair" && mkdir "$QM_SCRATCH/pair"
  qm_start_game
  qm_wait_for "$log" "$ready" 60 || fail "run $run: the game did not start"
  # The game waits three seconds before it plays: the pair is what the last
  # kill left, taken at once, before the game goes on.
  ls "$QM_USERDIR" >"$QM_SCRATCH/names"
  cp "$save" "$copy" "$QM_SCRATCH/pair/" 2>/dev/null
  [ -s "$QM_SCRATCH/pair/game.save" ] && { check_pair "$run"; saves=$((saves + 1)); }
  qm_wait_lines "$log" '^Map data/maps/[a-z]+\.xml loaded in' "$((1 + RANDOM % 3))" 60 ||
    fail "run $run: the maps did not switch"
  # Until a first switch has saved there is no pair to check: on a slow
  # machine a kill soon after the first loads would leave the next run none too.
  [ -s "$save" ] || qm_until 60 test -s "$save" || fail "run $run: no switch saved the game"
  sleep "0.$((RANDOM % 10))$((RANDOM % 10))"  # the kill's moment within the switch and its save
  qm_kill_game
done
[ "$saves" -eq 9 ] || fail "only $saves of the 9 runs after the first found a save to check"
qm_finish
