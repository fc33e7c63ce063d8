# The elder's quest in the real game, driven by console scripts: the burrow's
# fall starts it even before anyone spoke to the elder, and the staff's pickup
# moves it on (giving the staff back is talking to him, test_dialogs.sh). The
# first run leaves the dungeon with the staff still in it (that is no pickup);
# the second run loads that save and picks the staff up.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
quest='"data/plot/achievements/elder.xml"'

qm_user_config
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
play-cutscene skip-opening.xml
[
delay 2
load-map data/maps/dungeon.xml entry
delay 2
destroy-physical dungeon-burrow
delay 1
load-map data/maps/town.xml from-dungeon
delay 2
echo first-run-done
quit
]
SCRIPT
qm_run_script
expect_status 0
expect_line "$log" "first-run-done "
cp "$save" "$QM_SCRATCH/half.save"
half="$QM_SCRATCH/half.save"
expect_line "$half" 'define-quest-flag "elder-quest-started"'
expect_line "$half" 'define-quest-flag "dungeon-burrow-destroyed"'
expect_no_line "$half" 'elder-staff-found'
# Node 2 began the quest without node 1; the staff and the elder's thanks still to come.
expect_line "$half" "set-quest-state $quest 2 2 1,0,1,1 -"
expect_order "$half" "set-quest-state $quest 2 2 1,0,1,1 -" 'exec post-new-game'
expect_no_line "$log" 'set-quest-state:'

# The second run loads the half-done save and, as loading a game does (the
# load screen is not built yet), leaves the menu's pause and plays on.
rm -f "$save" "$log"
cp "$half" "$QM_RUN/half.save"
cat > "$QM_RUN/startup" <<'SCRIPT'
exec half.save
unpause
set-logic-state playing
[
delay 1
load-map data/maps/dungeon.xml entry
delay 2
destroy-physical elder-staff
delay 1
load-map data/maps/town.xml from-dungeon
delay 2
echo second-run-done
quit
]
SCRIPT
qm_run_script
expect_status 0
expect_line "$log" "second-run-done "
expect_no_line "$log" 'set-quest-state:'
expect_line "$save" 'define-quest-flag "elder-staff-found"'
expect_no_line "$save" 'elder-quest-done'
expect_line "$save" "set-quest-state $quest 3 2,3 1,0,0,1 -"
qm_finish
