# Media, screen, resource and archive commands run from the start-up script:
# their messages, the screenshots and config.xml they write, and an archive
# whose name climbs out with "../" that is extracted without writing outside.
source "$(dirname "$0")/harness.sh"

jpeg_size() { file -b "$1" | grep -oE '[0-9]+x[0-9]+' | tail -1; }

qm_user_config
mkdir -p "$QM_RUN/tree/.svn" "$QM_RUN/tree/sub"
printf 'alpha' > "$QM_RUN/tree/a.txt"
printf 'beta' > "$QM_RUN/tree/sub/b.txt"
printf 'hidden' > "$QM_RUN/tree/.svn/entries"
printf 'VF' > "$QM_RUN/short.vfs"
printf 'VFXX' > "$QM_RUN/bad.vfs"
printf 'outside' > "$QM_SCRATCH/outside.txt"
cat > "$QM_RUN/startup" <<'CONSOLE'
print-screen
play-sound data/sounds/no-such-sound.wav
play-sound
load-resource image data/GUI/console.png lonekey
load-resource texture data/GUI/console.png
set-video-mode 1234 567 1 24
set-video-mode 1024
set-video-mode 1024 768 0 24
print-screen shot-after-resize.jpg
vfs-clear
vfs-contains tree/a.txt
vfs-add tree
vfs-save no-such-dir/x.vfs
vfs-save round.vfs
vfs-clear
list-vfs-contents
vfs-load round.vfs
vfs-contains tree/sub/b.txt
vfs-extract extracted
vfs-load short.vfs
vfs-load bad.vfs
vfs-load missing.vfs
vfs-clear
vfs-add ../outside.txt
vfs-save evil.vfs
vfs-clear
vfs-load evil.vfs
vfs-extract jail
echo media-done
quit
CONSOLE
cat > "$QM_SCRATCH/expected" <<'LINES'
failed to play sound - data/sounds/no-such-sound.wav not found
usage: play-sound <filename>
usage: load-resource <type> <name> <key1> <value1> <key2> <value2> ...
Unknown resource type: texture
set-video-mode: 1234x567 at 24 bits per pixel is not a valid video mode
usage: set-video-mode <width> <height> <fullscreen> <bpp>
VFS is now clean and shiny.
VFS does NOT contain tree/a.txt
+ tree/a.txt
+ tree/sub/b.txt
Added 2 files. Use vfs-save to save changes to disk.
ERROR: VFS could not be saved to no-such-dir/x.vfs
VFS saved!
VFS is now clean and shiny.
VFS loaded. Probably..
VFS contains tree/sub/b.txt
Files extracted successfully!
Are you kidding me?
Bad file signature: VFX - "VFS" expected
File missing.vfs doesn't exist.
+ ../outside.txt
VFS saved!
VFS loaded. Probably..
ERROR: not every file could be extracted into jail
media-done 
LINES
qm_run_script
expect_status 0
log="$QM_USERDIR/stderr.log"
expect_sequence "$log" "$QM_SCRATCH/expected"

# The screenshot without a name: the user directory, a 14-digit local time, the window's size.
shots=("$QM_USERDIR"/screenshot*.jpg)
[ "${#shots[@]}" = 1 ] && [[ "$(basename "${shots[0]}")" =~ ^screenshot[0-9]{14}\.jpg$ ]] \
  || fail "no screenshot<14 digits>.jpg in the user directory: ${shots[*]}"
[ "$(jpeg_size "${shots[0]}")" = "800x600" ] || fail "screenshot $(jpeg_size "${shots[0]}"), expected 800x600"

# The valid mode resized the window and reached config.xml; the fullscreen mode
# the display has not reached nothing.
[ "$(jpeg_size "$QM_RUN/shot-after-resize.jpg")" = "1024x768" ] \
  || fail "screenshot after set-video-mode $(jpeg_size "$QM_RUN/shot-after-resize.jpg"), expected 1024x768"
grep -q 'width="1024" height="768"' "$QM_USERDIR/config.xml" || fail "config.xml lacks the new mode"
expect_no_line "$QM_USERDIR/config.xml" '1234'

# The round trip kept the bytes, and nothing under .svn was added.
[ "$(cat "$QM_RUN/extracted/tree/a.txt" 2>/dev/null)" = alpha ] || fail "extracted a.txt differs"
[ "$(cat "$QM_RUN/extracted/tree/sub/b.txt" 2>/dev/null)" = beta ] || fail "extracted b.txt differs"
expect_no_line "$log" ".svn"

# The "../" name wrote nothing outside its directory.
[ -e "$QM_RUN/outside.txt" ] && fail "vfs-extract wrote outside its directory"
[ "$(cat "$QM_SCRATCH/outside.txt")" = outside ] || fail "the file outside was changed"
[ "$(grep -c '^Files extracted successfully!$' "$log")" = 1 ] || fail "a failed extraction reported success"
[ "$(grep -c '^VFS saved!$' "$log")" = 2 ] || fail "a failed save reported success"
qm_finish
