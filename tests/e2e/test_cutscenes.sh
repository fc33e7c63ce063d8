# Cutscenes in the real game: a new game opens with the shipped opening, and
# Escape skips it without opening the pause menu; a short one run by a console
# line plays from start to end (its picture covers the window, then the
# town shows again). The game's screenshots are compared pixel by pixel.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
cat > "$QM_RUN/short.xml" <<'XML'
<root type="cutscene">
	<setCamera time="0" size="100" positionx="0" positiony="0" duration="0"/>
	<setImage time="0" path="data/cutscene/dawn.jpg"/>
	<showText time="0" content="A short cutscene" duration="10"/>
	<setCamera time="0.5" size="50" positionx="100" positiony="100" duration="2"/>
</root>
XML
printf 'start-new-game\necho cutscene-test-ready\n' > "$QM_RUN/startup"
# A cutscene's caption box lies dark and even across the window's foot, where
# the town shows its stones and grass: caption <png> / no_caption <png>, checks
# for qm_shot_until. near <other png> <png>: the town as in the other shot.
caption() { qm_dark 600x30+100+530 20 "$1"; }
changed() { qm_pixels_changed "$1" "$2"; }
covers() { [ "$(changed "$1" "$2")" -gt 300000 ] 2>/dev/null; }
near() { [ "$(changed "$1" "$2")" -lt 60000 ] 2>/dev/null; }
# settled <png>: the town in play, its caption box gone, and the same as the
# shot before this one: the town the later shots are held against is the one
# the game goes on showing, not a frame the skip passed through on its way.
settled() { local last="${1%.png}.last.png"
  qm_past_tale "$1" && [ -s "$last" ] && [ "$(changed "$last" "$1")" -lt 2000 ] 2>/dev/null
  local ok=$?; cp "$1" "$last"; return $ok; }
export -f caption changed covers near settled
# Each shot waits until the window shows what the step must; the lines run by
# F8, so no console panel covers a shot. The short cutscene lasts ten seconds,
# long enough to be caught by a slow screenshot.
QM_BEFORE_CLOSE="
  win=\$(qm_focus_game)
  cmd() { qm_command '$log' \"\$@\"; }
  shot() { qm_shot_until \$win '$s/'\$1.png 30 \"\${@:2}\"; }
  xdotool mousemove --window \$win 790 590
  # The opening lasts some 20 s: it still plays once the game reads keys.
  cmd 'echo warm-up'; shot new-game caption
  xdotool key Escape; shot before settled
  cmd 'play-cutscene short.xml'; shot during covers '$s/before.png'
  shot after near '$s/before.png'
  cmd 'play-cutscene data/cutscene/opening.xml'; shot opening covers '$s/before.png'
  xdotool key Escape; shot skipped near '$s/before.png'" \
  qm_run_windowed "$log" "cutscene-test-ready"
expect_status 0
expect_no_line "$log" "ERROR while reading"
expect_no_line "$log" "not found in the archive"

# differ <a> <b> <more|less> <pixels> <what>
differ() {
  if [ ! -s "$s/$1.png" ] || [ ! -s "$s/$2.png" ]; then fail "no screenshots $1 and $2"; return; fi
  local n
  n="$(changed "$s/$1.png" "$s/$2.png")"
  if [ "$3" = more ]; then
    awk -v n="${n:-0}" -v m="$4" 'BEGIN { exit !(n > m) }' || fail "$5: only ${n:-0} pixels differ"
  else
    awk -v n="${n:-0}" -v m="$4" 'BEGIN { exit !(n < m) }' || fail "$5: ${n:-0} pixels differ"
  fi
}
# The window has 480000 pixels: a cutscene covers it, the town behind it does not change much.
differ before new-game more 300000 "a new game does not open with the opening"
differ before during more 300000 "the short cutscene's picture does not cover the window"
differ before after less 60000 "after the short cutscene the town is not back"
differ before opening more 300000 "the opening does not cover the window"
differ before skipped less 60000 "after Escape the town is not back (or the pause menu is open)"
[ -n "${QM_KEEP_SHOTS:-}" ] && cp "$s"/*.png "$QM_KEEP_SHOTS"/
qm_finish
