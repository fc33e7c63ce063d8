# A slot dragged on the character window shows its icon under the pointer and
# nothing else: the top-left corner of the window stays the starry background
# while the drag is under way (no plain square of the dragged image's empty
# second picture). The slot goes back where it was when dropped on itself.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"
save="$QM_USERDIR/game.save"
readings="$QM_SCRATCH/readings"

# The keyboard scheme for player 0: "b" opens the character window.
qm_shipped_config 0
printf 'start-new-game new-game\nplay-cutscene skip-opening.xml\n' > "$QM_RUN/startup"

# The bar's first slot sits at (216, 570) of the 800 x 600 window; the drag
# holds it at (400, 300), where the icon covers the 50 x 48 pixels right and
# below the pointer and the cursor only the first 32.
cat > "$QM_SCRATCH/play.sh" <<EOF
win=\$(qm_focus_game) || exit 1
shot() { timeout 20 import -window "\$win" "$QM_SCRATCH/shot.png" 2>/dev/null; }
mean() { convert "$QM_SCRATCH/shot.png" -crop "\$1" +repage -colorspace gray -format "%[fx:100*mean]" info: 2>/dev/null; }
dark() { awk -v a="\${1:-100}" 'BEGIN { exit !(a < 25) }'; }
# The window is up once the HUD's portrait in the corner gives way to the sky.
opened() { shot && dark "\$(mean 64x64+0+0)"; }
xdotool key b
qm_until 30 opened
echo "before \$(mean 64x64+0+0)" >> "$readings"
sky="\$(mean 12x10+436+336)"
xdotool mousemove --window "\$win" 216 570
xdotool mousedown 1
xdotool mousemove --window "\$win" 300 400
xdotool mousemove --window "\$win" 400 300
# The icon follows the pointer: the sky there has changed.
dragged() {
  shot && icon="\$(mean 12x10+436+336)" &&
    awk -v a="\$icon" -v b="\$sky" 'BEGIN { d = a - b; exit !(d > 8 || d < -8) }'
}
if qm_until 30 dragged; then
  echo "icon \$icon" >> "$readings"
  echo "during \$(mean 64x64+0+0)" >> "$readings"
fi
xdotool mousemove --window "\$win" 216 570
xdotool mouseup 1
EOF
QM_BEFORE_CLOSE="bash '$QM_SCRATCH/play.sh'" qm_run_windowed "$save" "new-player 0"
expect_status 0

reading() { sed -n "s/^$1 //p" "$readings" 2>/dev/null | head -1; }
before="$(reading before)" icon="$(reading icon)" during="$(reading during)"
[ -n "$before" ] && awk -v a="$before" 'BEGIN { exit !(a < 25) }' || fail "the character window did not open (corner $before)"
[ -n "$icon" ] || fail "no icon followed the pointer during the drag"
[ -n "$during" ] && ! qm_exceeds "$during" "$before" 5 ||
  fail "the corner brightened during the drag: $before before, $during during"
qm_finish
