#!/usr/bin/env bash
# Starts the game from a build folder. The game reads and writes its files in
# its current directory, so it runs in the player's own game folder, which
# gets the bundled stone sets and help text when they are missing there (the
# player's own files are never overwritten).
set -euo pipefail
build="${1:-build}"

if [ ! -x "$build/src/flow/varlo" ]; then
  # Before the game itself exists the build has the graphics demonstration.
  exec "$build/tools/demo/varlo-demo"
fi

folder="${XDG_DATA_HOME:-$HOME/.local/share}/varlo"
mkdir -p "$folder"
for f in "$build"/data/*.set "$build"/data/instruct.sif; do
  [ -e "$f" ] || continue
  [ -e "$folder/$(basename "$f")" ] || cp "$f" "$folder/"
done
cd "$folder"
exec "$OLDPWD/$build/src/flow/varlo"
