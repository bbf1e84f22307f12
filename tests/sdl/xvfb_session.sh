# What the window tests share, sourced by each: the tools they need, counted
# failures, waiting for a condition, Xvfb on a free display, and finding the
# game's window. The test sets $work (its scratch folder) and failures=0.

# Skips the test (status 77) when one of the named programs is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (the window test needs Xvfb, xdotool and ImageMagick)"
      exit 77
    fi
  done
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits up to $1 tenths of a second for the command after it to succeed.
# Its count is its own, in names no condition uses (a function called sees
# its caller's locals): a condition may wait in turn.
wait_for() {
  local wait_for_tries=$1 wait_for_try
  shift
  for ((wait_for_try = 0; wait_for_try < wait_for_tries; wait_for_try++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Like wait_for, but with program $1 held still (SIGSTOP) during each try of
# the command after the count, and let run a tenth of a second between
# tries: a look at the screen that a busy machine makes slow never lets a
# moment that the program times (a pause, a notice) pass unseen.
wait_held() {
  local wait_held_pid=$1 wait_held_tries=$2 wait_held_try wait_held_status
  shift 2
  for ((wait_held_try = 0; wait_held_try < wait_held_tries; wait_held_try++)); do
    kill -STOP "$wait_held_pid" 2>/dev/null || return 1
    "$@"
    wait_held_status=$?
    kill -CONT "$wait_held_pid"
    [ $wait_held_status -eq 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb on a free display number of its own choosing, a desktop of $1 (WxH)
# at a depth of $2 bits (24 unless given). Never reset: by default the
# server resets whenever its last client leaves, and a program that connects
# just then (right after one of the tests' own xdotool or import calls) is
# refused and finds no display.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x${2:-24}" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! wait_for 100 test -s "$work/display"; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  # The window keeps its place in the configuration folder, the game its
  # files in its game folder ($XDG_DATA_HOME/varlo): the test's own.
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
}

# A window manager (openbox, as $wm_pid) on the display, once it manages
# windows, which it says on the root window: a window made before then is
# left alone, without a frame and without fullscreen.
start_wm() {
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wait_for 100 wm_running || { echo "openbox did not start:"; cat "$work/wm.log"; return 1; }
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Moves the pointer to root pixel ($1, $2), or as near as the screen's edge
# lets it, and waits until it is there. (xdotool's own --sync waits for the
# pointer to leave where it was, so a move to where it already is waits out
# xdotool's fifteen seconds.)
pointer_to() {
  local width height x y
  read -r width height < <(xdotool getdisplaygeometry)
  x=$(($1 < 0 ? 0 : $1 >= width ? width - 1 : $1))
  y=$(($2 < 0 ? 0 : $2 >= height ? height - 1 : $2))
  xdotool mousemove "$x" "$y"
  wait_for 100 pointer_at "$x" "$y"
}
pointer_at() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  [ "$X" = "$1" ] && [ "$Y" = "$2" ]
}

# The client area of window $window on the root window: $win_x, $win_y,
# $win_w and $win_h. xwininfo (x11-utils) gives it
# under a window manager's frame too; xdotool's answer is right without one.
measure_window() {
  if command -v xwininfo >/dev/null 2>&1; then
    local info
    info=$(xwininfo -id "$window")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_w=$(awk '/Width:/ {print $2}' <<<"$info")
    win_h=$(awk '/Height:/ {print $2}' <<<"$info")
  else
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
  fi
}

# In the game's window at 1x, its top-left corner at ($win_x, $win_y): the
# colour (RRGGBB) of its pixel ($1, $2) is $3, or is not; a click on its
# pixel ($1, $2).
pixel_is() {
  import -window root "$work/root.png" 2>/dev/null
  [ "$(convert "$work/root.png" -format "%[hex:p{$((win_x + $1)),$((win_y + $2))}]" info: 2>/dev/null)" = "$3" ]
}
pixel_is_not() { ! pixel_is "$@"; }
click() {
  pointer_to $((win_x + $1)) $((win_y + $2)) && xdotool click 1
}

# The game's about box in its window at 1x, measured by measure_window:
# shown (its blue over the box's pixel) and closed by a click on the quiet
# point (point_at, from scripts/points.sh). $1 names the case.
close_about_box() {
  wait_for 100 pixel_is 520 195 0000AA || { fail "$1: the about box never showed"; return 1; }
  click $(point_at quiet)
  wait_for 100 pixel_is_not 520 195 0000AA || { fail "$1: the about box did not close"; return 1; }
}

# The game ($game_pid) ends with status 0 and the farewell (its output in
# $work/out, all of it once a reader of the game's pipe, $reader_pid, is
# done), and the end fixture ($fixture show) finds its folder ($folder)
# holding $2, the lines joined by ';'. $1 names the case.
expect_end() {
  local what=$1 want=$2
  if ! wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null"; then
    fail "$what: the game did not end"; kill -9 "$game_pid"
  fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  if [ -n "${reader_pid:-}" ]; then
    wait "$reader_pid"
    reader_pid=""
  fi
  [ $status -eq 0 ] || fail "$what: the game ended with status $status"
  grep -q '^Thank you for playing Varlo' "$work/out" || fail "$what: no farewell line"
  local got
  got=$("$fixture" show "$folder" | tr '\n' ';')
  [ "$got" = "$want" ] || fail "$what: the folder holds '$got', not '$want'"
}

# Window $window shows the game's picture: any pixel of the menu bar's blue.
window_drawn() {
  import -window "$window" "$work/window.png" 2>/dev/null &&
    [ "$(convert "$work/window.png" -fill black +opaque '#0000AA' -format '%[fx:maxima]' info: 2>/dev/null)" != 0 ]
}

find_window() {
  window=$(xdotool search --onlyvisible --name '^Varlo$' 2>/dev/null | head -1)
  [ -n "$window" ]
}
# The same for the game, whose title may name a deal and a verdict after
# "Varlo"; and whether the title is $1.
find_game_window() {
  window=$(xdotool search --onlyvisible --name '^Varlo' 2>/dev/null | head -1)
  [ -n "$window" ]
}
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }

# What became of program $1 that showed no window: ended (with its status)
# or still running (where it waits; then it is ended), and the windows the X
# server has.
explain_no_window() {
  if kill -0 "$1" 2>/dev/null; then
    echo "  it still runs: $(ps -o stat=,wchan:32=,time= -p "$1")"
    kill -9 "$1"
    wait "$1" 2>/dev/null
  else
    wait "$1"
    echo "  it ended with status $?"
  fi
  echo "  the X server's windows: $(xwininfo -root -tree 2>&1 | grep -c '^ *0x') ($(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo 'the server ended'))"
  xwininfo -root -tree 2>/dev/null | grep -i varlo | sed 's/^ */  /'
}
