#!/usr/bin/env bash
# Sets up what a player needs, builds the game alone (no tests, no benchmarks:
# their frameworks are not installed for a player) and starts it from the
# project root. CI builds the same configuration (build_play in scripts/test.sh),
# where the test frameworks are hidden: a change here belongs there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBUILD_TESTING=OFF
exec ./bin/quillmoor "$@"
