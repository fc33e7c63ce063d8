# A save pack unpacked into the user directory may hold links. The game's own
# files there (the logs, the first-game marker) replace a link at their name
# by a fresh file, and a screenshot the player asks for replaces a dangling
# link or a hard link at its name: nothing outside the user directory is
# written, emptied or made.
source "$(dirname "$0")/harness.sh"

out="$QM_SCRATCH/outside"
mkdir -p "$out" "$QM_USERDIR" && chmod 700 "$QM_USERDIR"

# First start of a home holding the pack: no options yet, so the marker is made.
for name in stderr.log stdout.log first_game; do
  echo theirs > "$out/$name"
  ln -s "../../outside/$name" "$QM_USERDIR/$name"
done
qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0
for name in stderr.log stdout.log first_game; do
  [ "$(cat "$out/$name")" = theirs ] || fail "the file outside that $name linked to was written"
  [ -f "$QM_USERDIR/$name" ] && [ ! -L "$QM_USERDIR/$name" ] || fail "$name is not a fresh file of the user directory"
done
expect_line "$QM_USERDIR/stderr.log" "CGame::CGame()"

# The player's own screenshots, at a hard link to a file outside and at a dangling link.
qm_user_config
echo theirs > "$out/hard.png"
ln "$out/hard.png" "$QM_USERDIR/hard.png"
ln -s ../../outside/made.png "$QM_USERDIR/dangling.png"
cat > "$QM_RUN/startup" <<SCRIPT
print-screen "$QM_USERDIR/hard.png"
print-screen "$QM_USERDIR/dangling.png"
echo e2e: shots taken
quit
SCRIPT
qm_run_script
expect_status 0
grep -qF "e2e: shots taken" "$QM_USERDIR/stdout.log" "$QM_USERDIR/stderr.log" || fail "the start-up script did not run"
[ "$(cat "$out/hard.png")" = theirs ] || fail "the screenshot was written through the hard link"
[ ! -e "$out/made.png" ] || fail "the screenshot was written through the dangling link"
for name in hard.png dangling.png; do
  [ -f "$QM_USERDIR/$name" ] && [ ! -L "$QM_USERDIR/$name" ] || fail "$name is not a fresh file of the user directory"
  [ "$(head -c 4 "$QM_USERDIR/$name" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "$name holds no picture"
done

# A player who keeps the user directory on another disk: a link to it.
disk="$QM_SCRATCH/disk"
mv "$QM_USERDIR" "$disk"
ln -s "$disk" "$QM_USERDIR"
printf 'start-new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
qm_run_windowed "$QM_USERDIR/game.save" "exec post-new-game"
expect_status 0
[ -L "$QM_USERDIR" ] || fail "the linked user directory was replaced"
expect_line "$disk/stderr.log" "CGame::CGame()"
expect_line "$disk/game.save" "exec post-new-game"
qm_finish
