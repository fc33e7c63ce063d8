# A start that cannot work says why on the terminal, keeps its logs in the user
# directory and ends at once with a failing status: run from a directory
# without data/ (where it would open a black window and spin), and without a
# display (where the window library would abort it).
source "$(dirname "$0")/harness.sh"

log="$QM_USERDIR/stderr.log"

# start <directory> [switches...]: the game from that directory, in the
# environment that the env arguments in the array "with" change, its terminal
# output kept; a game that does not end is stopped after 60 s.
with=()
start() {
  local dir="$1"
  shift
  rm -rf "$QM_USERDIR"
  (cd "$dir" && env "${with[@]}" timeout 60 "$QM_RUN/bin/quillmoor" "$@" </dev/null >"$QM_OUT" 2>"$QM_ERR")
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
start "$elsewhere"
refused "no data/" "Quillmoor cannot start: there is no data/ directory in $elsewhere; start the game from the directory that holds data/."

with=(-u DISPLAY)
start "$QM_RUN"
refused "no display" "Quillmoor cannot start: there is no display for its window (DISPLAY is not set)."

with=(DISPLAY=:65000)
start "$QM_RUN"
refused "a display that does not open" "Quillmoor cannot start: cannot open the display :65000 for its window."

# Without the logs moved the line is the terminal's alone.
with=()
start "$elsewhere" --show-console
[ "$QM_STATUS" != 0 ] || fail "--show-console: exit status 0"
expect_line "$QM_ERR" "Quillmoor cannot start: there is no data/ directory in $elsewhere; start the game from the directory that holds data/."
qm_finish
