#!/usr/bin/env bash
# Two copies of the game in one folder: the game in a real window under Xvfb
# starts a new game and places nothing; meanwhile a second copy (the headless
# runner) resumes the saved game the folder then holds and quits, saving it
# anew. The window's game, ended by SIGTERM (as a Quit without the
# question), saves nothing, and the second copy's saved game stays.
#   two_copies_test.sh VARLO VARLO-HEADLESS SDL-END-FIXTURE
set -u
game=$(realpath "$1")
runner=$(realpath "$2")
fixture=$(realpath "$3")

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
failures=0
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768
folder="$XDG_DATA_HOME/varlo"  # the game plays in its game folder

# The about box covers this pixel of the 1x window in blue.
about_box_shows() {
  import -window root "$work/root.png" 2>/dev/null
  [ "$(convert "$work/root.png" -format "%[hex:p{$((X + 520)),$((Y + 195))}]" info: 2>/dev/null)" = 0000AA ]
}
about_box_gone() { ! about_box_shows; }

ending="SIGTERM"
rm -rf "$folder" "$work/other"
mkdir -p "$folder" "$work/other"
"$fixture" write "$work/other"
cp "$work/other/lucky.set" "$work/other/hiscore.dat" "$folder/"
(cd "$folder" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
   HOME="$work" "$game" >"$work/out" 2>"$work/err") &
game_pid=$!
if ! wait_for 100 find_window; then
  fail "$ending: no window named Varlo appeared"; explain_no_window "$game_pid"; exit 1
fi
# This one starts a new game: no saved game is there when its about box closes.
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_for 100 about_box_shows || fail "$ending: the about box never showed"
pointer_to $((X + 600)) $((Y + 300)) && xdotool click 1
wait_for 100 about_box_gone || fail "$ending: the about box did not close"
# The other copy: resumes the game put there now, and quits, saving it.
cp "$work/other/savegame.dat" "$folder/"
put=$(stat -c %i "$folder/savegame.dat")
printf 'click 600 300\nkey 27\nclick 115 210\ntype Bo\nkey 13\n' >"$work/other.script"
"$runner" --dir "$folder" "$work/other.script" >/dev/null 2>&1 ||
  fail "$ending: the other copy ended with status $?"
cmp -s "$folder/savegame.dat" "$work/other/savegame.dat" &&
  [ "$(stat -c %i "$folder/savegame.dat")" != "$put" ] ||
  fail "$ending: the other copy did not save its game anew"

kill -TERM "$game_pid"
if ! wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null"; then
  fail "$ending: the game did not end"; kill -9 "$game_pid"
fi
wait "$game_pid"
status=$?
game_pid=""
[ $status -eq 0 ] || fail "$ending: the game ended with status $status"
got=$("$fixture" show "$folder" | tr '\n' ';')
[ "$got" = "entry Bo 65 1;saved 71;" ] ||
  fail "$ending: the other copy's game is gone: the folder holds '$got'"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "two copies window test: all checks passed"
