#!/usr/bin/env bash
# A game pad in the real window: the game under Xvfb with SDL's virtual
# joystick as its pad (see pad_driver.cpp). The pad places deal 1's next
# stone on cell (1, 0), quits through the Game menu and answers the question;
# the saved game must hold that stone beside the opening six. The window's
# title names the deal meanwhile.
set -uo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool od
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1280x1024  # its own configuration folder: no window place kept from elsewhere

mkdir "$work/game"
cp "$data"/*.set "$work/game/"
# The pad gives up by itself when the game stops answering it; the timeout
# only ends a game that hangs.
(cd "$work/game" && exec env SDL_AUDIODRIVER=dummy timeout 240 "$game" --deal 1 >"$work/out" 2>"$work/err") &
game_pid=$!
# The window's title names the deal on the board, looked for while the game runs.
titled=no
while kill -0 "$game_pid" 2>/dev/null; do
  xdotool search --name '^Varlo - deal 1$' >/dev/null 2>&1 && { titled=yes; break; }
  sleep 0.1
done
wait "$game_pid"
status=$?
[ $titled = yes ] || { echo "FAIL: no window titled 'Varlo - deal 1' (the game ended with status $status)"; cat "$work/out" "$work/err"; exit 1; }
if [ $status -ne 0 ]; then
  echo "FAIL: the game ended with status $status"; cat "$work/out" "$work/err"; exit 1
fi
save="$work/game/savegame.dat"
[ -f "$save" ] || { echo "FAIL: no saved game"; cat "$work/out" "$work/err"; exit 1; }
# The board: 96 little-endian words after the 23-byte header and the 13-byte set name.
mapfile -t cells < <(od -An -v -t d2 -j 36 -N 192 "$save" | tr -s ' ' '\n' | sed '/^$/d')
stones=0
for c in "${cells[@]}"; do [ "$c" -ge 0 ] && stones=$((stones + 1)); done
[ "$stones" -eq 7 ] || { echo "FAIL: $stones stones on the saved board, not 7"; exit 1; }
[ "${cells[1]}" -eq 49 ] || { echo "FAIL: cell (1, 0) holds ${cells[1]}, not deal 1's stone 49"; exit 1; }
echo "pad: placed a stone, opened the Game menu, answered the question"
