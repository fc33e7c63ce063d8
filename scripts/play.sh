#!/usr/bin/env bash
# Sets everything up, builds, and starts the game from the project root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec ./bin/quillmoor "$@"
