#!/usr/bin/env bash
# Runs a command as on a player's machine, which has no test frameworks: in a
# mount namespace of its own, every file that GoogleTest's, GoogleMock's and
# Google Benchmark's packages installed (headers, libraries, CMake packages,
# sources) is hidden under an overlay of /usr, so a build that needs one of
# them fails here as it would there. Needs root, as CI has.
# Usage: scripts/no-test-frameworks.sh <command> [arguments...]
set -euo pipefail
[ "$#" -gt 0 ] || { echo "usage: $0 <command> [arguments...]" >&2; exit 2; }

if [ "$1" != --inside ]; then
  # The overlay's own files live on a tmpfs mounted here, inside the namespace only.
  layer="$(mktemp -d)"
  status=0
  unshare --mount --propagation private "$0" --inside "$layer" "$@" || status=$?
  rmdir "$layer"
  exit "$status"
fi
layer="$2"
shift 2

packages=()
while read -r state package; do
  if [ "$state" = ii ]; then packages+=("$package"); fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' \
  'googletest' 'libgtest*' 'libgmock*' 'libbenchmark*' 2>/dev/null)
hidden=()
if [ "${#packages[@]}" -gt 0 ]; then
  # A header that both architectures' packages install is listed twice.
  while read -r path; do
    if [ -L "$path" ] || { [ -f "$path" ] && [ ! -d "$path" ]; }; then hidden+=("$path"); fi
  done < <(dpkg-query -L "${packages[@]}" | sort -u)
fi

mount -t tmpfs quillmoor-no-test-frameworks "$layer"
mkdir "$layer/upper" "$layer/work"
for path in "${hidden[@]}"; do
  case "$path" in
    /usr/*) ;;
    *) echo "no-test-frameworks: $path lies outside /usr; cannot hide it" >&2; exit 1 ;;
  esac
  mkdir -p "$layer/upper$(dirname "${path#/usr}")"
  # A character device 0/0 in the upper layer is overlayfs's mark of a removed file.
  mknod "$layer/upper${path#/usr}" c 0 0
done
mount -t overlay quillmoor-no-test-frameworks -o "lowerdir=/usr,upperdir=$layer/upper,workdir=$layer/work" /usr
for path in "${hidden[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "no-test-frameworks: $path is still there" >&2
    exit 1
  fi
done
exec "$@"
