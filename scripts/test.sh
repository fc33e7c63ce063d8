#!/usr/bin/env bash
# Sets everything up, builds the 64-bit and the 32-bit variants, and runs every
# test: unit and end-to-end tests on 64-bit, unit tests on 32-bit (natively, or
# under qemu where the kernel runs no 32-bit programs),
# the unit tests once more on the library built with AddressSanitizer and
# UBSan, and the fuzz targets of the data readers. The 64-bit build compiles
# each library file and each unit test file on its own, so a missing include
# still shows; the sanitized test program links the same test objects. The
# 32-bit build holds only the library and the unit tests, both compiled in
# batches, and uses the data the 64-bit build generated. The player's build
# (scripts/play.sh: no tests, no test frameworks) is built too, in build-play/,
# where the test frameworks' files are hidden, and started: its main menu must
# show and a window close must end it with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs="$(nproc)"
root="$PWD"
export ALSOFT_DRIVERS=null
# CI always has a display: a test that skips for want of one fails here.
export QUILLMOOR_TESTS_NEED_DISPLAY=1

# The compiler cache lives outside the clone, so a later run on this machine
# starts warm; its settings are set here, whatever the machine's own are.
# Paths under the clone are hashed relative to it, so any clone path hits.
# The depend mode takes the headers from the compiler's own dependency file
# (the build passes -MD) instead of running the preprocessor once more for each
# miss, which made a cold build about a tenth slower.
cache="${QUILLMOOR_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor-ci}"
mkdir -p "$cache/ccache"
export CCACHE_DIR="$cache/ccache" CCACHE_CONFIGPATH="$cache/ccache.conf"
cat >"$CCACHE_CONFIGPATH" <<CONF
max_size = 5G
depend_mode = true
base_dir = $root
hash_dir = false
sloppiness = pch_defines,time_macros,include_file_mtime,include_file_ctime
CONF
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
ccache --zero-stats >/dev/null

# Unit tests that touch the display (video modes, rendering) share a virtual
# one; the end-to-end tests start their own.
xvfb() { "$root/scripts/xvfb.sh" "$@"; }
started=$SECONDS
phase() { echo "ci: $1 after $((SECONDS - started)) s"; }

# The other variants' builds run in the background at the lowest priority, so
# they take only the time the 64-bit build and tests leave idle (a test that
# waits on game time, a link, the asset generation) and slow neither down.
# await gives a build back the normal priority once the run waits for it,
# prints its log once it is done and fails the run when it did.
# Each runs in a session of its own, which the run stops if it ends early; where
# the kernel shares the cores between sessions (autogroups), the session itself
# gets the lowest priority too.
background=()
trap 'for group in "${background[@]}"; do kill -- "-$group" 2>/dev/null || true; done' EXIT
idle() {  # <log> <function>
  setsid nice -n 19 bash -c "set -euo pipefail; { echo 19 >/proc/self/autogroup; } 2>/dev/null || true
    jobs=$jobs; $(declare -f "$2"); $2" >"$1" 2>&1 &
  background+=("$!")
}
await() {  # <pid> <log> <phase>
  local status=0
  # Nothing runs in front of it any more: at the lowest priority, other work
  # on a busy machine would leave it almost no time at all.
  renice -n 0 -g "$1" >/dev/null 2>&1 || true
  { echo 0 >"/proc/$1/autogroup"; } 2>/dev/null || true
  wait "$1" || status=$?
  cat "$2"
  [ "$status" = 0 ] || { echo "ci: $3 FAILED" >&2; exit 1; }
  phase "$3"
}
build_i386() {
  cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-toolchain.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DQUILLMOOR_UNITY=ON -DQUILLMOOR_UNITY_TESTS=ON -DQUILLMOOR_E2E=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0 -DNDEBUG" >/dev/null
  cmake --build build-i386 -j"$jobs" --target unit_tests
}
build_sanitized() {
  cmake --build build -j"$jobs" --target unit_tests_sanitized
  scripts/fuzz.sh build
}
# The player's build, configured and built by scripts/build.sh as
# scripts/play.sh has it, where the test frameworks' files are hidden, so a
# game or tool file that needs one fails here as on a player's machine. It
# keeps its programs in its own bin/ and shares the 64-bit build's flags, so
# the compiler cache has its objects. Its data, written into data/ again (the
# same bytes), is generated later ("build_play all"), when no test reads data/.
build_play() {
  QUILLMOOR_BUILD_DIR=build-play QUILLMOOR_BUILD_TARGETS="${1:-quillmoor fsprobe assetgen}" \
    scripts/no-test-frameworks.sh scripts/build.sh -DBUILD_TESTING=OFF \
    -DQUILLMOOR_BIN_DIR="$PWD/build-play/bin" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
}
mkdir -p build
# The 32-bit variant looks for what only it shows (32-bit sizes, x87 floats),
# so it builds lighter: -O1, no debug information, the library as a unity build.
idle build/ci-i386.log build_i386
i386_build=$!

# Line tables are all the CI's programs need of debug information, and they
# compile faster than the full kind.
scripts/build.sh -DBUILD_TESTING=ON -DQUILLMOOR_UNITY_TESTS=OFF -DQUILLMOOR_SANITIZED_TESTS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
phase "64-bit build"
idle build/ci-play.log build_play
play_build=$!
# The sanitized library (linked with the 64-bit build's test objects) and the
# fuzz targets.
idle build/ci-sanitized.log build_sanitized
sanitized_build=$!
# Twice as many tests as cores: the end-to-end runs wait on game time, and a
# game draws as many frames as it is given, so sharing a core costs it frames,
# not seconds.
(cd build && xvfb ctest --output-on-failure -j"$((jobs * 2))")
# One process, shuffled and run twice, so state shared between tests shows,
# and so does state a test leaves for its own second run (about a minute more
# on two cores). The options file's cases fork children (fresh options for
# each), which would share the parent's X connection once a window test opened
# it, so they run in a process of their own.
xvfb build/tests/unit_tests --gtest_repeat=2 --gtest_shuffle --gtest_brief=1 --gtest_filter=-'CGameOptionsTest.*' \
  2>build/unit-shuffled.stderr
xvfb build/tests/unit_tests --gtest_repeat=2 --gtest_shuffle --gtest_brief=1 --gtest_filter='CGameOptionsTest.*' \
  2>>build/unit-shuffled.stderr
phase "64-bit tests"

await "$play_build" build/ci-play.log "player's build"
build_play all
scripts/play-check.sh build-play/bin build/tests/xclose
phase "player's build started"

await "$i386_build" build/ci-i386.log "32-bit build"
# Natively where the kernel runs 32-bit programs, five times faster than under
# the emulator and with the real x87 unit; under the emulator where it does not.
i386_runner=(qemu-i386)
if build-i386/tests/unit_tests --gtest_list_tests >/dev/null 2>&1; then
  i386_runner=()
fi
echo "ci: 32-bit tests run ${i386_runner[*]:-natively}"
xvfb scripts/unit-shards.sh "$jobs" "${i386_runner[@]}" build-i386/tests/unit_tests
phase "32-bit tests"

await "$sanitized_build" build/ci-sanitized.log "sanitizer and fuzz build"
# Leak checking stays off here: a process that opens windows leaks 112 bytes
# inside the GL stack's dynamic loading, which the sanitizer cannot name.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  xvfb scripts/unit-shards.sh "$jobs" build/tests/unit_tests_sanitized
phase "sanitizer tests"

# The readers of outside input (archive, XML, effects, maps, templates, console
# lines, .anims, .atlas): fuzz them for a bounded time.
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh
phase "fuzzing"
ccache --show-stats | grep -iE '^ *(hits|misses|cacheable|direct|preprocessed)' || true
echo "all tests passed"
