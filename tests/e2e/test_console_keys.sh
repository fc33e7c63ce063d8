# The drop-down console driven by real key presses: F11 opens it, a typed
# command runs and prints into the log, the panel shows on screen, F11 closes
# it again, and the history survives in the user directory.
source "$(dirname "$0")/harness.sh"

qm_user_config
log="$QM_USERDIR/stderr.log"
shot="$QM_SCRATCH/console.png"
# The light panel is 800 wide and half the 600-pixel window high, and black
# text stands on its first lines. Found as the bounding box of what changed
# against the screen before F11 (the main menu lies under it).
changed() { convert "$QM_SCRATCH/before.png" "$1" -compose difference -composite -colorspace gray \
  -threshold 10% -format "%@" info: 2>/dev/null; }
# Checks for qm_shot_until: the main menu drawn; the panel fully down; the
# panel gone, but for the game's own 32 x 32 cursor.
menu() { qm_lit 800x600+0+0 5 "$1"; }
down() { local w h; read -r w h _ <<<"$(changed "$1" | tr 'x+' '  ')"; [ "${h:-0}" -ge 290 ] && [ "${w:-0}" -ge 790 ]; }
up() { local w h; read -r w h _ <<<"$(changed "$1" | tr 'x+' '  ')"; [ "${w:-999}" -le 32 ] && [ "${h:-999}" -le 32 ]; }
export -f changed menu down up
QM_BEFORE_CLOSE="
  win=\$(xdotool search --onlyvisible '' | head -1)
  xdotool windowfocus --sync \$win
  qm_shot_until \$win '$QM_SCRATCH/before.png' 30 menu
  xdotool key F11
  xdotool type --delay 40 'echo console works'; xdotool key Return
  qm_wait_for '$log' 'console works '
  qm_shot_until \$win '$shot' 30 down
  xdotool key F11
  qm_shot_until \$win '$QM_SCRATCH/closed.png' 30 up" \
  qm_run_windowed "$log" "CDrawableManager::CDrawableManager()"
expect_status 0
expect_line "$log" "]echo console works"
grep -qxF "console works " "$log" || fail "no echo output in stderr.log"
expect_order "$log" "]echo console works" "CSingletonCleaner::~CSingletonCleaner()" "CConsole::Cleanup()"

history="$QM_USERDIR/last_commands.console"
[ "$(sed -n 1p "$history")" = "echo console works" ] || fail "history line 1: $(sed -n 1p "$history")"
[ "$(wc -l < "$history")" = 1 ] || fail "history holds $(wc -l < "$history") lines, expected 1"

box="$(changed "$shot")"  # WxH+X+Y
read -r w h x y <<<"$(echo "$box" | tr 'x+' '  ')"
[ "${w:-0}" -ge 790 ] && [ "${w:-0}" -le 810 ] || fail "console panel $box, expected 800 wide"
[ "${h:-0}" -ge 290 ] && [ "${h:-0}" -le 310 ] || fail "console panel $box, expected 300 high"
dark="$(convert "$shot" -crop "200x40+${x:-0}+$((${y:-0} + 20))" +repage -colorspace gray txt:- 2>/dev/null |
  awk -F'[(,)]' 'NR > 1 && $3 + 0 < 30 { n++ } END { print n + 0 }')"
[ "$dark" -gt 50 ] || fail "no text drawn on the panel's first lines ($dark dark pixels)"
# Once the panel is gone the screen is as before, but for the game's own 32 x 32 cursor.
closed="$(changed "$QM_SCRATCH/closed.png")"
read -r cw ch _ <<<"$(echo "$closed" | tr 'x+' '  ')"
[ "${cw:-999}" -le 32 ] && [ "${ch:-999}" -le 32 ] || fail "console panel still shown after F11: $closed"
qm_finish
