#!/usr/bin/env bash
# Starts a build of the game as a player would, with a fresh home and no
# options of its own, on a virtual display; checks that the main menu shows
# and that a window close ends the game with status 0. CI runs it on the
# player's build (scripts/test.sh).
# Usage: scripts/play-check.sh <directory with quillmoor and fsprobe> <xclose>
set -uo pipefail
[ "$#" = 2 ] || { echo "usage: $0 <bin dir> <xclose>" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
# The game runs in a scratch directory: the paths must not be relative.
export QM_ROOT="$root" QM_BIN="$(realpath "$1")" QM_XCLOSE="$(realpath "$2")"
source "$root/tests/e2e/harness.sh"

# A first start goes fullscreen at the widest mode the display lists: the
# game's window is the one that asks for close requests, whatever its size.
game_window() {
  local size w
  size="$("$QM_XCLOSE" --list | head -n 1)"
  [ -n "$size" ] || return 1
  for w in $(xdotool search --onlyvisible '' 2>/dev/null); do
    xdotool getwindowgeometry "$w" | grep -q "Geometry: $size\$" && { echo "$w"; return 0; }
  done
  return 1
}
# The main menu: its night-blue backdrop fills the window and its first
# button (placed in percent of the window) stands out from the backdrop
# beside it.
main_menu() {
  local w h
  read -r w h < <(identify -format '%w %h\n' "$1" 2>/dev/null) || return 1
  qm_menu_up "$1" &&
    awk -v a="$(qm_mean "$1" "$((w * 3 / 8))x$((h / 15))+$((w * 5 / 16))+$((h * 4 / 15))")" \
        -v b="$(qm_mean "$1" "$((w * 3 / 16))x$((h / 15))+$((w / 40))+$((h * 4 / 15))")" \
        'BEGIN { exit !(a - b > 3 || b - a > 3) }'
}
export -f game_window main_menu
shot="$QM_SCRATCH/menu.png"
# A failed check keeps its last shot beside the programs' directory.
kept="$(dirname "$QM_BIN")/play-check-menu.png"
rm -f "$kept"
QM_BEFORE_CLOSE="
  win=\$(qm_until 30 game_window) && qm_shot_until \$win '$shot' 30 main_menu ||
    { cp '$shot' '$kept' 2>/dev/null; qm_fail_later 'the main menu did not show (last shot: $kept)'; }" \
  qm_run_windowed "$QM_USERDIR/stderr.log" "CDrawableManager::CDrawableManager()"
expect_status 0
qm_finish
