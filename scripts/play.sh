#!/usr/bin/env bash
# Sets up what a player needs, builds the game alone (no tests, no benchmarks:
# their frameworks are not installed for a player) and starts it from the
# project root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBUILD_TESTING=OFF
exec ./bin/quillmoor "$@"
