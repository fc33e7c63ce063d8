# Escape in a waiting key reader of player 0's key-binding screen: the row
# shows its old key again (the same picture as before the click), the screen's
# Save and the options' Save then write that old key into the own scheme of
# config.xml.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
config="$QM_USERDIR/config.xml"
readings="$QM_SCRATCH/readings"
qm_shipped_config 1
# The first row of the keyboard-and-mouse scheme: walk up the screen, on W.
grep -q 'name="MoveUpAbs" key="119"' "$config" || fail "the shipped scheme does not walk up on W"

# Options at 400,270; player 0's set-keys button at 640,396; the first key
# reader at 320,162 (its field 282..358 x 152..172); Save at 271,498 on both
# screens. Each click on a button waits until the screen it opens shows.
s="$QM_SCRATCH"
cat > "$s/play.sh" <<EOF
win=\$(qm_focus_game) || exit 1
shot() { qm_shot_until "\$win" "$s/\$1.png" 30 qm_another "$s/\$2.png"; }
row() { timeout 20 import -window "\$win" -crop 76x20+282+152 +repage "$s/\$1.png" 2>/dev/null; }
# Pixels that differ between two pictures of the row.
differ() { compare -metric AE -fuzz 5% "$s/\$1.png" "$s/\$2.png" null: 2>&1 | cut -d' ' -f1; }
# The row changed from the picture given, or as it was in it.
changed() { row now; [ "\$(differ \$1 now)" -gt 20 ] 2>/dev/null; }
restored() { row now; [ "\$(differ \$1 now)" -le 20 ] 2>/dev/null; }
qm_shot_until "\$win" "$s/main.png" 30 qm_menu_up
qm_click \$win 400 270; shot options main
qm_click \$win 640 396; shot keys options
row before
# The game draws its own pointer and lights the row under it: the click's
# picture is taken against the lit row with the pointer on it, so only the
# reader changes it, and the old key's against the first picture, with the
# pointer off the row again.
xdotool mousemove --window "\$win" 320 162
qm_until 10 changed before && cp "$s/now.png" "$s/lit.png"
qm_click \$win 320 162
qm_until 10 changed lit
echo "waiting \$(differ lit now)" >> "$readings"
xdotool key Escape
xdotool mousemove --window "\$win" 790 590
qm_until 10 restored before
echo "after \$(differ before now)" >> "$readings"
rm -f "$config"
qm_click \$win 271 498; shot options2 keys
qm_click \$win 271 498
qm_wait_for "$config" 'name="MoveUpAbs"' 20
EOF
QM_BEFORE_CLOSE="bash '$s/play.sh'" qm_run_windowed "$log" "$QM_READY_MARK"
expect_status 0

reading() { sed -n "s/^$1 //p" "$readings" 2>/dev/null | head -1; }
waiting="$(reading waiting)" after="$(reading after)"
[ -n "$waiting" ] && [ "$waiting" -gt 20 ] 2>/dev/null || fail "the reader did not start waiting ($waiting pixels changed)"
[ -n "$after" ] && [ "$after" -le 20 ] 2>/dev/null || fail "after Escape the row does not show its old key ($after pixels differ)"
# The own scheme, now player 0's, walks up on W still.
own="$(sed -n '/controlsScheme player="0" name="\$CTRL_SET_USER"/,/<\/controlsScheme>/p' "$config" 2>/dev/null)"
[ -n "$own" ] || fail "no own scheme of player 0 in the written config.xml"
qm_holds "$own" -F 'name="MoveUpAbs" key="119"' || fail "the own scheme lost the key of walking up: $(grep MoveUpAbs <<<"$own")"
qm_finish
