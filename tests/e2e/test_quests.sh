# The elder's quest in the real game, driven by console scripts: walking up to
# the elder starts it, the burrow's fall and the staff's pickup move it on, and
# back at the elder it gives its reward. The first run leaves it half done and
# leaves the dungeon with the staff still in it (that is no pickup); the second
# run loads that save and plays the quest to its end.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
quest='"data/plot/achievements/elder.xml"'

qm_user_config
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
[
delay 1
set-physical-position player0 6.7 4.6
delay 1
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
# Node 2, after nodes 1 and 2; the staff and the second visit to the elder still to come.
expect_line "$half" "set-quest-state $quest 2 1,2 0,0,1,1 -"
expect_order "$half" "set-quest-state $quest 2 1,2 0,0,1,1 -" 'exec post-new-game'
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
set-physical-position player0 6.7 4.6
delay 1
load-map data/maps/dungeon.xml entry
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
expect_line "$save" 'define-quest-flag "elder-quest-done"'
expect_line "$save" "set-quest-state $quest 4 1,2,3,4 0,0,0,0 -"
# The reward: experience and score.
expect_line "$save" 'add-player-xp player0 300'
expect_line "$save" 'set-score 200'
qm_finish
