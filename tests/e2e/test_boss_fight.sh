# A boss fight in the real game: the ninth random level is the bone warden's
# arena; the save made on arrival traces him; a hero walking within his
# trigger distance starts the fight and the boss bar runs along the bottom of
# the screen; his death ends the fight and the bar goes.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game
play-cutscene skip-opening.xml
[
# The town's loading screen has gone before the next switch is asked for.
delay 4
god-mode
set-map-level 8
next-map
delay 4
echo arena-reached
print-screen before.png
set-physical-position player0 16 11
delay 2
print-screen fight.png
kill-actor boss
delay 2
print-screen after.png
echo fight-over
quit
]
SCRIPT
qm_run_script
# Known fault of the audio shutdown, not of the fight: once a music stream was
# opened, OpenAL Soft may abort in its own exit handler after the game has
# ended and saved. Any other status fails.
if [ "$QM_STATUS" = 134 ] && grep -q "LockLists: Assertion" "$QM_ERR" "$log" 2>/dev/null; then
  QM_STATUS=0
fi
expect_status 0
expect_line "$log" "arena-reached "
expect_line "$log" "fight-over "
expect_line "$save" 'set-boss "boss" "melee-chaser" 8 "data/music/bone-warden.xml"'

# How much redder than green the bar's strip is, at its left end above the
# ability slots (the bar spans 475 to 500 of the 600 rows): the bar is red, the
# random level's grass and trees are green or grey.
redness() { awk -v r="$(qm_channel "$1" 160x8+20+483 r)" -v g="$(qm_channel "$1" 160x8+20+483 g)" 'BEGIN { print r - g }'; }
for shot in before fight after; do
  [ -s "$QM_RUN/$shot.png" ] || fail "no screenshot $shot"
done
fight="$(redness "$QM_RUN/fight.png")"; before="$(redness "$QM_RUN/before.png")"; after="$(redness "$QM_RUN/after.png")"
awk -v f="${fight:-0}" -v b="${before:-0}" 'BEGIN { exit !(f - b > 15) }' ||
  fail "no boss bar during the fight (red excess $fight against $before before it)"
awk -v f="${fight:-0}" -v a="${after:-0}" 'BEGIN { exit !(f - a > 15) }' ||
  fail "the boss bar stayed after the boss's death (red excess $after against $fight)"
# The boss's fight left no trace behind and asked for no missing id.
expect_no_line "$log" "Bad boss ID"
expect_no_line "$log" "scheme melee-chaser not found"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$QM_RUN"/*.png "$QM_KEEP_SHOTS"/
qm_finish
