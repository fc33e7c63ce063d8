#!/usr/bin/env bash
# Heap at the main menu: runs bin/quillmoor under valgrind's massif on a
# virtual display of its own (a fresh HOME, a windowed 800x600 options file, no
# sound device), waits for the main menu, leaves it there a few seconds (the
# first frames make the textures it shows), takes a snapshot there
# through vgdb and prints its heap (blocks plus malloc's overhead) and the peak
# so far, and how much of it the libraries' fixed parts hold: the sound
# mixer's context (OpenAL Soft makes its voices when the first sound source,
# the menu's music, appears) and the window's buffers in the software GL.
# Goal: at most 20 MB at the menu.
#   tools/bench_memory/menu_heap.sh [seconds at the menu, default 5]
# Run from the project root after a build; keeps massif's file in the scratch
# directory it prints (read it with ms_print).
set -u
seconds=${1:-5}
[ -x bin/quillmoor ] && [ -d data ] || { echo "run from the project root after a build" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
root=$(pwd)
# The end-to-end harness makes the scratch run directory, the HOME, the
# options file and the display; the scratch directory stays for massif's file.
QM_ROOT="$root" QM_BIN="$root/bin"
source "$root/tests/e2e/harness.sh"
trap 'xvfb_stop' EXIT
scratch="$QM_SCRATCH"
qm_user_config
qm_display || exit 1
(cd "$QM_RUN" && exec valgrind --tool=massif --depth=60 --threshold=0.1 --massif-out-file="$scratch/massif.out" ./bin/quillmoor \
  </dev/null >"$scratch/terminal.log" 2>&1) &
game=$!
# The time keeper is made once the main menu is up, just before the first frame.
for _ in $(seq 3000); do
  grep -q "CTimeManipulator::CTimeManipulator()" "$QM_USERDIR/stderr.log" 2>/dev/null && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
sleep "$seconds"
# The subshell execs valgrind, so $game is valgrind's process.
vgdb --pid="$game" snapshot "$scratch/menu.massif" >/dev/null 2>&1
vgdb --pid="$game" detailed_snapshot "$scratch/menu-tree.massif" >/dev/null 2>&1
vgdb --pid="$game" all_snapshots "$scratch/all.massif" >/dev/null 2>&1
kill -TERM "$game" 2>/dev/null
wait "$game" 2>/dev/null
xvfb_stop
# Snapshot lines: "mem_heap_B=...", "mem_heap_extra_B=...".
heap() { awk -F= '/^mem_heap_B=/{heap=$2} /^mem_heap_extra_B=/{t=heap+$2; if (t>peak) peak=t; last=t}
  END {if (!last) exit 1; printf "%.2f %.2f", last/1048576, peak/1048576}' "$1"; }
menu=$(heap "$scratch/menu.massif") || { echo "no snapshot (see $scratch/terminal.log)"; exit 1; }
all=$(heap "$scratch/all.massif") || all="$menu"
# Tree lines: "  n<children>: <bytes> <frame>"; a frame's bytes are summed once
# per branch (the first matching caller on the way down from the allocator).
share() { awk -v pattern="$2" '
  match($0, /^ *n[0-9]+: [0-9]+ /) {
    depth = index($0, "n") - 1
    if (inside && depth <= insideDepth) inside = 0
    if (!inside && $0 ~ pattern) { sum += $2; inside = 1; insideDepth = depth }
  }
  END {printf "%.2f", sum/1048576}' "$1"; }
echo "heap at the main menu: ${menu% *} MB (peak before it ${all#* } MB)"
if [ -s "$scratch/menu-tree.massif" ]; then
  echo "  sound mixer context: $(share "$scratch/menu-tree.massif" alcCreateContext) MB"
  echo "  window buffers: $(share "$scratch/menu-tree.massif" 'OpenFirstWindow|UpdateWindow') MB"
fi
echo "$scratch"
