#!/usr/bin/env bash
# The window between runs, under Xvfb: it carries the game's icon; its size
# and position are put back at the next start, and so is fullscreen (with
# the windowed size kept for leaving it); a damaged window.conf or one that
# is no file is warned about and ignored, and replaced by a good one.
#   window_memory_test.sh VARLO-DEMO
set -u
demo=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
trap '[ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=../sdl/xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
fail() { echo "FAIL: $*"; exit 1; }  # stops at the first
require_tools Xvfb xdotool xprop import convert
start_xvfb 1600x1200
export XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
conf="$XDG_CONFIG_HOME/varlo/window.conf"

start() {
  (cd "$work" && exec "$demo" >"$work/out" 2>"$work/err") &
  demo_pid=$!
  if ! wait_for 100 find_window; then
    local status=running
    kill -0 "$demo_pid" 2>/dev/null || { wait "$demo_pid"; status="ended with status $?"; }
    fail "no window; the demo $status; it said: $(cat "$work/out" "$work/err"); X: $(kill -0 "$xvfb_pid" 2>&1 && echo alive) $(tail -5 "$work/xvfb.log"); conf: $(cat "$conf")"
  fi
  # The demo draws its picture once the window is shown and put in its place.
  wait_for 100 window_drawn || fail "the demo's picture never appeared"
}
stop() {
  kill -TERM "$demo_pid"
  wait "$demo_pid"
  local status=$?
  demo_pid=""
  [ $status -eq 0 ] || fail "the demo ended with status $status"
}
geometry() { xdotool getwindowgeometry "$window" | tr -d '\n' | sed 's/.*Position: \([-0-9]*\),\([-0-9]*\).*Geometry: \([0-9x]*\).*/\3+\1+\2/'; }
geometry_is() { [ "$(geometry)" = "$1" ]; }

# A first run: the largest whole scale, centred, with the icon.
start
geometry_is 1280x960+160+120 || fail "first run at $(geometry)"
xprop -id "$window" _NET_WM_ICON | head -1 | grep -q "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
xdotool windowsize "$window" 800 600
xdotool windowmove "$window" 50 40
wait_for 100 geometry_is 800x600+50+40 || fail "the window did not move: $(geometry)"
stop
for line in width=800 height=600 x=50 y=40 fullscreen=0; do
  grep -qx "$line" "$conf" || fail "window.conf lacks $line: $(cat "$conf")"
done
[ "$(find "$(dirname "$conf")" -mindepth 1 | wc -l)" -eq 1 ] || fail "a temporary file left beside window.conf"

# The temporaries a killed run left: a day old, they go at the next start;
# a young one may be another run's, writing now, and stays.
old_temp="$conf.k2j4h6g8.tmp" young_temp="$conf.a1b2c3d4.tmp"
echo "width=1" >"$old_temp"
echo "width=1" >"$young_temp"
touch -d '2 days ago' "$old_temp"
start
stop
[ ! -e "$old_temp" ] || fail "a day-old temporary of window.conf was left"
[ -e "$young_temp" ] || fail "a young temporary of window.conf was removed"
rm -f "$young_temp"

# Put back at the next start; fullscreen there is kept too, with the size.
start
wait_for 100 geometry_is 800x600+50+40 || fail "second run at $(geometry), not where it was left"
# Without a window manager the window keeps its size; the demo takes the
# keys and clicks in order, so once it reports a later click it has taken F11.
# The pointer goes into the window first: going fullscreen may warp it (into
# the window's top left 640 x 480), and a move under way then would never
# arrive; wherever the warp leaves it, it is still over the window.
pointer_to 300 300 || fail "the pointer did not come to (300, 300)"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key F11
xdotool click 1
wait_for 100 grep -q '^click' "$work/out" || fail "the demo never reported the click after F11"
stop
grep -qx "fullscreen=1" "$conf" || fail "fullscreen not kept: $(cat "$conf")"
grep -qx "width=800" "$conf" || fail "the windowed size not kept in fullscreen: $(cat "$conf")"
start
stop
grep -qx "fullscreen=1" "$conf" || fail "fullscreen not put back: $(cat "$conf")"
grep -qx "width=800" "$conf" || fail "the windowed size lost in fullscreen: $(cat "$conf")"

# Damaged: a warning, the usual place, and a good file after.
printf 'width=800\nheight=lots\n' >"$conf"
start
geometry_is 1280x960+160+120 || fail "damaged window.conf: the window is at $(geometry)"
grep -q "window.conf is damaged (line 2: height cannot be lots); the window opens in its usual place" \
  "$work/err" || fail "damaged window.conf: no warning: $(cat "$work/err")"
stop
grep -qx "width=1280" "$conf" || fail "the damaged window.conf was not replaced: $(cat "$conf")"

# Not a file at all (a FIFO): never waited on, never replaced.
rm -f "$conf"
mkfifo "$conf"
start
geometry_is 1280x960+160+120 || fail "FIFO window.conf: the window is at $(geometry)"
grep -q "window.conf cannot be read" "$work/err" || fail "FIFO window.conf: no warning: $(cat "$work/err")"
stop
[ -p "$conf" ] || fail "the FIFO was replaced"
grep -qx "varlo: the window's place could not be kept in .*: a folder or device has taken its name" "$work/err" ||
  fail "FIFO window.conf: not said that the place was not kept, and why: $(cat "$work/err")"
echo "window memory: ok"
