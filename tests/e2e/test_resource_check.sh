# --resource-check: without a display it loads the shipped data, prints the
# summary and exits 0; one broken file of each kind makes it name each one and
# exit 1, while the files the walk skips stay unread.
source "$(dirname "$0")/harness.sh"

summary_is() {
  local count="$1"
  [ "$(tail -n 3 "$QM_ERR" | head -n 2)" = "$(printf '\nSUMMARY: Total %s errors occured' "$count")" ] ||
    fail "no summary of $count errors after an empty line"
}

# An empty DISPLAY: any window, or any OpenGL context, would fail the run.
DISPLAY= qm_run_plain --resource-check
expect_status 0
summary_is 0
expect_line "$QM_ERR" "Loading sequence complete"
expect_no_line "$QM_ERR" "ERROR"
expect_no_line "$QM_ERR" "CGame::CGame()"

# The broken files go into a real copy of data/, not the linked original.
rm "$QM_RUN/data"
cp -r "$QM_ROOT/data" "$QM_RUN/data"
d="$QM_RUN/data"
mkdir -p "$d/physicals/old" "$d/abilities" "$d/maps/quorl" "$d/loots" "$d/GUI/broken"
echo '<root type="no-such-kind"/>' > "$d/physicals/broken-template.xml"
echo '<root type="droplist"/>' > "$d/loots/drops.xml"
echo '<root type="enemy"' > "$d/physicals/old/skipped.xml"
echo '<root type="spell"/>' > "$d/abilities/broken-ability.xml"
echo '<map><tiles>' > "$d/maps/broken-map.xml"
echo '<map><tiles>' > "$d/maps/quorl/skipped.xml"
: > "$d/GUI/broken/broken-image.png"

DISPLAY= qm_run_plain --resource-check
expect_status 1
summary_is 4
for broken in physicals/broken-template.xml abilities/broken-ability.xml maps/broken-map.xml \
  GUI/broken/broken-image.png; do
  expect_line "$QM_ERR" "ERROR: Resource data/$broken not found"
done
[ "$(grep -c '^ERROR: Resource ' "$QM_ERR")" = 4 ] || fail "other resources named as failed"
expect_line "$QM_ERR" "Template: data/loots/drops.xml"
expect_no_line "$QM_ERR" "skipped.xml"
expect_no_line "$QM_ERR" "CGame::CGame()"
qm_finish
