#!/usr/bin/env bash
# The windowed backend in a real window: varlo-demo under Xvfb on a large
# desktop (2x) and a small one (1x), clicked at known screen pixels, looked at
# through screenshots, photographed with F12, switched to fullscreen (when a
# window manager is there to do it) and ended by Esc, the close button and
# SIGTERM, each with exit status 0; the pointer's old place drawn again when it
# moves; a 16-bit desktop; and the game's start-up lines on screen during its
# one-second pause. Both in SDL's default environment and with the software
# renderer asked for, which a player may have set.
#   window_test.sh VARLO-DEMO X11-CLOSE KEY-ECHO VARLO
set -u
demo=$(realpath "$1")
closer=$(realpath "$2")
key_echo=$(realpath "$3")
game=$(realpath "$4")
software_renderer=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
demo_env=()

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert identify

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
demo_pid=""
failures=0

cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

stop_xvfb() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  wm_pid=""
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}


window_width_is() {
  measure_window
  [ "$win_w" = "$1" ]
}

start_demo() {
  local program=${1:-$demo}
  mkdir -p "$work/run" "$work/pictures"
  rm -rf "$work/config"  # each start as a first one: no window place kept from the last
  : >"$work/out"
  (cd "$work/run" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "${demo_env[@]}" \
     XDG_PICTURES_DIR="$work/pictures" XDG_CONFIG_HOME="$work/config" "$program" >"$work/out" 2>"$work/err") &
  demo_pid=$!
  if ! wait_for 100 find_window; then
    fail "no window named Varlo appeared ($program)"; explain_no_window "$demo_pid"; cat "$work/out" "$work/err"
    demo_pid=""; return 1
  fi
  measure_window
  scale=$((win_w / 640))
  [ "$scale" -ge 1 ] || scale=1
  pic_x=$win_x pic_y=$win_y
  # The first picture is on screen once the menu bar's blue shows.
  [ "$program" = "$demo" ] || return 0
  wait_for 100 pixel_is 300 10 0000AA || fail "the demo's picture never appeared"
}

# The demo's exit status, waiting up to 10 s for it to end.
end_status() {
  if ! wait_for 100 bash -c "! kill -0 $demo_pid 2>/dev/null"; then
    fail "the demo did not end"; kill -9 "$demo_pid"
  fi
  wait "$demo_pid"
  local status=$?
  demo_pid=""
  return $status
}

# The colour (RRGGBB) of screen pixel (x, y) as the window shows it.
shot() { import -window root "$work/root.png" 2>/dev/null; }
root_pixel() { convert "$work/root.png" -depth 8 -format "%[hex:p{$1,$2}]" info: 2>/dev/null; }
screen_to_root() {
  root_x=$((pic_x + $1 * scale + scale / 2))
  root_y=$((pic_y + $2 * scale + scale / 2))
}
pixel_is() {
  shot
  screen_to_root "$1" "$2"
  local got
  got=$(root_pixel "$root_x" "$root_y")
  [ "$got" = "$3" ] || colour_near "$got" "$3"
}
expect_pixel() {
  screen_to_root "$1" "$2"
  local got
  got=$(root_pixel "$root_x" "$root_y")
  [ "$got" = "$3" ] || colour_near "$got" "$3" || fail "$4: screen pixel ($1, $2) shows $got, not $3"
}
# On a desktop of fewer colours than 16 million, each channel within 8.
near_colours=0
colour_near() {
  [ "$near_colours" = 1 ] && [ ${#1} -eq 6 ] || return 1
  local i
  for i in 0 2 4; do
    local d=$((16#${1:i:2} - 16#${2:i:2}))
    [ ${d#-} -le 8 ] || return 1
  done
}

# Clicks the screen pixel (x, y) and expects the demo to report "click X Y"
# (the given report, for a click in the bands around the picture).
click_screen() {
  screen_to_root "$1" "$2"
  click_root "$root_x" "$root_y" "${3:-$1 $2}"
}
click_root() {
  local before
  before=$(grep -c '^click' "$work/out")
  pointer_to "$1" "$2" && xdotool click 1
  if ! wait_for 100 bash -c "[ \$(grep -c '^click' '$work/out') -gt $before ]"; then
    fail "the click at root ($1, $2) was not reported"; return
  fi
  local got
  got=$(grep '^click' "$work/out" | tail -1)
  [ "$got" = "click $3" ] || fail "the click at root ($1, $2) gave '$got', not 'click $3'"
}

key() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key "$@"
}

# The demo's fixed drawing, wherever the picture is: the menu bar, the red
# and the light blue bars, the white frame, the magenta arrow, black ground.
check_showcase() {
  shot
  expect_pixel 300 10 0000AA "$1: menu bar"
  expect_pixel 360 200 AA0000 "$1: red bar"
  expect_pixel 290 205 5555FF "$1: light blue bar"
  expect_pixel 250 200 FFFFFF "$1: white frame"
  expect_pixel 520 205 FF55FF "$1: magenta arrow"
  expect_pixel 620 460 000000 "$1: black ground"
}

# --- a 1600 x 1200 desktop: the window at 2x ---------------------------------
start_xvfb 1600x1200
if start_demo; then
  [ "$win_w" = 1280 ] && [ "$win_h" = 960 ] || fail "2x: the window is ${win_w}x${win_h}, not 1280x960"
  check_showcase "2x"
  click_screen 100 50
  click_screen 0 0
  click_screen 639 479
  click_screen 333 222
  # The pointer is drawn over the picture: move it to black ground. The demo
  # reports a click before it shows the pointer again: wait for the pointer.
  click_screen 600 430
  wait_for 100 pixel_is 602 435 FFFFFF || fail "2x pointer: not drawn again after the click"
  expect_pixel 600 430 000000 "2x pointer: its black tip"
  expect_pixel 602 435 FFFFFF "2x pointer: its white body"
  expect_pixel 612 435 000000 "2x pointer: the ground beside it"
  # Moved over the light blue bar and away again: the bar comes back whole
  # where the pointer was, and the ground where it left.
  screen_to_root 290 203
  pointer_to "$root_x" "$root_y"
  wait_for 100 pixel_is 292 208 FFFFFF || fail "2x pointer: not drawn over the bar"
  expect_pixel 602 435 000000 "2x pointer: the ground where it left"
  screen_to_root 560 450
  pointer_to "$root_x" "$root_y"
  wait_for 100 pixel_is 562 455 FFFFFF || fail "2x pointer: not drawn at its new place"
  expect_pixel 292 208 5555FF "2x pointer: the bar where it left"

  # F12: the screen without the pointer, as a 640 x 480 PNG.
  key F12
  wait_for 100 bash -c "ls '$work'/pictures/varlo-*.png >/dev/null 2>&1" || fail "F12 saved no screenshot"
  png=$(ls "$work"/pictures/varlo-*.png 2>/dev/null | head -1)
  if [ -n "$png" ]; then
    [[ "$(basename "$png")" =~ ^varlo-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.png$ ]] ||
      fail "the screenshot is named $(basename "$png")"
    [ "$(identify -format '%w %h' "$png")" = "640 480" ] || fail "the screenshot is not 640 x 480"
    [ "$(convert "$png" -format '%[hex:p{602,435}]' info:)" = 000000 ] ||
      fail "the screenshot shows the pointer"
    [ "$(convert "$png" -format '%[hex:p{290,205}]' info:)" = 5555FF ] ||
      fail "the screenshot does not show the screen"
  fi

  # A key the demo ignores, then Esc ends it.
  key a
  key Escape
  end_status; status=$?
  [ $status -eq 0 ] || fail "2x: Esc ended the demo with status $status"
  grep -q '^Thank you for watching' "$work/out" || fail "2x: no farewell line after Esc"
fi

# Fullscreen needs a window manager to grant it; Xvfb alone has none.
if command -v openbox >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1 &&
  command -v xprop >/dev/null 2>&1; then
  if ! start_wm; then
    fail "the window manager did not start"
  elif start_demo; then
    windowed="${win_w}x${win_h}"
    [ "$windowed" = 1280x960 ] || fail "2x with a frame: the window is $windowed"
    key F11
    wait_for 100 window_width_is 1600 || fail "F11 did not go fullscreen"
    measure_window
    # The picture at 2x in the middle of 1600 x 1200, black bands around it,
    # once the game has drawn it there after the window grew.
    pic_x=$((win_x + 160)) pic_y=$((win_y + 120))
    wait_for 100 pixel_is 300 10 0000AA || fail "fullscreen: the picture never came to the middle"
    check_showcase "fullscreen"
    shot
    [ "$(root_pixel 80 600)" = 000000 ] || fail "fullscreen: the left band is not black"
    click_screen 100 50
    click_root 5 5 "0 0"
    click_root 1595 1195 "639 479"
    click_root 800 60 "320 0"
    key F11
    wait_for 100 window_width_is 1280 || fail "F11 did not come back to the window"
    measure_window
    [ "${win_w}x${win_h}" = "$windowed" ] || fail "after fullscreen the window is ${win_w}x${win_h}, not $windowed"
    pic_x=$win_x pic_y=$win_y
    click_screen 10 10
    key alt+Return
    wait_for 100 window_width_is 1600 || fail "Alt+Enter did not go fullscreen"
    key alt+Return
    wait_for 100 window_width_is 1280 || fail "Alt+Enter did not come back"
    key Escape
    end_status; status=$?
    [ $status -eq 0 ] || fail "fullscreen: Esc ended the demo with status $status"
  fi
else
  echo "note: fullscreen not tried: it needs a window manager (openbox), xwininfo and xprop (x11-utils)"
fi
stop_xvfb

# --- a 1024 x 768 desktop: the window at 1x ----------------------------------
start_xvfb 1024x768
demo_env=("${software_renderer[@]}")
if start_demo; then
  [ "$win_w" = 640 ] && [ "$win_h" = 480 ] || fail "1x: the window is ${win_w}x${win_h}, not 640x480"
  check_showcase "1x"
  click_screen 10 20
  click_screen 639 479
  click_screen 0 0
  # Resized wider and taller than 1x: the picture stays 1x, centred, with
  # black bands, and the pointer maps through them.
  xdotool windowsize --sync "$window" 1000 600
  measure_window
  pic_x=$((win_x + 180)) pic_y=$((win_y + 60))
  wait_for 100 pixel_is 300 10 0000AA || fail "resized: the picture is not centred at 1x"
  check_showcase "resized"
  [ "$(root_pixel $((win_x + 90)) $((win_y + 300)))" = 000000 ] || fail "resized: the left band is not black"
  click_screen 10 20
  click_root $((win_x + 5)) $((win_y + 5)) "0 0"
  click_root $((win_x + 995)) $((win_y + 300)) "639 240"
  # Smaller than the screen: the whole picture reduced into 400 x 300, the
  # menu bar's blue where its rows fall, and clicks mapped back.
  xdotool windowsize --sync "$window" 400 300
  measure_window
  reduced_blue() { shot && [ "$(root_pixel $((win_x + 187)) $((win_y + 6)))" = 0000AA ]; }
  wait_for 100 reduced_blue || fail "reduced: the menu bar is not at the top of a 400 x 300 window"
  [ "$(root_pixel $((win_x + 390)) $((win_y + 290)))" = 000000 ] || fail "reduced: the black ground is not in the corner"
  click_root $((win_x + 200)) $((win_y + 150)) "320 240"
  click_root $((win_x + 399)) $((win_y + 299)) "638 478"
  # The window's close button ends it the way Quit does.
  "$closer" "$window"
  end_status; status=$?
  [ $status -eq 0 ] || fail "1x: closing the window ended the demo with status $status"
  grep -q '^Thank you for watching' "$work/out" || fail "1x: no farewell line after the close button"
fi

# The keyboard: characters through text input, the named keys as the PC's
# codes, the window's own keys (F11, F12, Alt+Enter) never reaching the program.
rm -f "$work"/pictures/*
if start_demo "$key_echo"; then
  key a Z 7 space Return ctrl+Return ctrl+j BackSpace Tab Up Down Left Right Home End \
    Prior Next Insert Delete F1 F10 shift+F1 shift+Tab F12 F11 F11 alt+Return alt+Return \
    KP_Home KP_Up Escape
  end_status; status=$?
  [ $status -eq 0 ] || fail "key-echo ended with status $status"
  got=$(grep '^key' "$work/out" | cut -d' ' -f2 | tr '\n' ' ')
  want="97 90 55 32 13 10 10 8 9 0 72 0 80 0 75 0 77 0 71 0 79 0 73 0 81 0 82 0 83 0 59 0 68 0 84 0 15 0 71 0 72 27 "
  [ "$got" = "$want" ] || fail "the keys read as '$got', not '$want'"
  ls "$work"/pictures/varlo-*.png >/dev/null 2>&1 || fail "F12 in key-echo saved no screenshot"
fi

# SIGTERM while the demo waits for input.
if start_demo; then
  kill -TERM "$demo_pid"
  end_status; status=$?
  [ $status -eq 0 ] || fail "SIGTERM ended the demo with status $status"
  grep -q '^Thank you for watching' "$work/out" || fail "no farewell line after SIGTERM"
fi
stop_xvfb

# --- a 16-bit desktop: the window's pixels in another format -----------------
start_xvfb 1024x768 16
demo_env=()
near_colours=1
if start_demo; then
  check_showcase "16-bit"
  click_screen 600 430
  wait_for 100 pixel_is 602 435 FFFFFF || fail "16-bit pointer: its white body not drawn"
  key Escape
  end_status || fail "16-bit: Esc ended the demo with status $?"
fi
near_colours=0
stop_xvfb

# --- the game's start-up: its two progress lines stand through the pause -----
# "Loading varlo picture file..." at (0, 0), "Looking for a mouse..." at (0, 10)
# in the 8 x 8 font, then a one-second pause; the menu bar comes after it.
line_lit() {  # any lit pixel in screen rows $1.. +7 of the first 160 columns
  screen_to_root 0 "$1"
  convert "$work/root.png" -crop "$((160 * scale))x$((8 * scale))+$((root_x - scale / 2))+$((root_y - scale / 2))" \
    -format '%[fx:maxima]' info: 2>/dev/null | grep -q '^1'
}
# One look at the start-up: "pause" when both lines are lit while the menu
# bar is not there yet, "over" once the menu bar's blue has come.
start_up=""
look_at_start_up() {
  shot || return 1
  screen_to_root 300 10
  local menu
  menu=$(root_pixel "$root_x" "$root_y")
  if [ "$menu" = 0000AA ]; then start_up=over; return 0; fi
  line_lit 0 && line_lit 10 && [ "$menu" = 000000 ] && start_up=pause
}
for setup in default software; do
  start_xvfb 1600x1200
  demo_env=()
  [ "$setup" = software ] && demo_env=("${software_renderer[@]}")
  rm -rf "$work/data"  # the game fills its game folder, $XDG_DATA_HOME/varlo, itself
  if start_demo "$game"; then
    # Each look holds the game still: the pause cannot run out during a slow one.
    start_up=""
    wait_held "$demo_pid" 300 look_at_start_up
    [ "$start_up" = pause ] || fail "start-up ($setup): the progress lines were not on screen during the pause"
    wait_for 100 pixel_is 300 10 0000AA || fail "start-up ($setup): the game's menu bar never came"
    kill -TERM "$demo_pid"
    end_status || fail "start-up ($setup): SIGTERM ended the game with status $?"
  fi
  stop_xvfb
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "window test: all checks passed"
