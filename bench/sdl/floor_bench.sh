#!/usr/bin/env bash
# The game in a window beside its floor, side by side in one run, each on an
# Xvfb display of its own (dummy audio):
#   pad     the game with a virtual pad plugged in and left alone
#           (varlo-with-pad), waiting at the board at 2x, its window given the
#           keyboard's focus and then without it, for SECONDS each; beside
#           it sdl-floor (SDL's event wait with no pad) over the same seconds
#   memory  peak memory (VmHWM) of the game and of sdl-floor in a window of
#           the same size, at 1x, 2x and 3x and fullscreen (a window
#           manager's), after the pointer went round the game's board
#   bench/sdl/floor_bench.sh BUILD [SECONDS]
set -eu
build=$(realpath "$1")
seconds=${2:-10}
here=$(dirname "$0")
drive="$build/bench/sdl/x11-drive"
floor="$build/bench/sdl/sdl-floor"
for f in "$drive" "$floor" "$build/bench/sdl/varlo-with-pad" "$build/src/flow/varlo"; do
  [ -x "$f" ] || { echo "no $f: build the benchmarks target first" >&2; exit 1; }
done
source "$here/measure.sh"
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
running=()  # whatever is to be ended when this ends
stop_all() {
  local p
  for p in "${running[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${running[@]}"; do wait "$p" 2>/dev/null || true; done
  running=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# An Xvfb of WxH (and a window manager with "wm"); prints its display.
display_of() {
  local out="$work/display.$RANDOM"
  : >"$out"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$out" >/dev/null 2>&1 &
  running+=($!)
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.1; done
  local d=":$(head -1 "$out")"
  if [ "${2:-}" = wm ]; then
    DISPLAY=$d openbox >/dev/null 2>&1 &
    running+=($!)
    sleep 1
  fi
  echo "$d"
}

# The game PROGRAM on DISPLAY in a fresh game folder holding every bundled
# file (window.conf from $window_conf, if set), its about box clicked away;
# sets game_pid. Always deal 1000: the par the game works out while it
# waits holds memory of its own, which differs from deal to deal, so every
# scale gets the same one.
start_game() {
  local program=$1
  rm -rf "$work/game" && mkdir -p "$work/game/config/varlo" "$work/game/data/varlo"
  cp "$build"/data/*.set "$build"/data/instruct.sif "$work/game/data/varlo/"
  [ -n "${window_conf:-}" ] && printf '%s\n' "$window_conf" >"$work/game/config/varlo/window.conf"
  local launch
  launch=$(cd "$work/game" && XDG_CONFIG_HOME="$work/game/config" XDG_DATA_HOME="$work/game/data" \
    "$drive" launch "$program" --deal 1000)
  game_pid=$(field pid "$launch")
  running+=("$game_pid")
  sleep 2.5
  "$drive" click 600 300  # the about box goes
  sleep 1
}

start_floor() {
  DISPLAY=$1 "$floor" "${@:2}" &
  floor_pid=$!
  running+=("$floor_pid")
  sleep 1
}

hwm() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' /proc/"$1"/status; }

echo "== the game beside its floor ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), $(date -u +%FT%TZ))"
echo "| a pad plugged in, waiting at the board, $seconds s | varlo-with-pad | sdl-floor, no pad |"
echo "|---|---|---|"
export DISPLAY
DISPLAY=$(display_of 1600x1200)
start_floor "$(display_of 1600x1200)" 1280 960
start_game "$build/bench/sdl/varlo-with-pad"
sleep 5  # the sound device is let go after 5 s of silence
for focus in in out; do
  "$drive" focus "$focus"
  sleep 0.5
  share_during "$game_pid" "$floor_pid" -- sleep "$seconds"
  echo "| window $([ $focus = in ] && echo focused || echo "not focused") | ${shares[0]} % | ${shares[1]} % |"
done
stop_all

echo
echo "| window | varlo VmHWM | sdl-floor VmHWM | varlo less the floor |"
echo "|---|---|---|---|"
for scale in "1x 1000x800 640 480" "2x 1600x1200 1280 960" "3x 2400x1800 1920 1440" \
             "fullscreen 1600x1200 fullscreen"; do
  read -r name screen size <<<"$scale"
  wm=""
  window_conf=""
  if [ "$name" = fullscreen ]; then
    command -v openbox >/dev/null 2>&1 || { echo "| fullscreen | skipped: no openbox |"; continue; }
    wm=wm
    window_conf=$(printf 'width=640\nheight=480\nfullscreen=1')
  fi
  DISPLAY=$(display_of "$screen" $wm)
  start_floor "$(display_of "$screen" $wm)" $size
  start_game "$build/src/flow/varlo"
  "$drive" motion 100 2 >/dev/null
  game=$(hwm "$game_pid")
  base=$(hwm "$floor_pid")
  echo "| $name ($screen desktop) | $game MB | $base MB | $(awk -v a="$game" -v b="$base" 'BEGIN {printf "%.1f", a - b}') MB |"
  stop_all
done
