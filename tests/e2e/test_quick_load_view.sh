# A map viewed with --quick-load-map is no game: its arrival saves nothing over
# the player's autosave, its map copy or its picture.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
kept="$QM_SCRATCH/kept"
# The player's game: a dungeon autosave beside its map copy and picture.
cat > "$save" <<'SAVE'
#20240101120000
exec pre-new-game
new-player player0 data/player/player0.xml
add-player-xp player0 12345
preload-map "~/.Quillmoor/map.xml" entry false
set-map-level 2
exec post-new-game
SAVE
cp "$QM_ROOT/data/maps/dungeon.xml" "$QM_USERDIR/map.xml"
convert -size 80x60 xc:red "$QM_USERDIR/game.jpg"
mkdir -p "$kept" && cp "$save" "$QM_USERDIR/map.xml" "$QM_USERDIR/game.jpg" "$kept/"

# The autosave comes with the first frame after the loading screen: the view
# says it saves nothing, or (wrongly) the save changes.
QM_BEFORE_CLOSE="
  arrived() { grep -qF 'is no game to save' '$log' || ! cmp -s '$save' '$kept/game.save'; }
  qm_until 60 arrived || qm_fail_later 'the map view never reached its autosave'" \
  qm_run_windowed "$log" "ScheduleSetMap(data/maps/town.xml" --quick-load-map data/maps/town.xml
expect_status 0
expect_line "$log" "The map viewed with --quick-load-map is no game to save; $save is left as it was."
for file in game.save map.xml game.jpg; do
  cmp -s "$kept/$file" "$QM_USERDIR/$file" || fail "the view changed the player's $file"
done
[ -z "$(find "$QM_USERDIR" -name 'game.save.*')" ] || fail "the view left a half-written save: $(ls "$QM_USERDIR")"
qm_finish
