# The asset generator writes the same bytes on every run, writes every file it
# lists, and its ground tiles join without a visible seam.
set -uo pipefail
: "${QM_ASSETGEN:?QM_ASSETGEN not set}"

scratch="$(mktemp -d /tmp/quillmoor-assets.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for run in a b; do
  "$QM_ASSETGEN" "$scratch/$run" >"$scratch/$run.log" 2>&1 || fail "run $run exited $?: $(tail -3 "$scratch/$run.log")"
done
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

# Mean absolute difference (0..1) between two one-pixel strips of images.
strip_difference() {  # image1 geometry1 image2 geometry2
  convert "$1" -crop "$2" +repage "$scratch/s1.png" && convert "$3" -crop "$4" +repage "$scratch/s2.png" &&
    compare -metric MAE "$scratch/s1.png" "$scratch/s2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'
}

# A seam is the step from the last column (row) to the first. It must be about
# as small as the steps inside the tile; two unrelated strips differ far more.
strip() {  # direction index
  if [ "$1" = across ]; then echo "1x64+$2+0"; else echo "64x1+0+$2"; fi
}
check_joins() {  # tile direction
  local tile="$scratch/a/$1" seam inner="" k
  seam=$(strip_difference "$tile" "$(strip "$2" 63)" "$tile" "$(strip "$2" 0)")
  for k in 7 15 23 31 39 47 55 59; do
    inner="$inner $(strip_difference "$tile" "$(strip "$2" "$k")" "$tile" "$(strip "$2" $((k + 1)))")"
  done
  echo "$seam $inner" | awk '{ for (i = 2; i <= NF; ++i) m += $i / (NF - 1); exit !(NF == 9 && $1 <= 2 * m + 0.004) }' ||
    fail "$1 does not join $2: seam $seam, inside$inner"
}

themes=maps/themes/meadow
for tile in maps/themes/test/rgrass.png $themes/grass.png $themes/dirt.png $themes/stone-floor.png $themes/water.png; do
  check_joins "$tile" across
  check_joins "$tile" down
done
check_joins $themes/water-edge-n.png across
check_joins $themes/water-edge-w.png down

# A shore's land side is exactly the grass tile's, its water side the water tile's.
same_strip() {  # image1 image2 geometry
  local d
  d=$(strip_difference "$scratch/a/$1" "$3" "$scratch/a/$2" "$3")
  awk -v d="$d" 'BEGIN { exit !(d != "" && d == 0) }' || fail "$1 and $2 differ along $3 ($d)"
}
same_strip $themes/water-edge-n.png $themes/grass.png 64x1+0+63
same_strip $themes/water-edge-n.png $themes/water.png 64x1+0+0
same_strip $themes/water-edge-e.png $themes/grass.png 1x64+0+0
same_strip $themes/water-edge-e.png $themes/water.png 1x64+63+0

[ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "assets: all checks passed"
