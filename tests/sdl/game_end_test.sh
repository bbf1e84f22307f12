#!/usr/bin/env bash
# The game in a real window under Xvfb, ended from outside: SIGHUP and SIGQUIT
# while a game is in play save it; SIGTERM, SIGINT, SIGHUP and the window's
# close button in the game-over dialog or the name entry enter the won game
# into the hall of fame. Every way ends with the farewell and status 0. Under
# a file-size limit (ulimit -f 0) the save in play and the win's entry fail
# as on a full disk: the game says so and goes on, the old files stay whole.
#   game_end_test.sh VARLO SDL-END-FIXTURE X11-CLOSE VARLO-POINTS
set -u
game=$(realpath "$1")
fixture=$(realpath "$2")
closer=$(realpath "$3")

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/../../scripts/points.sh"
load_points "$4" || { echo "game_end_test: varlo-points printed no points" >&2; exit 1; }
require_tools Xvfb xdotool import convert

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
reader_pid=""
file_limit=""  # blocks, when the game runs under a file-size limit
failures=0

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$reader_pid" ] && kill "$reader_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A small desktop: the window at 1x.
start_xvfb 1024x768
folder="$XDG_DATA_HOME/varlo"  # the game's folder, made ready by the fixture

# White pixels on the name entry's name line (the pointer kept off it).
name_line_white() {
  import -window root "$work/root.png" 2>/dev/null
  convert "$work/root.png" -crop 421x41+$((win_x + 90))+$((win_y + 200)) +repage \
    -fill black +opaque '#FFFFFF' -format '%[fx:int(mean * w * h + 0.5)]' info: 2>/dev/null
}
# Types $1 a letter at a time, each once the line shows the one before
# (every letter adds white to it), so the whole name is on the line.
white=0
line_grew() {
  local now
  now=$(name_line_white)
  [ "${now:-0}" -gt "$white" ] && white=$now
}
type_name() {
  local letter
  white=0
  for letter in $(grep -o . <<<"$1"); do
    xdotool type "$letter"
    wait_for 100 line_grew || return 1
  done
}

blue=0000AA
# Pixels that the board of the fixture's game shows in a stone's colour and
# that the windows cover in blue: the game-over dialog, and the name entry
# (which reaches lower than the dialog).
dialog="110 220"
name_entry="110 300"
# A pixel of one of the fixture game's stones, black on the empty board the
# about box lies over: the game has resumed once it shows.
resumed_stone="300 300"

# Starts the game on the fixture's folder, closes the about box and waits
# for the saved game on the board.
start_game() {
  rm -rf "$work/data" "$work/config"  # no window place kept from the start before
  mkdir -p "$folder"
  "$fixture" write "$folder"
  local run=(env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
    SDL_FRAMEBUFFER_ACCELERATION=0 "$game")
  if [ -n "$file_limit" ]; then
    # The limit holds for every file the game writes, its output too if that
    # were a file: both streams go through a pipe to a reader outside it.
    rm -f "$work/pipe"
    mkfifo "$work/pipe"
    cat <"$work/pipe" >"$work/out" &
    reader_pid=$!
    (ulimit -f "$file_limit" && exec "${run[@]}" >"$work/pipe" 2>&1) &
  else
    (exec "${run[@]}" >"$work/out" 2>"$work/err") &
  fi
  game_pid=$!
  if ! wait_for 100 find_window; then
    fail "$1: no window named Varlo appeared"; explain_no_window "$game_pid"; cat "$work/out" "$work/err"
    game_pid=""; return 1
  fi
  measure_window
  [ "$win_w" = 640 ] || { fail "$1: the window is $win_w wide, not 640"; return 1; }
  close_about_box "$1" || return 1
  wait_for 100 pixel_is_not $resumed_stone 000000 || { fail "$1: the saved game never showed"; return 1; }
}

# Places the last stone, at (0, 6), and waits for "Congratulations... You win!".
win_game() {
  click $(cell_at 0 6)
  wait_for 100 pixel_is $dialog $blue || { fail "$1: the game-over dialog never showed"; return 1; }
}

# Then "Yaay!" and the name entry.
open_name_entry() {
  click $(point_at game_over)
  pointer_to $((win_x + 600)) $((win_y + 450))
  wait_for 100 pixel_is $name_entry $blue || { fail "$1: the name entry never showed"; return 1; }
  [ "$(name_line_white)" = 0 ] || { fail "$1: the name line is not empty"; return 1; }
}

# In play the game is saved as it stands, one stone from its end.
for sig in HUP QUIT; do
  if start_game "SIG$sig in play"; then
    kill -$sig "$game_pid"
    expect_end "SIG$sig in play" "saved 71;"
  fi
done

# In the game-over dialog the win is entered as "Anonymous"; no game is left.
for sig in TERM INT HUP; do
  if start_game "SIG$sig in the dialog" && win_game "SIG$sig in the dialog"; then
    kill -$sig "$game_pid"
    expect_end "SIG$sig in the dialog" "entry Anonymous 66 0;no saved game;"
  fi
done
if start_game "the close button in the dialog" && win_game "the close button in the dialog"; then
  "$closer" "$window"
  expect_end "the close button in the dialog" "entry Anonymous 66 0;no saved game;"
fi

# In the name entry, under the name typed so far.
for sig in HUP TERM; do
  if start_game "SIG$sig in the name entry" && win_game "SIG$sig in the name entry" &&
    open_name_entry "SIG$sig in the name entry"; then
    type_name Bob || fail "SIG$sig in the name entry: the name never showed"
    kill -$sig "$game_pid"
    expect_end "SIG$sig in the name entry" "entry Bob 66 0;no saved game;"
  fi
done

# A file-size limit: every write the game makes fails, as on a full disk.
file_limit=0
too_large="a limit on file sizes stops it (File too large)"
if start_game "in play under a file-size limit"; then
  kill -TERM "$game_pid"
  expect_end "in play under a file-size limit" "saved 71;"
  grep -q "could not save your game (savegame.dat): $too_large" "$work/out" ||
    fail "in play under a file-size limit: the failed save was not told: $(cat "$work/out")"
fi
# The win's entry fails; the game goes on, and the saved game it came from
# stays to be played out again.
if start_game "a win under a file-size limit" && win_game "a win under a file-size limit" &&
  open_name_entry "a win under a file-size limit"; then
  type_name Bob || fail "a win under a file-size limit: the name never showed"
  xdotool key Return
  wait_for 100 grep -q "could not save the hall of fame (hiscore.dat): $too_large" "$work/out" ||
    fail "a win under a file-size limit: the failed entry was not told: $(cat "$work/out")"
  kill -0 "$game_pid" 2>/dev/null || fail "a win under a file-size limit: the game did not go on"
  kill -TERM "$game_pid"
  expect_end "a win under a file-size limit" "saved 71;"
fi
file_limit=""
[ -z "$(find "$folder" -name '*.tmp')" ] || fail "a file-size limit: temporaries left: $(ls "$folder")"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "game end window test: all checks passed"
