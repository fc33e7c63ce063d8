#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent and quick when all
# is present. Without arguments, what a player needs to build and run the game
# (scripts/play.sh); "--tests" adds what the tests need (scripts/test.sh): the
# compiler cache, Xvfb and the tools that drive it, the test and benchmark
# frameworks, clang for the fuzz targets, and the 32-bit x86 variant's :i386
# packages with qemu to run them.
set -euo pipefail

BASE_PACKAGES=(
  build-essential cmake mold
  libsfml-dev libgl-dev libgl1-mesa-dri libopenal-dev zlib1g-dev libx11-dev
  libmuparser-dev librapidxml-dev fonts-dejavu-core
)
TEST_PACKAGES=(
  ccache googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick qemu-user
  clang libclang-rt-14-dev
  g++-multilib
)
I386_PACKAGES=(
  libsfml-dev:i386 libgtest-dev:i386 zlib1g-dev:i386 libopenal-dev:i386
  libgl-dev:i386 libgl1-mesa-dri:i386 libmuparser2v5:i386
)

want_tests=0
for arg in "$@"; do
  case "$arg" in
    --tests) want_tests=1 ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

packages=("${BASE_PACKAGES[@]}")
if [ "$want_tests" = 1 ]; then
  packages+=("${TEST_PACKAGES[@]}" "${I386_PACKAGES[@]}")
fi

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

if [ "$want_tests" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  $SUDO apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
