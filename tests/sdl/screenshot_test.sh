#!/usr/bin/env bash
# F12 in a real window under Xvfb: the screenshot lands in the pictures
# folder that user-dirs.dirs names, the terminal says where, and so does the
# window's title for a moment before it goes back to "Varlo".
#   screenshot_test.sh VARLO-DEMO
set -u
demo=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
trap '[ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=../sdl/xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
fail() { echo "FAIL: $*"; exit 1; }  # stops at the first
require_tools Xvfb xdotool

start_xvfb 1024x768

home="$work/home"
mkdir -p "$home/.config" "$home/Pictures" "$work/run"
printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Pictures"\n' >"$home/.config/user-dirs.dirs"
(cd "$work/run" && exec env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$home" \
   SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$demo" >"$work/out" 2>"$work/err") &
demo_pid=$!
wait_for 100 find_window || fail "no window named Varlo appeared: $(cat "$work/err")"
sleep 0.5  # the demo's first picture is drawn

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key F12
# The notice stands for two seconds: look for it at once, before anything else,
# with the demo held still during each look so that a slow one cannot miss it.
notice=""
title_is_notice() {
  notice=$(xdotool getwindowname "$window")
  [[ "$notice" == "Varlo - screenshot saved as ~/Pictures/varlo-"*.png ]]
}
wait_held "$demo_pid" 100 title_is_notice || fail "the title does not say where: '$notice'"
wait_for 50 bash -c "ls '$home'/Pictures/varlo-*.png >/dev/null 2>&1" ||
  fail "no screenshot in the pictures folder; home holds: $(ls "$home")"
shot=$(ls "$home"/Pictures/varlo-*.png | head -1)
name=$(basename "$shot")
[ "$notice" = "Varlo - screenshot saved as ~/Pictures/$name" ] || fail "the title names '$notice', not $name"
wait_for 30 grep -q "screenshot saved as $shot" "$work/err" || fail "the terminal does not say where: $(cat "$work/err")"
title_back() { [ "$(xdotool getwindowname "$window")" = "Varlo" ]; }
wait_for 80 title_back || fail "the title did not go back: '$(xdotool getwindowname "$window")'"
[ -z "$(ls "$home"/varlo-*.png 2>/dev/null)" ] || fail "a screenshot landed in home as well"

kill -TERM "$demo_pid"
wait "$demo_pid"
status=$?
demo_pid=""
[ $status -eq 0 ] || fail "the demo ended with status $status"
echo "screenshot: ok"
