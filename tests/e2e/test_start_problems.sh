# A start that cannot work says why on the terminal, keeps its logs in the user
# directory and ends at once with a failing status: run from a directory
# without data/ or with one it cannot read (where it would open a black window
# and spin), without a display (where the window library would abort it), and
# on a display that never answers (where it would wait for ever); also with the
# switches that build the game.
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"

# start <directory> [switches...]: the game from that directory, in the
# environment that the env arguments in the array "with" change, run by the
# command in the array "as" (a user), its terminal output kept; a game that
# does not end is stopped after 60 s (stretched by QM_SLOW).
with=()
as=()
start() {
  local dir="$1"
  shift
  rm -rf "$QM_USERDIR"
  (cd "$dir" && env "${with[@]}" timeout "$(qm_seconds 60)" "${as[@]}" ./bin/quillmoor "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR")
  QM_STATUS=$?
}

# refused <what> <line>: the line on the terminal and in the log, a quick failing end.
refused() {
  case "$QM_STATUS" in
    0) fail "$1: exit status 0" ;;
    124) fail "$1: the game did not end" ;;
    134) fail "$1: the game aborted" ;;
  esac
  expect_line "$QM_ERR" "$2"
  expect_line "$log" "$2"
  expect_no_line "$log" "CGame::CGame()"
}

qm_display || qm_finish
elsewhere="$QM_SCRATCH/elsewhere"
mkdir -p "$elsewhere"
ln -s "$QM_RUN/bin" "$elsewhere/bin"
nodata="Quillmoor cannot start: there is no data/ directory in $elsewhere; start the game from the directory that holds data/."
nodisplay="Quillmoor cannot start: there is no display for its window (DISPLAY is not set)."
for switches in "" "--editor" "--quick-load-map data/maps/town.xml"; do
  with=()
  start "$elsewhere" $switches
  refused "no data/ [$switches]" "$nodata"
  with=(-u DISPLAY)
  start "$QM_RUN" $switches
  refused "no display [$switches]" "$nodisplay"
done

with=(DISPLAY=:65000)
start "$QM_RUN"
refused "a display that does not open" "Quillmoor cannot start: cannot open the display :65000 for its window."

# data/ that the player cannot read (another user's, mode 000). Root reads it
# anyway, so root runs the game as nobody, with a home of nobody's own.
locked="$QM_SCRATCH/locked"
mkdir -p "$locked/data" "$locked/home"
ln -s "$QM_BIN" "$locked/bin"
chmod 000 "$locked/data"
with=(HOME="$locked/home")
if [ "$(id -u)" = 0 ]; then
  chmod o+x "$QM_SCRATCH"
  chown 65534:65534 "$locked/home"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
log="$locked/home/.Quillmoor/stderr.log"
start "$locked"
refused "unreadable data/" "Quillmoor cannot start: the data/ directory in $locked cannot be read (Permission denied)."
chmod 700 "$locked/data"
as=()
log="$QM_USERDIR/stderr.log"

# A display that takes the connection and never answers: a stopped X server.
stopped_dir="$QM_SCRATCH/stopped"
mkdir -p "$stopped_dir"
own_pid="$XVFB_PID" own_display="$DISPLAY"
XVFB_PID=""
xvfb_start "$stopped_dir" || fail "no second virtual display"
stopped_pid="$XVFB_PID" stopped_display="$DISPLAY"
XVFB_PID="$own_pid" DISPLAY="$own_display"
trap 'kill -CONT "$stopped_pid" 2>/dev/null; kill "$stopped_pid" 2>/dev/null; xvfb_stop; rm -rf "$QM_SCRATCH"' EXIT
kill -STOP "$stopped_pid"
with=(DISPLAY="$stopped_display")
start "$QM_RUN"
kill -CONT "$stopped_pid"
refused "a stopped display" "Quillmoor cannot start: the display $stopped_display gave no answer within 5 s (is its X server stopped, or its connection lost?)."
kill "$stopped_pid" && wait "$stopped_pid" 2>/dev/null

# Without the logs moved the line is the terminal's alone.
with=()
start "$elsewhere" --show-console
[ "$QM_STATUS" != 0 ] || fail "--show-console: exit status 0"
expect_line "$QM_ERR" "Quillmoor cannot start: there is no data/ directory in $elsewhere; start the game from the directory that holds data/."
qm_finish
