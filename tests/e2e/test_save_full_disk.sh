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
# The save screen shows once it is another than the pause menu; the failure,
# once a line shows under the slots.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  qm_shot_until \$win '$s/town.png' 30 qm_in_town
  xdotool key Escape; qm_shot_until \$win '$s/pause.png' 30 qm_menu_up
  qm_click \$win 400 370; qm_shot_until \$win '$s/before.png' 30 qm_another '$s/pause.png'
  dd if=/dev/zero of='$QM_USERDIR/filler' bs=64k 2>/dev/null
  qm_click_until \$win 450 87 30 qm_shot_check \$win '$s/after.png' qm_changed 400x40+112+420 '$s/before.png'
  rm -f '$QM_USERDIR/filler'" \
  qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0
cmp -s "$QM_USERDIR/game0.save" "$s/previous.save" || fail "the previous save of the slot was changed"
qm_holds "$(ls "$QM_USERDIR")" -E '\.(new|tmp[0-9]+)$' && fail "a half-written file was left behind"
# Still the save screen, now with the failure line under the slots.
[ -s "$s/after.png" ] || fail "no screenshot after the save"
same() { cmp -s <(convert "$1" -crop "$3" +repage gray:-) <(convert "$2" -crop "$3" +repage gray:-); }
same "$s/before.png" "$s/after.png" 400x40+112+420 && fail "no failure shown on the save screen"
same "$s/before.png" "$s/after.png" 700x40+100+200 || fail "the save screen did not stay"
umount "$QM_USERDIR"
qm_finish
