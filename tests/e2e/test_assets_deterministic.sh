# The asset generator writes the same bytes on every run, writes every file it
# lists, and its ground tiles join without a visible seam.
source "$(dirname "$0")/harness.sh"
: "${QM_ASSETGEN:?QM_ASSETGEN not set}"
: "${QM_TILESTRIPS:?QM_TILESTRIPS not set}"

scratch="$QM_SCRATCH"

# The two runs are independent processes, so they go side by side.
qm_logged "$scratch/a.log" "$QM_ASSETGEN" "$scratch/a" &
first=$!
qm_logged "$scratch/b.log" "$QM_ASSETGEN" "$scratch/b" &
second=$!
wait "$first" || fail "run a exited $?: $(tail -3 "$scratch/a.log")"
wait "$second" || fail "run b exited $?: $(tail -3 "$scratch/b.log")"
diff -r -q "$scratch/a" "$scratch/b" >&2 || fail "two runs wrote different files"

"$QM_ASSETGEN" --list >"$scratch/list" || fail "--list exited $?"
[ -s "$scratch/list" ] || fail "--list printed nothing"
while read -r path; do
  [ -s "$scratch/a/$path" ] || fail "missing or empty: $path"
done <"$scratch/list"
for required in maps/themes/test/rgrass.png GUI/verdana.ttf sounds/GUI_klik.ogg sounds/reload.wav \
    music/main-menu.ogg GUI/console.png physicals/walls/invisible-wall.png; do
  grep -qx "$required" "$scratch/list" || fail "not listed: $required"
done

# Seams and shores, checked by one program over all the tiles: a seam (last
# column or row to the first) is about as small as the steps inside the tile;
# a shore's land side is exactly the grass tile's, its water side the water
# tile's.
themes=maps/themes/meadow
{
  for tile in maps/themes/test/rgrass.png $themes/grass.png $themes/dirt.png $themes/stone-floor.png \
      $themes/water.png; do
    echo "joins $tile across"
    echo "joins $tile down"
  done
  echo "joins $themes/water-edge-n.png across"
  echo "joins $themes/water-edge-w.png down"
  echo "same $themes/water-edge-n.png $themes/grass.png 64x1+0+63"
  echo "same $themes/water-edge-n.png $themes/water.png 64x1+0+0"
  echo "same $themes/water-edge-e.png $themes/grass.png 1x64+0+0"
  echo "same $themes/water-edge-e.png $themes/water.png 1x64+63+0"
} >"$scratch/requests"
qm_logged "$scratch/strips.out" "$QM_TILESTRIPS" "$scratch/a" <"$scratch/requests" ||
  fail "tiles do not join: $(cat "$scratch/strips.out")"

# The compass needle's top end points (the HUD turns it to the exit): shrunk
# to the HUD's size it must read at a glance, so that half holds a broad head
# in a strong colour, at least three times the other half's short tail.
arrow="$scratch/a/GUI/compass-arrow.png"
cover() { convert "$arrow" -crop "$1" +repage -alpha extract -format "%[fx:mean]" info:; }
chroma() { convert "$arrow" -crop "$1" +repage -channel RGBA \
  -fx "u.a*(max(u.r,max(u.g,u.b))-min(u.r,min(u.g,u.b)))" -alpha off -format "%[fx:mean.r]" info:; }
head=$(cover 256x128+0+0) tail=$(cover 256x128+0+128) colour=$(chroma 256x128+0+0)
awk -v h="$head" -v t="$tail" 'BEGIN { exit !(h > 3 * t) }' ||
  fail "the needle's head ($head) is not three times its tail ($tail)"
awk -v c="$colour" -v h="$head" 'BEGIN { exit !(c > 0.3 * h) }' ||
  fail "the needle's head is no strong colour (chroma $colour over cover $head)"

qm_finish
