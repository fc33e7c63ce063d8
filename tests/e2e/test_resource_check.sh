# --resource-check: without a display it loads the shipped data, prints the
# summary and exits 0; one broken file of each kind makes it name each one and
# exit 1, while the files the walk skips stay unread; so does a quest's
# console line that does not fit its command's usage. Every medium replaced by
# garbage, and every kind of broken archive, counts too.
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

# Misspelt animation names: one in an actor's animation set, one in a door's
# states; each template is named with the name it asks for.
rm -rf "$QM_RUN/data"
cp -r "$QM_ROOT/data" "$QM_RUN/data"
sed -i 's/name="slime-walk"/name="slime-wlak"/' "$d/physicals/monsters/slime.xml"
grep -q 'slime-wlak' "$d/physicals/monsters/slime.xml" || fail "the slime's walk was not misspelt"
sed -i 's/name="door-closed"/name="door-clsoed"/' "$d/physicals/doors/wooden-door.xml"
grep -q 'door-clsoed' "$d/physicals/doors/wooden-door.xml" || fail "the door's closed state was not misspelt"
DISPLAY= qm_run_plain --resource-check
expect_status 1
summary_is 2
expect_line "$QM_ERR" "ERROR: template data/physicals/monsters/slime.xml names the animation \`slime-wlak', which data/physicals/all.anims does not define"
expect_line "$QM_ERR" "ERROR: template data/physicals/doors/wooden-door.xml names the animation \`door-clsoed', which data/physicals/all.anims does not define"

# A shipped console line that does not fit its command: the elder's reward
# written as it once was, a loot template where spawn-loot takes the place.
rm -rf "$QM_RUN/data"
cp -r "$QM_ROOT/data" "$QM_RUN/data"
sed -i 's|<action>spawn-physical data/loots/health-potion.xml 8.5 5.4</action>|<action>spawn-loot data/loots/health-potion.xml 8.5 5.4</action>|' \
  "$d/plot/achievements/elder.xml"
grep -q '<action>spawn-loot data/loots/health-potion.xml' "$d/plot/achievements/elder.xml" ||
  fail "the elder's reward was not rewritten"
DISPLAY= qm_run_plain --resource-check
expect_status 1
summary_is 1
grep -qF "ERROR: data/plot/achievements/elder.xml, line " "$QM_ERR" &&
  grep -qF "the console line \`spawn-loot data/loots/health-potion.xml 8.5 5.4' does not fit the usage spawn-loot x y" \
    "$QM_ERR" || fail "the line that does not fit is not named with its file and its command's usage"

# Every image, JPEG, atlas, font, sound and music file of the shipped data
# replaced by garbage: each one is an error.
rm -rf "$QM_RUN/data"
cp -r "$QM_ROOT/data" "$QM_RUN/data"
media="$(cd "$QM_RUN" && find data -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.atlas' -o -name '*.ttf' \
  -o -name '*.ogg' -o -name '*.wav' \) | sort)"
for file in $media; do printf 'garbage\x00\x01 not a medium\n' > "$QM_RUN/$file"; done
# The maps, whose tile images are among them, fail with them.
maps="$(cd "$QM_RUN" && ls data/maps/*.xml)"
DISPLAY= qm_run_plain --resource-check
expect_status 1
summary_is "$(($(echo "$media" | wc -l) + $(echo "$maps" | wc -l)))"
for map in $maps; do expect_line "$QM_ERR" "ERROR: Resource $map not found"; done
for file in $media; do
  case "$file" in
    *.atlas) expect_line "$QM_ERR" "ERROR: atlas $file has 1 lines without four numbers" ;;
    *) expect_line "$QM_ERR" "ERROR: Resource $file not found" ;;
  esac
done
rm -rf "$QM_RUN/data"
ln -s "$QM_ROOT/data" "$QM_RUN/data"

# Broken archives beside the shipped data. An archive of one entry, the name
# list (its name hash is the fixed hash of "$$filenames$$"), whose zlib stream
# is garbage; the same cut short; and a file that is no archive at all.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
archive="VFS\\x00$(le32 256)$(le32 28)$(le32 24)$(le32 1)$(le32 28)$(le32 52)"
archive+="\\x83\\x93\\x11\\x58\\xe4\\x3b\\x02\\xa0$(le32 1)$(le32 16)$(le32 100)$(le32 0)garbage-garbage!"
while IFS='|' read -r what bytes length message; do
  printf "$bytes" | head -c "$length" > "$QM_RUN/data.vfs"
  DISPLAY= qm_run_plain --resource-check
  expect_status 1
  summary_is 1
  grep -qF -- "$message" "$QM_ERR" || fail "$what: no '$message'"
  expect_line "$QM_ERR" "ERROR: the data archive gave 1 errors"
done <<CASES
bad zlib stream|$archive|68|ERROR: VFSReader::GetFile: \$\$filenames\$\$: archive entry is corrupt
truncated|$archive|60|ERROR: VFSReader::OpenFileSystem: data.vfs: entry 0 lies past the end of the file
no archive|this file is not an archive at all|100|ERROR: VFSReader::OpenFileSystem: data.vfs: not an archive
CASES
rm -f "$QM_RUN/data.vfs"
qm_finish
