#!/usr/bin/env bash
# Starts the game from a build folder, the way the installed launcher does:
# in the player's own game folder, seeded with the bundled stone sets and the
# help text where they are missing (a player's own files are never replaced).
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
VARLO_GAME="$build/src/flow/varlo" VARLO_DATA="$build/data" exec "$build/packaging/varlo"
