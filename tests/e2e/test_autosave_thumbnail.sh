# The autosave that follows a map switch pictures the map arrived at, not the
# one just left: walking from the town into the dungeon, the load screen shows
# the dungeon beside the dungeon's save. The picture is compared with a
# screenshot of each map: it must be nearer the dungeon's.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
thumb="$QM_USERDIR/game.jpg"
s="$QM_SCRATCH"

qm_shipped_config 0
cat > "$QM_RUN/startup" <<'SCRIPT'
start-new-game new-game
play-cutscene skip-opening.xml
[
delay 1
god-mode on
kill-all monster,lair
delay 1
echo e2e: in the town
]
SCRIPT
# The town's own autosave is dropped, so the next save and picture are the
# dungeon's. The picture is written in place: it is whole once it ends in the
# JPEG end marker. It pictures a frame of the dungeon's play, so by then the
# window shows the dungeon, another screen than the town.
jpeg_whole() { [ "$(tail -c 2 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = ffd9 ]; }
export -f jpeg_whole
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  qm_wait_for '$log' 'e2e: in the town' 20 && qm_wait_for '$save' 'set-physical-position player0' 20
  qm_shot_until \$win '$s/town.png' 20 qm_in_town || qm_fail_later 'the town did not show'
  rm -f '$save' '$thumb'
  qm_command '$log' 'load-map data/maps/dungeon.xml entry'
  qm_wait_for '$save' 'set-physical-position player0' 30 && qm_until 10 jpeg_whole '$thumb' ||
    qm_fail_later 'the dungeon was not saved with a whole picture'
  qm_shot_until \$win '$s/dungeon.png' 20 qm_another '$s/town.png' || qm_fail_later 'the dungeon did not show'
  cp '$thumb' '$s/thumb.jpg'" \
  qm_run_windowed "$log" "e2e: in the town"
expect_status 0

cmp -s "$QM_USERDIR/map.xml" "$QM_ROOT/data/maps/dungeon.xml" || fail "the last autosave is not the dungeon's"
for shot in town dungeon; do [ -s "$s/$shot.png" ] || fail "no screenshot of the $shot"; done
[ -s "$s/thumb.jpg" ] || fail "the dungeon's autosave has no picture"
# compare prints the root mean square error, then its share of the range in brackets.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -nE 's/.*\(([0-9.e+-]+)\).*/\1/p'; }
to_dungeon="$(rmse "$s/thumb.jpg" "$s/dungeon.png")"
to_town="$(rmse "$s/thumb.jpg" "$s/town.png")"
awk -v d="${to_dungeon:-1}" -v t="${to_town:-0}" 'BEGIN { exit !(d < t) }' ||
  fail "the autosave's picture is the town's (off the dungeon by ${to_dungeon:-?}, the town by ${to_town:-?})"
qm_finish
