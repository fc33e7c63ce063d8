# A save into a full disk: the user directory is a small file system of its
# own, filled up while the save screen is open. Saving into slot 0 then keeps
# the slot's previous save whole, stays on the save screen and says so there.
if [ -z "${QM_IN_NAMESPACE:-}" ]; then
  # A mount namespace of its own, so the small file system needs no privileges.
  QM_IN_NAMESPACE=1 exec unshare --user --map-root-user --mount bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"

qm_user_config
mv "$QM_USERDIR" "$QM_SCRATCH/user"
mkdir -p "$QM_USERDIR"
mount -t tmpfs -o size=2m tmpfs "$QM_USERDIR" || { fail "cannot mount the small file system"; qm_finish; }
cp -a "$QM_SCRATCH/user/." "$QM_USERDIR/"
printf '#20250101000000\nexec pre-new-game\n' > "$QM_USERDIR/game0.save"
cp "$QM_USERDIR/game0.save" "$QM_SCRATCH/previous.save"
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
printf 'start-new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"
echo "echo $QM_READY_MARK" >> "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  for _ in \$(seq 1 50); do win=\$(qm_game_window) && break; sleep 0.2; done
  xdotool windowfocus --sync \$win
  sleep 2; xdotool key Escape; sleep 1.5
  qm_click \$win 400 370; import -window \$win '$s/before.png'
  dd if=/dev/zero of='$QM_USERDIR/filler' bs=64k 2>/dev/null
  qm_click \$win 450 87; sleep 1; import -window \$win '$s/after.png'
  rm -f '$QM_USERDIR/filler'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
cmp -s "$QM_USERDIR/game0.save" "$s/previous.save" || fail "the previous save of the slot was changed"
ls "$QM_USERDIR" | grep -qE '\.(new|tmp[0-9]+)$' && fail "a half-written file was left behind"
# Still the save screen, now with the failure line under the slots.
[ -s "$s/after.png" ] || fail "no screenshot after the save"
same() { cmp -s <(convert "$1" -crop "$3" +repage gray:-) <(convert "$2" -crop "$3" +repage gray:-); }
same "$s/before.png" "$s/after.png" 400x40+112+420 && fail "no failure shown on the save screen"
same "$s/before.png" "$s/after.png" 700x40+100+200 || fail "the save screen did not stay"
umount "$QM_USERDIR"
qm_finish
