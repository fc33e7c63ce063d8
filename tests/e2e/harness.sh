# End-to-end harness, sourced by the test_*.sh scripts. It runs the real game
# in a scratch working directory (data/ and bin/ linked in) with a throw-away
# HOME, under Xvfb with Mesa's software OpenGL and OpenAL's null backend.
#
# Environment from CTest: QM_ROOT (project root), QM_BIN (directory with the
# programs), QM_XCLOSE (the tool that sends a window close request). Each test
# gets a virtual display of its own (qm_display), so tests run in parallel.
set -uo pipefail

: "${QM_ROOT:?QM_ROOT not set}"
: "${QM_BIN:?QM_BIN not set}"
: "${QM_XCLOSE:=}"

export QM_SCRATCH="$(mktemp -d /tmp/quillmoor-e2e.XXXXXX)"
source "$QM_ROOT/scripts/xvfb.sh"
trap 'xvfb_stop; rm -rf "$QM_SCRATCH"' EXIT
export HOME="$QM_SCRATCH/home"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
export QM_RUN="$QM_SCRATCH/run"
QM_USERDIR="$HOME/.Quillmoor"
QM_OUT="$QM_SCRATCH/terminal.out"   # what the game left on the terminal
QM_ERR="$QM_SCRATCH/terminal.err"
QM_STATUS=0
mkdir -p "$HOME" "$QM_RUN"
ln -s "$QM_ROOT/data" "$QM_RUN/data"
mkdir -p "$QM_RUN/bin"
for program in "$QM_BIN"/*; do ln -s "$program" "$QM_RUN/bin/"; done

QM_FAILURES=0

# A new game opens with the elder's tale, which holds the game still until it
# ends or Escape skips it. A script skips it with "play-cutscene
# skip-opening.xml" after its start-new-game: a file of another type ends the
# cutscene and shows nothing.
echo '<root type="none"/>' > "$QM_RUN/skip-opening.xml"

fail() { echo "FAIL: $*" >&2; QM_FAILURES=$((QM_FAILURES + 1)); }

# qm_fail_later <text>: a failure found in the game's display (QM_BEFORE_CLOSE
# runs in a shell of its own), counted by qm_finish.
qm_fail_later() { echo "$*" >>"$QM_SCRATCH/failures"; }
export -f qm_fail_later

# A user config.xml with fullscreen off, so no first-run fullscreen question is asked.
qm_user_config() {
  mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
  cat > "$QM_USERDIR/config.xml" <<'XML'
<root type="config" version="1">
	<video width="800" height="600" fs="0" bpp="24" vsync="0" />
	<audio sound="0.000000" music="0.000000" stereo="1" />
	<locale lang="en" />
</root>
XML
}

# qm_shipped_config <controls scheme of player 0>: a fresh user directory whose
# config.xml is the shipped one with sound, music and vsync off and player 0 on
# that scheme.
qm_shipped_config() {
  rm -rf "$QM_USERDIR" && mkdir -p "$QM_USERDIR" && chmod 700 "$QM_USERDIR"
  sed -e 's/sound="[^"]*"/sound="0.000000"/' -e 's/music="[^"]*"/music="0.000000"/' -e 's/vsync="1"/vsync="0"/' \
    -e "s/<controls controls=\"[0-9]*\" player=\"0\"/<controls controls=\"$1\" player=\"0\"/" \
    "$QM_ROOT/data/config.xml" > "$QM_USERDIR/config.xml"
}

# Runs the game without a display and without waiting for a window: for the
# switches that end the program before the game loop. Usage: qm_run_plain args...
qm_run_plain() {
  (cd "$QM_RUN" && timeout "$(qm_seconds 60)" ./bin/quillmoor "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
}

# Gives the test its own virtual display (exported as DISPLAY), started on first
# use and kept for the test's later runs. Windowed tests run in parallel, each
# on the display it was given.
qm_display() {
  [ -n "$XVFB_PID" ] && return 0
  xvfb_start "$QM_SCRATCH" || { fail "no virtual display"; return 1; }
}

# Deadlines. A test waits for what it then checks (a log line, a save line, a
# screenshot region), each wait bounded by a generous deadline that stretches
# by QM_SLOW on a slow or busy machine; the checks stay the same. Set it with
# QUILLMOOR_E2E_SLOW; by default it is 1, 2 on two cores or fewer, doubled when
# the machine's load is above its cores, and raised further when the game took
# long to show its first window (qm_run_windowed).
qm_default_slow() {
  local load _
  read -r load _ </proc/loadavg
  awk -v c="$(nproc)" -v o="$(getconf _NPROCESSORS_ONLN)" -v l="$load" \
    'BEGIN { s = c <= 2 ? 2 : 1; if (l > o) s *= 2; print s }'
}
export QM_SLOW="${QUILLMOOR_E2E_SLOW:-$(qm_default_slow)}"

# qm_seconds <seconds>: that deadline on this machine, in whole seconds.
qm_seconds() { awk -v s="$1" -v k="$QM_SLOW" 'BEGIN { t = s * k; print (t == int(t)) ? t : int(t) + 1 }'; }
export -f qm_seconds

# qm_until <seconds> <command> [args...]: runs the command until it succeeds;
# status 1 when the deadline passes first. Usable in QM_BEFORE_CLOSE.
qm_until() {
  local end
  end=$((SECONDS + $(qm_seconds "$1")))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05  # the poll's pace
  done
}
export -f qm_until

# qm_wait_for <file> <text> [seconds]: waits up to that long (30 s by default)
# for the text to appear in the file; status 1 if it did not. Also usable in
# QM_BEFORE_CLOSE: a typed command's echoed line says the game has read it.
qm_wait_for() { qm_until "${3:-30}" grep -qF -- "$2" "$1" 2>/dev/null; }
export -f qm_wait_for

# qm_wait_lines <file> <regex> <n> [seconds]: waits until at least n lines of
# the file match the extended regex. Usable in QM_BEFORE_CLOSE.
qm_has_lines() { [ "$(grep -cE -- "$2" "$1" 2>/dev/null)" -ge "$3" ]; }
qm_wait_lines() { qm_until "${4:-30}" qm_has_lines "$1" "$2" "$3"; }
export -f qm_has_lines qm_wait_lines

# qm_holds <text> <grep arguments>: a line of the text matches. The text goes
# in as a here-string: piped from echo under pipefail, a grep -q that stops at
# an early match makes the echo's next line a broken pipe, and the check fails
# on a busy machine though the line is there. An empty text has no line.
qm_holds() { local text="$1"; shift; [ -n "$text" ] && grep -q "$@" <<<"$text"; }
export -f qm_holds

# qm_command <log> <console line>...: runs the lines as the game's F8 key runs
# its script, pressed in the focused game window, and waits until the game has
# run them (a numbered echo after them reaches the log). Unlike the console,
# nothing opens: the world goes on and the next key reaches the game. Usable in
# QM_BEFORE_CLOSE; status 1 when the lines did not run in time.
qm_command() {
  local log="$1" n
  shift
  n=$(( $(cat "$QM_SCRATCH/commands" 2>/dev/null || echo 0) + 1 ))
  echo "$n" >"$QM_SCRATCH/commands"
  printf '%s\n' "$@" "echo qm-command-$n" >"$QM_RUN/F8.new" && mv "$QM_RUN/F8.new" "$QM_RUN/F8"
  xdotool key F8
  qm_until 30 grep -qxE -- "qm-command-$n ?" "$log"
}
export -f qm_command

# The game's window on this display, 800 x 600 (the size of the test's user
# config) unless QM_WINDOW_SIZE says another; status 1 when there is none.
# Usable in QM_BEFORE_CLOSE. A test's display can be chosen with
# QM_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH) before its first run.
qm_game_window() {
  local w
  for w in $(xdotool search --onlyvisible '' 2>/dev/null); do
    # A window may go between the search and this look (the game's first one).
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: ${QM_WINDOW_SIZE:-800x600}\$" && { echo "$w"; return 0; }
  done
  return 1
}
export -f qm_game_window

# Focuses the game's window and prints its id: win=$(qm_focus_game). Usable in
# QM_BEFORE_CLOSE.
qm_focus_game() {
  local win
  win=$(qm_game_window) || return 1
  xdotool windowfocus --sync "$win"
  echo "$win"
}
export -f qm_focus_game

# qm_click <window> <x> <y>: a left click at window pixels, its move, press
# and release far enough apart for the GUI to see each as an event of its own.
# What the click makes happen is for the caller to wait for. Usable in
# QM_BEFORE_CLOSE.
qm_click() {
  xdotool mousemove --window "$1" "$2" "$3"; sleep 0.3
  xdotool mousedown 1; sleep 0.2; xdotool mouseup 1
}
export -f qm_click

# qm_click_until <window> <x> <y> <seconds> <check> [args...]: clicks at the
# point until the check succeeds, each click given two seconds (stretched) to
# show its effect: a screen can show a moment before it takes clicks.
# qm_double_until: the same with a double click, as a load screen's slot
# takes it. Only for clicks that do nothing once their effect has come.
# Usable in QM_BEFORE_CLOSE.
qm_click_then() { qm_click "$1" "$2" "$3"; qm_until 2 "${@:4}"; }
qm_double_then() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 60 1; qm_until 2 "${@:4}"; }
qm_click_until() { qm_until "$4" qm_click_then "$1" "$2" "$3" "${@:5}"; }
qm_double_until() { qm_until "$4" qm_double_then "$1" "$2" "$3" "${@:5}"; }
export -f qm_click_then qm_double_then qm_click_until qm_double_until

# qm_drag <window> <x> <y> <via x> <via y> <to x> <to y>: a left-button drag
# through a middle point, slow enough for the GUI to lift and drop. What the
# drop makes happen is for the caller to wait for. Usable in QM_BEFORE_CLOSE.
qm_drag() {
  xdotool mousemove --window "$1" "$2" "$3"; sleep 0.3
  xdotool mousedown 1; sleep 0.3
  xdotool mousemove --window "$1" "$4" "$5"; sleep 0.3
  xdotool mousemove --window "$1" "$6" "$7"; sleep 0.3
  xdotool mouseup 1
}
export -f qm_drag

# qm_tap <window> <x> <y>: a left click at window pixels without pauses: the
# game reads the move, the press and the release in their order. What the
# click does is for the caller to wait for. Usable in QM_BEFORE_CLOSE.
qm_tap() { xdotool mousemove --window "$1" "$2" "$3" mousedown 1 mouseup 1; }
export -f qm_tap

# qm_hold <key> <seconds>: the key held down that long, as a player holds it:
# the pause is the input itself. Usable in QM_BEFORE_CLOSE.
qm_hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
export -f qm_hold

# qm_game_time <log> <seconds>: waits until that long has passed in the
# game's own time: a console block (the F8 key, no order for the hero) waits
# that long by the world's steps. Status 1 when it did not end in time.
# Usable in QM_BEFORE_CLOSE.
qm_game_time() {
  local n
  n=$(( $(cat "$QM_SCRATCH/commands" 2>/dev/null || echo 0) + 1 ))
  qm_command "$1" '[' "delay $2" "echo qm-waited-$n" ']' &&
    qm_until "$(awk -v s="$2" 'BEGIN { print 30 + 2 * s }')" grep -qxE -- "qm-waited-$n ?" "$1"
}

# qm_walk <log> <key> <seconds>: the key held down for that long in the
# game's own time, so the hero walks as far on any machine: the wait begins
# once the press has reached the game (its F8 key comes after it), and the key
# is let go when it has ended. Usable in QM_BEFORE_CLOSE.
qm_walk() {
  xdotool keydown "$2"
  qm_game_time "$1" "$3"
  local status=$?
  xdotool keyup "$2"
  return $status
}
export -f qm_game_time qm_walk

# qm_mana <log> [first|last]: the hero's mana in the first or last (by
# default) "mana: N/M" reading of display-abilities, as a number. qm_less <a>
# <b>: a is a number below b. Usable in QM_BEFORE_CLOSE.
qm_mana() {
  grep '^mana: ' "$1" 2>/dev/null | { [ "${2:-last}" = first ] && head -1 || tail -1; } |
    sed -E 's|^mana: ([-0-9.e]+)/.*|\1|'
}
qm_less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a ~ /^-?[0-9]/ && b ~ /^-?[0-9]/ && a + 0 < b + 0) }'; }
export -f qm_mana qm_less

# Screenshot readings, 0..100 over a region WxH+X+Y of a PNG:
# qm_mean <png> <region>: its mean brightness; qm_channel <png> <region> <r|g|b>:
# the mean of one channel. qm_exceeds <a> <b> <margin>: a is above b by more
# than the margin (an empty reading counts 0).
qm_mean() { convert "$1" -crop "$2" +repage -colorspace gray -format "%[fx:100*mean]" info: 2>/dev/null; }
qm_channel() { convert "$1" -crop "$2" +repage -format "%[fx:100*mean.$3]" info: 2>/dev/null; }
qm_exceeds() { awk -v a="${1:-0}" -v b="${2:-0}" -v d="$3" 'BEGIN { exit !(a - b > d) }'; }

# qm_shot <window> <png>: a screenshot of the window.
# qm_shot_until <window> <png> <seconds> <check> [args...]: screenshots until
# "check args... png" succeeds; the last one stays in the file. Usable in
# QM_BEFORE_CLOSE. A shot and its reading cost a core some tenths of a second:
# a miss waits a little before the next, leaving the core to the game.
# An import that hangs (seen once as a window was made again) is ended, so a
# wait tries again instead of stopping there for good.
qm_shot() { timeout 20 import -window "$1" "$2" 2>/dev/null; }
qm_shot_check() { qm_shot "$1" "$2" && "${@:3}" "$2" || { sleep 0.25; false; }; }
qm_shot_until() { qm_until "$3" qm_shot_check "$1" "$2" "${@:4}"; }
export -f qm_shot qm_shot_check qm_shot_until

# qm_lit <region> <at least> <png> / qm_dark <region> <below> <png>: the mean
# brightness of the region; qm_changed <region> <other png> <png>: the region
# differs from the other screenshot's; qm_same <region> <other png> <png>: it
# does not. Checks for qm_shot_until.
qm_lit() { qm_exceeds "$(qm_mean "$3" "$1")" "$2" 0; }
qm_dark() { ! qm_lit "$@"; }
qm_same() { cmp -s <(convert "$2" -crop "$1" +repage gray:- 2>/dev/null) <(convert "$3" -crop "$1" +repage gray:- 2>/dev/null); }
qm_changed() { ! qm_same "$@"; }
export -f qm_lit qm_dark qm_same qm_changed qm_mean qm_channel qm_exceeds

# qm_menu_up <png>: a menu's night-blue backdrop fills the window;
# qm_in_town <png>: the town's grass does. Checks for qm_shot_until: a menu
# opened, or left for the game again, without sleeping for it.
qm_blue_over_green() { convert "$1" -format "%[fx:100*(mean.b-mean.g)]" info: 2>/dev/null; }
qm_menu_up() { qm_exceeds "$(qm_blue_over_green "$1")" 0 5; }
qm_in_town() { qm_exceeds 0 "$(qm_blue_over_green "$1")" 5; }
export -f qm_blue_over_green qm_menu_up qm_in_town

# qm_another <other png> <png>: another screen than the one in the other shot,
# as a click on a menu's button opens it: more pixels differ than the game's
# own pointer covers wherever the click left it. A check for qm_shot_until.
qm_another() { [ "$(qm_pixels_changed "$1" "$2")" -gt 20000 ] 2>/dev/null; }
export -f qm_another

# qm_gap <seconds>: that pause stretched by QM_SLOW, for "holds still" checks:
# a slow machine's frames come further apart, and two grabs within one frame
# are alike whatever moves. Usable in QM_BEFORE_CLOSE.
qm_gap() { awk -v s="$1" -v k="$QM_SLOW" 'BEGIN { print s * k }'; }
export -f qm_gap

# qm_grab <window> <region> <file>: the raw pixels of a region WxH+X+Y of the
# window, cheap enough to poll. qm_grab_changed <window> <region> <earlier
# grab> <file>: a new grab differs from the earlier one. Usable in
# QM_BEFORE_CLOSE, with qm_until.
qm_grab() { timeout 20 import -window "$1" -crop "$2" +repage rgb:"$3" 2>/dev/null; }
qm_grab_changed() { qm_grab "$1" "$2" "$4" && ! cmp -s "$3" "$4"; }
export -f qm_grab qm_grab_changed

# qm_pixels_changed <png> <png>: how many pixels differ by more than a little
# between two screenshots (ImageMagick's compare reports it on its standard
# error).
qm_pixels_changed() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
export -f qm_pixels_changed

# qm_logged <file> <command> [args...]: runs a program that is not the game
# with its standard output and error in the file, for the failure message.
qm_logged() {
  local file="$1"
  shift
  "$@" >"$file" 2>&1
}

# qm_in_tale <png>: the opening's picture under its dark caption box across
# the window's foot, no menu; qm_past_tale <png>: the town in play, its foot
# lit where the caption box lay. Checks for qm_shot_until.
qm_in_tale() { qm_dark 600x30+100+530 20 "$1" && ! qm_menu_up "$1"; }
qm_past_tale() { qm_in_town "$1" && qm_lit 600x30+100+530 20 "$1"; }
export -f qm_in_tale qm_past_tale

# qm_skip_opening <log>: right after the click that starts a new game from the
# menu, waits for its opening cutscene to show, skips it with Escape and waits
# for the town. When the tale or the town did not show, the test fails
# (qm_fail_later) and the status is 1. Usable in QM_BEFORE_CLOSE.
qm_skip_opening() {
  local win shot="$QM_SCRATCH/opening.png"
  qm_wait_for "$1" "Parsing XML file: data/cutscene/opening.xml" 20 &&
    win=$(qm_game_window) && qm_shot_until "$win" "$shot" 20 qm_in_tale ||
    { qm_fail_later "no opening cutscene showed to skip"; return 1; }
  xdotool key Escape
  # The tale runs 21.8 s by its own clock, which never runs ahead of the
  # wall's: on a quick machine (QM_SLOW 1) the town must show well before the
  # tale could end by itself. A slow machine stretches the deadline instead of
  # failing a skip it reads late.
  qm_shot_until "$win" "$shot" 12 qm_past_tale ||
    { qm_fail_later "Escape did not skip the opening cutscene"; return 1; }
}
export -f qm_skip_opening

# The line the harness's own start-up script prints: once it is in the log the
# window is open and the main loop is about to run.
QM_READY_MARK="e2e: startup script ran"

# Runs the game under Xvfb until its window is closed from outside (a close
# request as a window manager sends it), once the given line has appeared in
# the log, written there by this run (a log or save an earlier run left with
# that line is no cue). When the test wrote no "startup" script into $QM_RUN,
# one that prints $QM_READY_MARK is used and waited for as well. When
# QM_BEFORE_CLOSE is set, that command runs in the same display just before
# the close request.
# The whole run may take QM_RUN_SECONDS (120 by default, stretched by QM_SLOW);
# past that the game is stopped and the status is 124, as timeout gives.
# A start that takes longer than QM_QUICK_START seconds raises QM_SLOW for the
# rest of the test, in proportion, and the whole run's limit with it: the
# limit is reckoned once the start has been timed.
# Usage: qm_run_windowed <log file to watch> <ready line> args...
QM_QUICK_START=5
qm_run_windowed() {
  local watch="$1" ready="$2" mark="" own_startup=0 arg
  shift 2
  # Without the close tool the run could only end by its outer time limit.
  if [ ! -x "$QM_XCLOSE" ]; then
    echo "FAIL: QM_XCLOSE ('$QM_XCLOSE') is not the close tool: set it to build/tests/xclose (ctest sets it)" >&2
    exit 1
  fi
  qm_display || { QM_STATUS=99; return; }
  if [ ! -e "$QM_RUN/startup" ]; then
    echo "echo $QM_READY_MARK" > "$QM_RUN/startup"
    own_startup=1
    mark="$QM_READY_MARK"
    # A quick-loaded map takes the start-up script's place.
    for arg in "$@"; do [ "$arg" = --quick-load-map ] && mark=""; done
  fi
  rm -f "$QM_SCRATCH/start-seconds" "$QM_SCRATCH/slow"
  QM_WATCH="$watch" QM_READY="$ready" QM_MARK="$mark" QM_XCLOSE="$QM_XCLOSE" QM_QUICK_START="$QM_QUICK_START" \
    QM_BEFORE_CLOSE="${QM_BEFORE_CLOSE:-}" QM_RUN_LIMIT="${QM_RUN_SECONDS:-120}" bash -c '
      cd "$0" || exit 99
      # The watched file as an earlier run left it: its lines are no cue of
      # this one until the game has written it anew.
      identity() { stat -c "%i %s %y" -- "$QM_WATCH" 2>/dev/null; }
      left_by_earlier=$(identity)
      ./bin/quillmoor "$@" </dev/null >"$QM_OUT_FILE" 2>"$QM_ERR_FILE" &
      pid=$!
      seen() { [ -z "$1" ] || { [ "$(identity)" != "$left_by_earlier" ] && grep -qF -- "$1" "$QM_WATCH" 2>/dev/null; }; }
      gone() { ! kill -0 $pid 2>/dev/null; }
      started() { seen "$QM_READY" && seen "$QM_MARK" || gone; }
      # Past the limit: the game is ended as timeout would end it.
      overrun() {
        echo "qm_run_windowed: $1" >&2
        kill $pid 2>/dev/null; qm_until 10 gone || kill -9 $pid 2>/dev/null
        wait $pid 2>/dev/null
        exit 124
      }
      begun=$(date +%s%N)
      # A start that never came is no measure of the machine: no raise then.
      if qm_until 60 started; then
        took=$(( ($(date +%s%N) - begun) / 1000000 ))
        QM_SLOW=$(awk -v t="$took" -v q="$QM_QUICK_START" -v k="$QM_SLOW" \
          "BEGIN { s = t / 1000 / q; s = (s == int(s)) ? s : int(s) + 1; print (s > k ? s : k) }")
      else
        took=$(( ($(date +%s%N) - begun) / 1000000 ))
      fi
      echo "$took" >"$QM_SCRATCH/start-seconds"
      echo "$QM_SLOW" >"$QM_SCRATCH/slow"
      limit=$(qm_seconds "$QM_RUN_LIMIT")
      left=$(( limit - took / 1000 ))
      [ "$left" -gt 0 ] || overrun "the game took longer than the whole run'"'"'s $limit s to start"
      # timeout ends the steps'"'"' whole process group, their waits with them.
      if [ -n "${QM_BEFORE_CLOSE:-}" ]; then
        steps=$SECONDS
        timeout "$left" bash -c "$QM_BEFORE_CLOSE"
        [ $? != 124 ] || [ $((SECONDS - steps)) -lt "$left" ] || overrun "the run took longer than its $limit s"
      fi
      close() { gone || { "$QM_XCLOSE" >/dev/null 2>&1; false; }; }
      qm_until 10 close || overrun "the game did not close on request"
      wait $pid
    ' "$QM_RUN" "$@"
  QM_STATUS=$?
  # The raise holds for the rest of the test.
  [ -s "$QM_SCRATCH/slow" ] && QM_SLOW="$(cat "$QM_SCRATCH/slow")"
  if [ "$own_startup" = 1 ]; then rm -f "$QM_RUN/startup"; fi
}
export QM_OUT_FILE="$QM_OUT" QM_ERR_FILE="$QM_ERR"

# Runs the game under Xvfb until the "startup" script that the test wrote into
# $QM_RUN quits it; a run still going after 60 s (stretched by QM_SLOW) is
# stopped and fails the test.
# Usage: qm_run_script args...
qm_run_script() {
  qm_display || { QM_STATUS=99; return; }
  local limit
  limit="$(qm_seconds 60)"
  (cd "$QM_RUN" && timeout "$limit" ./bin/quillmoor "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
  if [ "$QM_STATUS" = 124 ]; then fail "the game did not quit by itself within $limit s"; fi
}

# qm_start_game [args...]: starts the game in the background under Xvfb, its
# terminal output in the harness's files, and sets QM_PID; for tests that end
# the game themselves (qm_kill_game).
qm_start_game() {
  qm_display || return 1
  (cd "$QM_RUN" && exec ./bin/quillmoor "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR") &
  QM_PID=$!
}

# qm_kill_game: ends the game of qm_start_game at once, as a power cut would.
qm_kill_game() {
  kill -9 "$QM_PID" 2>/dev/null
  wait "$QM_PID" 2>/dev/null
}

expect_status() {
  [ "$QM_STATUS" = "$1" ] || fail "exit status $QM_STATUS, expected $1"
}

# expect_line <file> <exact line>
expect_line() {
  grep -qxF -- "$2" "$1" 2>/dev/null || fail "no line '$2' in $(basename "$1")"
}

expect_no_line() {
  ! grep -qF -- "$2" "$1" 2>/dev/null || fail "unexpected '$2' in $(basename "$1")"
}

# expect_order <file> <line>...: the lines appear in this order.
expect_order() {
  local file="$1" last=0 n
  shift
  for line in "$@"; do
    n="$(grep -nxF -- "$line" "$file" | head -1 | cut -d: -f1)"
    if [ -z "$n" ]; then fail "no line '$line' in $(basename "$file")"; return; fi
    if [ "$n" -le "$last" ]; then fail "'$line' out of order in $(basename "$file")"; fi
    last="$n"
  done
}

# qm_normalise <file>: the file with this run's paths, dates, clock times and
# fractional durations replaced by fixed words, for exact comparison.
qm_normalise() {
  sed -E -e "s|$QM_USERDIR|<userdir>|g" -e "s|$HOME|<home>|g" -e "s|$QM_RUN|<run>|g" \
    -e "s|$QM_SCRATCH|<scratch>|g" \
    -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}/<date>/g' \
    -e 's/[0-9]{1,2}:[0-9]{2}:[0-9]{2}([.,][0-9]+)?/<time>/g' \
    -e 's/[0-9]+\.[0-9]+ ?(ms|s)\b/<duration>/g' "$1"
}

# qm_figures: its input with each decimal figure rounded to three places and
# trailing zeros dropped (119.999992 and 120.000000 both read 120): the
# game's floats come from sums and steps whose last digits vary, so golden
# lines compare them as numbers with that tolerance, not as text.
qm_figures() {
  awk '{ out = ""
         while (match($0, /-?[0-9]+\.[0-9]+/)) {
           n = sprintf("%.3f", substr($0, RSTART, RLENGTH))
           sub(/0+$/, "", n); sub(/\.$/, "", n); if (n == "-0") n = "0"
           out = out substr($0, 1, RSTART - 1) n; $0 = substr($0, RSTART + RLENGTH)
         }
         print out $0 }'
}

# qm_script_output <log>: what the start-up script printed. That is the log
# after the game's last start-up line "CLogic::CLogic()" up to the orderly
# shut-down, normalised, without the announcements of singletons made on the
# way ("CFoo::CFoo()"), which belong to the engine, not to the script.
qm_script_output() {
  qm_normalise "$1" |
    awk '!begun { begun = ($0 == "CLogic::CLogic()"); next }
         $0 == "CSingletonCleaner::~CSingletonCleaner()" { exit }
         { print }' |
    grep -vE '^([A-Za-z_][A-Za-z0-9_]*)::\1\(\)' | qm_figures
}

# expect_script_output <log> <golden file>: the start-up script printed exactly
# the golden file's lines; a difference is shown as a diff.
expect_script_output() {
  local got="$QM_SCRATCH/script-output"
  qm_script_output "$1" >"$got"
  diff -u --label "$(basename "$2")" --label "script output" <(qm_figures <"$2") "$got" >&2 ||
    fail "$(basename "$2"): the script's output differs (diff above)"
}

# expect_sequence <file> <golden file>: every line of the golden file appears
# in the file in the same order; other lines may come between them. A golden
# line ending in "*" stands for any line that starts with the text before it,
# for output drawn at random, such as which monsters a random level holds.
expect_sequence() {
  local missing
  missing="$(awk 'function matches(line, w) {
                    if (w ~ /\*$/) return index(line, substr(w, 1, length(w) - 1)) == 1
                    return line == w
                  }
                  BEGIN { n = 0; i = 0 }
                  NR == FNR { want[n++] = $0; next }
                  i < n && matches($0, want[i]) { i++ }
                  END { if (i < n) print "[" want[i] "]" }' <(qm_figures <"$2") <(qm_figures <"$1"))"
  [ -z "$missing" ] || fail "$(basename "$2"): no line $missing (in order) in $(basename "$1")"
}

qm_finish() {
  local line
  if [ -s "$QM_SCRATCH/failures" ]; then
    while read -r line; do fail "$line"; done <"$QM_SCRATCH/failures"
  fi
  if [ "$QM_FAILURES" -gt 0 ]; then
    echo "--- terminal stderr" >&2; cat "$QM_ERR" >&2 2>/dev/null
    [ -f "$QM_USERDIR/stderr.log" ] && { echo "--- stderr.log" >&2; cat "$QM_USERDIR/stderr.log" >&2; }
    exit 1
  fi
  echo "ok"
  exit 0
}
