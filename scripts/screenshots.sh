#!/usr/bin/env bash
# Makes every picture that README.md and the AppStream metainfo show, from the
# game itself: varlo-headless plays scripted clicks in a scratch game folder
# that holds the bundled stone sets and help text, and snaps the screen as a
# player sees it (the menu bar and every button on it; the pointer is drawn
# over the screen, never into it, so no picture shows it). The games in
# progress are dealt and played by the rules (varlo-screengames).
#
#   scripts/screenshots.sh [BUILD]          remake docs/screens and docs/stonesets
#   scripts/screenshots.sh --check BUILD    compare them with what the game draws now
#
# BUILD is a build folder (default build/screenshots, configured and built
# here as needed; --check takes one already built). docs/web.png, the page in
# the browser, needs a browser build and Chromium: WEB_SCREENSHOT=docs/web.png
# scripts/web-test.sh remakes it.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
build="${1:-build/screenshots}"

if [ "$check" = 0 ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset play -S . -B "$build" >/dev/null
  fi
  cmake --build "$build" -j "${JOBS:-8}" --target varlo-headless varlo-points varlo-screengames \
    stonesets
fi
build="$(cd "$build" && pwd)"
runner="$build/tools/headless/varlo-headless"
points="$build/tools/points/varlo-points"
games="$build/tools/screengames/varlo-screengames"
for f in "$runner" "$points" "$games" "$build/data/lucky.set" "$build/data/instruct.sif"; do
  [ -e "$f" ] || { echo "screenshots: $f is missing: build the game first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$work/out"
mkdir -p "$out/screens" "$out/stonesets"

# The places the scripts click, as the game lays them out (varlo-points): a
# menu command's title and row, the cells of the board, the point where no
# command lies, a question's first answer, the game-over button, "Return to
# game", the pointer's resting place; and the dialogs' own buttons.
source scripts/points.sh
load_points "$points" || { echo "screenshots: varlo-points printed no points" >&2; exit 1; }
point() { echo "click $(point_at "$1")"; }
menu() { # the command's title, then its row
  local tx ty rx ry
  read -r tx ty rx ry <<<"$(menu_at "$1")"
  printf 'click %s %s\nclick %s %s\n' "$tx" "$ty" "$rx" "$ry"
}
cell() { echo "click $(cell_at "$1" "$2")"; }
DISMISS=$(point quiet) # closes the about box
YES=$(point first_answer)
QUIT="key 27
$YES"
away="move $(point_at rest)"

# A fresh game folder with the bundled sets and help text, and SAVED (if
# given) as the saved game to resume; the script on standard input is played
# there at a fixed date.
play() {
  local saved="${1:-}" dir="$work/game"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$build/data/"*.set "$build/data/instruct.sif" "$dir/"
  [ -n "$saved" ] && cp "$work/$saved" "$dir/savegame.dat"
  { echo "clock 1996-05-14 10:00:00"; cat; } >"$dir/script.txt"
  "$runner" --dir "$dir" "$dir/script.txt" >/dev/null
  for png in "$dir"/*.png; do mv "$png" "$out/screens/"; done
}

(cd "$work" && mkdir -p deal && cp "$build/data/"*.set deal/ && cd deal &&
  "$games" lucky.set ../in-play.dat ../last-stone.dat >../last-cell.txt)
read -r last_column last_row <"$work/last-cell.txt"
# The same game with patterns.set, the set for players who do not tell
# every colour apart.
(cd "$work" && mkdir -p deal-patterns && cp "$build/data/"*.set deal-patterns/ &&
  cd deal-patterns && "$games" patterns.set ../in-play-patterns.dat ../unused.dat >/dev/null)

# A new game: the about box over the board, the board, the dialogs, the help.
play <<EOF
$away
snap about.png
$DISMISS
$away
snap board.png
$(menu settings)
$away
snap settings.png
click 113 203
$(menu choose_set)
$away
snap chooser.png
click 443 293
$(menu how_to_play)
$away
snap instructions_1.png
click 185 395
$away
snap instructions_2.png
click 185 395
$away
snap instructions_3.png
click 185 395
$away
snap instructions_4.png
click 185 395
$away
snap instructions_5.png
click 185 395
$away
snap instructions_6.png
click 455 395
$QUIT
EOF

# A game in progress: the legal cells for the next stone hatched, then the
# bag with its "Return to game" button.
play in-play.dat <<EOF
$DISMISS
$(menu show_moves)
$away
snap game-with-hints.png
$(menu peek_bag)
$YES
$away
snap bag.png
$(point return)
$QUIT
EOF

# The game in progress as patterns.set shows it.
play in-play-patterns.dat <<EOF
$DISMISS
$away
snap board-patterns.png
$QUIT
EOF

# The last stone into its cell: the game is won.
play last-stone.dat <<EOF
$DISMISS
$(cell "$last_column" "$last_row")
$away
snap game_over_won.png
$(point game_over)
key 27
$QUIT
EOF

# Deal 807 lost as a player who takes the most points now plays it, then its
# analysis, and "Show me" twenty stones on from where it could still be won.
play <<EOF
deal 807
$DISMISS
$(for c in "1 0" "7 4" "2 0" "1 1" "3 0" "1 2" "10 0" "9 0"; do cell $c; done)
idle
$(point game_over)
analyse
$away
snap analysis.png
$(point show_me)
step 20
$away
snap analysis-show-me.png
key 27
idle
$(point analysis_done)
$QUIT
EOF

for set in lucky numbers contrast patterns; do cp "$build/data/$set.png" "$out/stonesets/"; done

if [ "$check" = 0 ]; then
  mkdir -p docs/screens docs/stonesets
  cp "$out/screens/"*.png docs/screens/
  cp "$out/stonesets/"*.png docs/stonesets/
  pictures=("$out"/screens/*.png "$out"/stonesets/*.png)
  echo "screenshots: ${#pictures[@]} pictures in docs/screens and docs/stonesets"
  exit 0
fi

# The check: the same pictures, pixel for pixel, and no committed one that
# the script does not make.
command -v compare >/dev/null ||
  { echo "screenshots: ImageMagick's compare is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
status=0
for kind in screens stonesets; do
  for png in "$out/$kind"/*.png; do
    name="$kind/$(basename "$png")"
    if [ ! -f "docs/$name" ]; then
      echo "screenshots: docs/$name is not committed" >&2
      status=1
      continue
    fi
    differ="$(compare -metric AE "$png" "docs/$name" null: 2>&1 || true)"
    if [ "$differ" != 0 ]; then
      cp "$png" "$build/screenshot-$(basename "$png")"
      echo "screenshots: docs/$name differs from what the game draws now ($differ pixels;" \
        "drawn: $build/screenshot-$(basename "$png")); scripts/screenshots.sh remakes it" >&2
      status=1
    fi
  done
  for png in docs/"$kind"/*.png; do
    [ -f "$out/$kind/$(basename "$png")" ] || {
      echo "screenshots: $png is not made by this script" >&2
      status=1
    }
  done
done
[ "$status" = 0 ] && echo "screenshots: every picture is what the game draws now"
exit "$status"
