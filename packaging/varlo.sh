#!/bin/sh
# varlo: starts the game in the player's own game folder. The game reads and
# writes its files in its current directory, so every player gets a folder of
# their own, seeded with the bundled stone sets and help text; a player's own
# sets, hall of fame and saved game there are never overwritten.
set -e

here=$(cd "$(dirname "$0")" && pwd)
prefix=$(dirname "$here")
game="${VARLO_GAME:-$prefix/@VARLO_LIBEXEC_REL@/varlo}"
shared="${VARLO_DATA:-$prefix/@VARLO_DATA_REL@}"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/varlo"

case "${1:-}" in
  -h|--help)
    echo "Usage: varlo"
    echo "Starts Varlo in your game folder, $folder."
    echo "See varlo(6) for the rules, the keys and the files."
    exit 0 ;;
esac

mkdir -p "$folder"
for f in "$shared"/*.set "$shared"/instruct.sif; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  # cp -n would do, but not every cp has it; test first so nothing is overwritten.
  [ -e "$folder/$name" ] || cp "$f" "$folder/$name"
done
cd "$folder"
exec "$game"
