#!/usr/bin/env bash
# Starts the game from a build folder as the installed game starts: in the
# player's own game folder, which it fills with the build's stone sets and
# help text where they are missing (a player's own files are never replaced).
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
exec "$build/src/flow/varlo"
