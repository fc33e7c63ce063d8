#!/usr/bin/env bash
# Virtual X displays that pick their own free number (-displayfd), so any number
# of them can start at once; xvfb-run -a guesses a number and can race for it.
#
# Run a command on a display of its own:   scripts/xvfb.sh command args...
# Or source it and keep one for a while:   xvfb_start <scratch dir>  ...  xvfb_stop
# (xvfb_start exports DISPLAY; the server lives until xvfb_stop).
# QM_XVFB_SCREEN chooses the screen (WIDTHxHEIGHTxDEPTH), 1024x768x24 by default.

XVFB_PID=""

xvfb_start() {
  local dir="$1" number=""
  Xvfb -displayfd 3 -screen 0 "${QM_XVFB_SCREEN:-1024x768x24}" -noreset -nolisten tcp \
    3>"$dir/xvfb.display" 2>"$dir/xvfb.log" &
  XVFB_PID=$!
  # The number is written once the server accepts clients.
  for _ in $(seq 1 400); do
    number="$(head -n 1 "$dir/xvfb.display" 2>/dev/null)"
    [[ "$number" =~ ^[0-9]+$ ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "xvfb: the virtual display did not start" >&2
    cat "$dir/xvfb.log" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$number"
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  [ "$#" -gt 0 ] || { echo "usage: $0 command args..." >&2; exit 2; }
  xvfb_dir="$(mktemp -d /tmp/quillmoor-xvfb.XXXXXX)" || exit 1
  child=""
  trap '[ -n "$child" ] && kill "$child" 2>/dev/null; xvfb_stop; rm -rf "$xvfb_dir"' EXIT
  trap 'exit 143' TERM INT HUP
  xvfb_start "$xvfb_dir" || exit 1
  "$@" &
  child=$!
  wait "$child"
  status=$?
  child=""
  exit "$status"
fi
