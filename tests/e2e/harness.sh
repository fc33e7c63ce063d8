# End-to-end harness, sourced by the test_*.sh scripts. It runs the real game
# in a scratch working directory (data/ and bin/ linked in) with a throw-away
# HOME, under Xvfb with Mesa's software OpenGL and OpenAL's null backend.
#
# Environment from CTest: QM_ROOT (project root), QM_BIN (directory with the
# programs), QM_XCLOSE (the tool that sends a window close request).
set -uo pipefail

: "${QM_ROOT:?QM_ROOT not set}"
: "${QM_BIN:?QM_BIN not set}"
: "${QM_XCLOSE:=}"

QM_SCRATCH="$(mktemp -d /tmp/quillmoor-e2e.XXXXXX)"
trap 'rm -rf "$QM_SCRATCH"' EXIT
export HOME="$QM_SCRATCH/home"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
QM_RUN="$QM_SCRATCH/run"
QM_USERDIR="$HOME/.Quillmoor"
QM_OUT="$QM_SCRATCH/terminal.out"   # what the game left on the terminal
QM_ERR="$QM_SCRATCH/terminal.err"
QM_STATUS=0
mkdir -p "$HOME" "$QM_RUN"
ln -s "$QM_ROOT/data" "$QM_RUN/data"
mkdir -p "$QM_RUN/bin"
for program in "$QM_BIN"/*; do ln -s "$program" "$QM_RUN/bin/"; done

QM_FAILURES=0

fail() { echo "FAIL: $*" >&2; QM_FAILURES=$((QM_FAILURES + 1)); }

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

# Runs the game without a display and without waiting for a window: for the
# switches that end the program before the game loop. Usage: qm_run_plain args...
qm_run_plain() {
  (cd "$QM_RUN" && timeout 60 ./bin/quillmoor "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
}

# Runs the game under Xvfb until its window is closed from outside (a close
# request as a window manager sends it), once the given line has appeared in
# the log. When QM_BEFORE_CLOSE is set, that command runs in the same display
# just before the close request. Usage: qm_run_windowed <log file to watch> <ready line> args...
qm_run_windowed() {
  local watch="$1" ready="$2"
  shift 2
  QM_WATCH="$watch" QM_READY="$ready" QM_XCLOSE="$QM_XCLOSE" QM_BEFORE_CLOSE="${QM_BEFORE_CLOSE:-}" \
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
      cd "$0" || exit 99
      ./bin/quillmoor "$@" </dev/null >"$QM_OUT_FILE" 2>"$QM_ERR_FILE" &
      pid=$!
      for _ in $(seq 1 300); do
        if [ -f "$QM_WATCH" ] && grep -qF -- "$QM_READY" "$QM_WATCH"; then break; fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
      done
      sleep 0.5
      if [ -n "${QM_BEFORE_CLOSE:-}" ]; then bash -c "$QM_BEFORE_CLOSE"; fi
      for _ in $(seq 1 50); do
        kill -0 $pid 2>/dev/null || break
        "$QM_XCLOSE" >/dev/null 2>&1
        sleep 0.2
      done
      wait $pid
    ' "$QM_RUN" "$@"
  QM_STATUS=$?
}
export QM_OUT_FILE="$QM_OUT" QM_ERR_FILE="$QM_ERR"

# Runs the game under Xvfb until the "startup" script that the test wrote into
# $QM_RUN quits it; a run still going after 60 s is stopped and fails the test.
# Usage: qm_run_script args...
qm_run_script() {
  (cd "$QM_RUN" && timeout 60 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ./bin/quillmoor "$@" \
    </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
  if [ "$QM_STATUS" = 124 ]; then fail "the game did not quit by itself within 60 s"; fi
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

# expect_sequence <file> <golden file>: every line of the golden file appears
# in the file in the same order; other lines may come between them.
expect_sequence() {
  local missing
  missing="$(awk 'BEGIN { n = 0; i = 0 }
                  NR == FNR { want[n++] = $0; next }
                  i < n && $0 == want[i] { i++ }
                  END { if (i < n) print "[" want[i] "]" }' "$2" "$1")"
  [ -z "$missing" ] || fail "$(basename "$2"): no line $missing (in order) in $(basename "$1")"
}

qm_finish() {
  if [ "$QM_FAILURES" -gt 0 ]; then
    echo "--- terminal stderr" >&2; cat "$QM_ERR" >&2 2>/dev/null
    [ -f "$QM_USERDIR/stderr.log" ] && { echo "--- stderr.log" >&2; cat "$QM_USERDIR/stderr.log" >&2; }
    exit 1
  fi
  echo "ok"
  exit 0
}
