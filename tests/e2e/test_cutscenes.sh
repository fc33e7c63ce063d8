# Cutscenes in the real game: a new game opens with the shipped opening, and
# Escape skips it without opening the pause menu; a short one typed on the
# console plays from start to end (its picture covers the window, then the
# town shows again). The game's screenshots are compared pixel by pixel.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
s="$QM_SCRATCH"
cat > "$QM_RUN/short.xml" <<'XML'
<root type="cutscene">
	<setCamera time="0" size="100" positionx="0" positiony="0" duration="0"/>
	<setImage time="0" path="data/cutscene/dawn.jpg"/>
	<showText time="0" content="A short cutscene" duration="5"/>
	<setCamera time="0.5" size="50" positionx="100" positiony="100" duration="2"/>
</root>
XML
printf 'start-new-game\necho cutscene-test-ready\n' > "$QM_RUN/startup"
QM_BEFORE_CLOSE="
  win=\$(qm_game_window)
  xdotool windowfocus --sync \$win
  con() { xdotool key F11; sleep 0.4; xdotool type --delay 15 \"\$1\"; xdotool key Return; sleep 0.3; xdotool key F11; sleep 0.3; }
  shot() { xdotool mousemove --window \$win 790 590; sleep 0.2; import -window \$win '$s/'\$1.png; }
  # The first key after the window opens can be lost: a harmless line first.
  # The opening lasts some 20 s: it still plays after the warm-up.
  sleep 2; con 'echo warm-up'; sleep 0.5; shot new-game
  xdotool key Escape; sleep 1.5; shot before
  # A screenshot takes more than a second here: the 5 s cutscene is long
  # enough to be caught, and long over 10 s later.
  con 'play-cutscene short.xml'; shot during
  sleep 10; shot after
  con 'play-cutscene data/cutscene/opening.xml'; sleep 1.5; shot opening
  xdotool key Escape; sleep 1.5; shot skipped" \
  qm_run_windowed "$log" "cutscene-test-ready"
expect_status 0
expect_no_line "$log" "ERROR while reading"
expect_no_line "$log" "not found in the archive"

# Pixels that differ by more than a little between two screenshots.
changed() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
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
