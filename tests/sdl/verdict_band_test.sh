#!/usr/bin/env bash
# A game that ends in fullscreen on a 1366 x 768 desktop under a window
# manager: the verdict the title holds, with the key that opens the
# analysis, shows in the band beside the filled picture for two seconds and
# never over it, since fullscreen shows no title.
#   verdict_band_test.sh VARLO SDL-ANALYSIS-FIXTURE VARLO-POINTS
set -u
game=$(realpath "$1")
fixture=$(realpath "$2")

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/../../scripts/points.sh"
load_points "$3" || { echo "verdict_band_test: varlo-points printed no points" >&2; exit 1; }
require_tools Xvfb xdotool openbox xprop convert import

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
failures=0
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1366x768
start_wm || exit 1
folder="$XDG_DATA_HOME/varlo"

# The won fixture's game, one stone from its end, in a window that opens
# fullscreen: the picture filled to 1024 x 768 at x 171.
mkdir -p "$folder" "$XDG_CONFIG_HOME/varlo"
"$fixture" "$folder" won
printf 'width=640\nheight=480\nfullscreen=1\nscaling=auto\n' >"$XDG_CONFIG_HOME/varlo/window.conf"
(exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
   SDL_FRAMEBUFFER_ACCELERATION=0 "$game" >"$work/out" 2>"$work/err") &
game_pid=$!
if ! wait_for 100 find_game_window; then
  fail "no window named Varlo appeared"; explain_no_window "$game_pid"; game_pid=""
  cat "$work/out" "$work/err"; exit 1
fi

shot() { import -window root "$work/root.png" 2>/dev/null; }
# Root pixel (root_x, root_y) under the middle of screen pixel (x, y).
screen_to_root() {
  root_x=$((171 + (2 * $1 + 1) * 1024 / 1280))
  root_y=$(((2 * $2 + 1) * 768 / 960))
}
shows() {  # screen pixel ($1, $2) is colour $3
  shot
  screen_to_root "$1" "$2"
  [ "$(convert "$work/root.png" -depth 8 -format "%[hex:p{$root_x,$root_y}]" info: 2>/dev/null)" = "$3" ]
}
shows_not() { ! shows "$@"; }
tap() {  # a click on screen pixel ($1, $2)
  screen_to_root "$1" "$2"
  pointer_to "$root_x" "$root_y" && xdotool click 1
}
# Any white in root rectangle W H X Y: a notice's letters.
lit() {
  [ "$(convert "$work/root.png" -crop "$1x$2+$3+$4" +repage -format '%[fx:maxima]' info:)" = 1 ]
}
band_lit() { shot; lit "$@"; }
band_dark() { shot; ! lit "$@"; }
blue=0000AA

wait_for 100 shows 520 195 $blue || fail "the about box never showed in the filled picture"
tap $(point_at quiet)
wait_for 100 shows_not 520 195 $blue || fail "the about box did not close"
# The saved game's last stone, the game-over dialog and its button.
read -r x y <<<"$(cell_at 0 6)"
tap "$x" "$y"
wait_for 100 shows_not $((x - 18)) $((y - 20)) 000000 || fail "no stone came into (0, 6)"
wait_for 100 shows 110 220 $blue || fail "the game-over dialog never showed"
tap $(point_at game_over)

wait_held "$game_pid" 100 band_lit 171 768 1195 0 ||
  fail "the verdict did not show in the band beside the picture"
wait_for 100 title_is "Varlo - won - press A to see the par" ||
  fail "the title says '$(xdotool getwindowname "$window")'"
lit 171 768 0 0 && fail "the verdict is in the left band too"
shows 300 10 $blue || fail "the verdict touched the picture"
wait_for 100 band_dark 171 768 1195 0 || fail "the verdict did not leave the band"

kill -TERM "$game_pid"
wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "SIGTERM did not end the game"
wait "$game_pid"
game_pid=""

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "verdict in the band: ok"
