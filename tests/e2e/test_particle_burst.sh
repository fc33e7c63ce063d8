# A particle burst in the real game: the start-up script loads an effects
# system (the shipped particle texture, a test particles file of one long,
# bright burst), a new game opens the town, and "show-graphical-effect" on the
# hero bursts there. The screenshot shows the white particles around the
# hero where there were none; "particles-info" counts the system's array.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
mkdir -p "$QM_RUN/e2e"
cat > "$QM_RUN/e2e/effects.xml" <<'XML'
<root type="effects-system">
	<prenderer config="data/effects/particle-renderer.xml"/>
	<particles config="e2e/particles.xml"/>
</root>
XML
# Bright white dots in a ring around the hero that stay for twenty seconds.
cat > "$QM_RUN/e2e/particles.xml" <<'XML'
<root type="particles">
	<emiter name="e2e-burst">
		<speed value="0.0000001"/>
		<life min="1" max="1"/>
		<size min="2" max="2"/>
		<rotation min="0" max="6.2832"/>
		<color r="255" g="255" b="255"/>
		<textures start="1" end="2"/>
		<circle ang-min="0" ang-max="6.2832" radius-min="0.3" radius-max="0.6"/>
		<mods><life min="0.05" max="0.05"/></mods>
	</emiter>
	<particlesystem name="e2e-burst" emiter="e2e-burst" affector="foo" count="20"/>
</root>
XML
cat > "$QM_RUN/startup" <<'CONSOLE'
add-effect-commands
effects-init e2e/effects.xml
echo e2e: startup script ran
CONSOLE
# The hero stands in the middle of the view: count near-white pixels around
# him, where the town's stones and grass have none. burst <png>: many more of
# them than before the effect, a check for qm_shot_until.
white() { convert "$1" -crop 240x240+280+180 +repage -colorspace gray -threshold 85% -format "%[fx:round(w*h*mean)]" info: 2>/dev/null; }
burst() { awk -v a="$(white "$s/before.png")" -v b="$(white "$1")" 'BEGIN { exit !(b - a > 100) }'; }
export -f white burst
export s
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  qm_shot_until \$win '$s/main.png' 30 qm_menu_up
  qm_click \$win 400 180; qm_shot_until \$win '$s/newgame.png' 30 qm_another '$s/main.png'
  qm_click \$win 400 288; qm_skip_opening '$log'
  xdotool mousemove --window \$win 790 590
  qm_shot_until \$win '$s/before.png' 30 qm_in_town
  qm_command '$log' 'show-graphical-effect e2e-burst player0'
  qm_shot_until \$win '$s/burst.png' 30 burst
  qm_command '$log' 'particles-info'" \
  qm_run_windowed "$log" "e2e: startup script ran"
expect_status 0
expect_no_line "$log" "ERROR:"

for shot in before burst; do [ -s "$s/$shot.png" ] || fail "no screenshot $shot"; done
before="$(white "$s/before.png")"; burst="$(white "$s/burst.png")"
awk -v a="${before:-0}" -v b="${burst:-0}" 'BEGIN { exit !(b - a > 100) }' ||
  fail "no burst around the hero ($burst white pixels against $before)"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
