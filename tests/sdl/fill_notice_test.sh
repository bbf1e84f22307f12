#!/usr/bin/env bash
# Fullscreen on a 1366 x 768 desktop under a window manager: the picture
# fills 1024 x 768 and a click lands on the pixel under it; F12's notice
# shows in the band beside the picture for two seconds and never over it;
# Ctrl+F11 goes to whole factors (1x, with its notice under the picture) and
# window.conf keeps the choice.
#   fill_notice_test.sh VARLO-DEMO
set -u
demo=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
wm_pid=""
trap '[ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null; [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=../sdl/xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
failures=0
require_tools Xvfb xdotool openbox xprop convert import

start_xvfb 1366x768
start_wm || exit 1

mkdir -p "$work/run" "$work/pictures"
(cd "$work/run" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   XDG_PICTURES_DIR="$work/pictures" "$demo" >"$work/out" 2>"$work/err") &
demo_pid=$!
if ! wait_for 100 find_window; then
  fail "no window named Varlo appeared"; explain_no_window "$demo_pid"; cat "$work/err"; exit 1
fi

key() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key "$@"
}
shot() { import -window root "$work/root.png" 2>/dev/null; }
root_pixel() { convert "$work/root.png" -depth 8 -format "%[hex:p{$1,$2}]" info: 2>/dev/null; }
# The picture's place on the root window: x y w h.
pic=(171 0 1024 768)
# Root pixel under the middle of screen pixel (x, y).
screen_to_root() {
  root_x=$((pic[0] + (2 * $1 + 1) * pic[2] / 1280))
  root_y=$((pic[1] + (2 * $2 + 1) * pic[3] / 960))
}
pixel_is() {
  screen_to_root "$1" "$2"
  [ "$(root_pixel "$root_x" "$root_y")" = "$3" ]
}
showcase() {  # the demo's fixed drawing where the picture is
  shot
  pixel_is 300 10 0000AA && pixel_is 360 200 AA0000 && pixel_is 290 205 5555FF &&
    pixel_is 620 460 000000
}
# Any white in root rectangle W H X Y: a notice's letters.
lit() {
  [ "$(convert "$work/root.png" -crop "$1x$2+$3+$4" +repage -format '%[fx:maxima]' info:)" = 1 ]
}
band_lit() { shot; lit "$@"; }
band_dark() { shot; ! lit "$@"; }
click_root() {
  local before
  before=$(grep -c '^click' "$work/out")
  pointer_to "$1" "$2" && xdotool click 1
  wait_for 100 bash -c "[ \$(grep -c '^click' '$work/out') -gt $before ]" ||
    { fail "the click at root ($1, $2) was not reported"; return; }
  local got
  got=$(grep '^click' "$work/out" | tail -1)
  [ "$got" = "click $3" ] || fail "the click at root ($1, $2) gave '$got', not 'click $3'"
}

# The demo's picture in its window first, so that F11 comes to a window that
# is shown and drawn.
wait_for 100 window_drawn || fail "the demo's picture never appeared in its window"
key F11
wait_for 100 showcase || fail "fullscreen: the picture is not filled to 1024 x 768 at x 171"
[ "$(root_pixel 100 400)" = 000000 ] || fail "fullscreen: the left band is not black"
[ "$(root_pixel 1250 400)" = 000000 ] || fail "fullscreen: the right band is not black"
click_root 171 0 "0 0"
click_root 1194 767 "639 479"
click_root 172 1 "0 0"   # mostly screen pixel 0 still
click_root 173 2 "1 1"   # mostly screen pixel 1
screen_to_root 333 222
click_root "$root_x" "$root_y" "333 222"

# F12: where the screenshot went, in the band right of the picture, for
# two seconds; the picture beside it as it was.
pointer_to 1300 700
key F12
wait_held "$demo_pid" 100 band_lit 171 768 1195 0 || fail "F12: no notice in the band beside the picture"
showcase || fail "F12: the notice touched the picture"
lit 171 768 0 0 && fail "F12: the notice is in the left band too"
wait_for 100 band_dark 171 768 1195 0 || fail "F12: the notice did not go"

# Ctrl+F11: whole factors, 1x in the middle, its notice under the picture.
key ctrl+F11
pic=(363 144 640 480)
wait_for 100 showcase || fail "Ctrl+F11: the picture is not at 1x in the middle"
wait_held "$demo_pid" 100 band_lit 1366 144 0 624 || fail "Ctrl+F11: no notice under the picture"
showcase || fail "Ctrl+F11: the notice touched the picture"
click_root 363 144 "0 0"
click_root 1002 623 "639 479"

key Escape
wait_for 100 bash -c "! kill -0 $demo_pid 2>/dev/null" || fail "the demo did not end"
wait "$demo_pid"
demo_pid=""
grep -q '^scaling=whole$' "$work/config/varlo/window.conf" ||
  fail "window.conf does not keep the choice: $(cat "$work/config/varlo/window.conf" 2>&1)"
grep -q '^fullscreen=1$' "$work/config/varlo/window.conf" || fail "window.conf lost fullscreen"

[ "$failures" = 0 ] || exit 1
echo "fill and notice: ok"
