#!/usr/bin/env bash
# What the game costs a player in a window: the real game (varlo) in a 2x
# window under Xvfb, started, clicked past its about box and then left at the
# board waiting for a command, driven and watched from the X server's side by
# x11-drive. For each build given (this one, and an earlier one to compare
# with) and each environment (SDL's default, and the software renderer asked
# for with SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0):
#   launch      process start to the window's first update, and to its first
#               picture that is not all black
#   idle        CPU over SECONDS of waiting, from 7 s after start (the sound
#               device is let go after 5 s of silence)
#   100/s, 1000/s  CPU of the game and of the X server while the pointer goes
#               round the board that many times a second for 5 s, and the
#               window updates the server saw per second
#   click       button release to the window's next update, median and worst
#               of 20 clicks (the Game menu opened, then closed on the board)
#   VmHWM       the game's peak memory at the end
# Then this build's idle board with busy polling, for comparison, its
# presenting benchmark under the same display, and this build fullscreen
# on 1366 x 768 and 1920 x 1080 desktops with the picture filled (the
# pointer and click figures; launch and idle as for any window).
#   bench/sdl/window_bench.sh BUILD [EARLIER-BUILD] [SECONDS]
set -eu
after=$(realpath "$1")
before=${2:+$(realpath "$2")}
seconds=${3:-10}
drive="$after/bench/sdl/x11-drive"
stone_set="$after/data/lucky.set"
present_bench="$after/bench/sdl/sdl_present_bench"
for f in "$drive" "$after/src/flow/varlo" "$stone_set"; do
  [ -e "$f" ] || { echo "no $f: build the benchmarks target first" >&2; exit 1; }
done

work=$(mktemp -d)
: >"$work/display"
# Never reset: a reset as the last client leaves refuses the next game's connection.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game_pid=""
others=""  # the fullscreen desktops' Xvfb and window manager
trap '[ -n "$game_pid" ] && kill $game_pid 2>/dev/null; kill $xvfb $others 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# The game plays in its game folder, $XDG_DATA_HOME/varlo, and an earlier
# one in its current folder: both in $work/game.
export XDG_DATA_HOME="$work/data"
mkdir "$work/data" && ln -s "$work/game" "$work/data/varlo"

# share_during and field.
source "$(dirname "$0")/measure.sh"

# Starts the game of BUILD-DIR [VAR=VALUE...] in a fresh folder, clicks its
# about box away and returns 7 s after the start (the sound device is let go
# after 5 s of silence). Sets game_pid and launch (the launch's figures).
start_game() {
  local build=$1
  shift
  # Every bundled file there already, so the launch measured copies none in.
  rm -rf "$work/game" && mkdir "$work/game" && cp "$after"/data/*.set "$after"/data/instruct.sif "$work/game/"
  # Each run a first one: no window place remembered from the run before.
  export XDG_CONFIG_HOME="$work/game/config"
  # Unless window.conf is given in $window_conf.
  if [ -n "${window_conf:-}" ]; then
    mkdir -p "$XDG_CONFIG_HOME/varlo"
    printf '%s\n' "$window_conf" >"$XDG_CONFIG_HOME/varlo/window.conf"
  fi
  local start
  start=$(date +%s%N)
  launch=$(cd "$work/game" && env "$@" "$drive" launch "$build/src/flow/varlo")
  game_pid=$(field pid "$launch")
  sleep 2.5
  "$drive" click 600 300  # the about box goes
  sleep "$(awk -v s="$start" -v n="$(date +%s%N)" 'BEGIN {w = 7 - (n - s) / 1e9; print (w > 0 ? w : 0)}')"
}

stop_game() {
  kill -TERM "$game_pid"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  game_pid=""
}

# The game's figures in one line: BUILD-LABEL ENV-LABEL BUILD-DIR [VAR=VALUE...]
measure_game() {
  local label=$1 setup=$2 build=$3
  shift 3
  start_game "$build" "$@"
  local first picture
  first=$(field first_update_ms "$launch")
  picture=$(field first_picture_ms "$launch")
  share_during "$game_pid" -- sleep "$seconds"
  local idle=${shares[0]}
  local slow fast
  share_during "$game_pid" "$xvfb" -- "$drive" motion 100 5 >"$work/slow"
  slow="${shares[0]} ${shares[1]} $(field updates_per_s "$(cat "$work/slow")") $(field moves_per_s "$(cat "$work/slow")")"
  share_during "$game_pid" "$xvfb" -- "$drive" motion 1000 5 >"$work/fast"
  fast="${shares[0]} ${shares[1]} $(field updates_per_s "$(cat "$work/fast")") $(field moves_per_s "$(cat "$work/fast")")"
  local clicks
  clicks=$("$drive" clicks 20 75 10 437 385)
  local hwm
  hwm=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' /proc/"$game_pid"/status)
  stop_game
  read -r slow_cpu slow_x slow_up slow_moves <<<"$slow"
  read -r fast_cpu fast_x fast_up fast_moves <<<"$fast"
  printf '| %s | %s | %s / %s ms | %s %% | %s %% (X %s %%), %s/s | %s %% (X %s %%), %s/s | %s / %s ms%s | %s MB |\n' \
    "$label" "$setup" "$first" "$picture" "$idle" \
    "$slow_cpu" "$slow_x" "$slow_up" "$fast_cpu" "$fast_x" "$fast_up" \
    "$(field median_ms "$clicks")" "$(field worst_ms "$clicks")" \
    "$([ "$(field missed "$clicks")" = 0 ] || echo ", $(field missed "$clicks") without an update")" "$hwm"
  echo "    (moves made: $slow_moves/s and $fast_moves/s)"
}

echo "== the game in a 2x window under Xvfb 1600x1200x24 ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), $(date -u +%FT%TZ))"
echo "| build | environment | launch: first update / first picture | idle | pointer 100/s: CPU, updates | pointer 1000/s: CPU, updates | click to screen: median / worst | VmHWM |"
echo "|---|---|---|---|---|---|---|---|"
software=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
for setup in default software; do
  envs=()
  [ "$setup" = software ] && envs=("${software[@]}")
  if [ -n "$before" ]; then
    measure_game before "$setup" "$before" "${envs[@]}" || echo "| before | $setup | failed |"
  fi
  measure_game after "$setup" "$after" "${envs[@]}" || echo "| after | $setup | failed |"
done

# What sleeping in the event wait saves: the same idle board with every poll
# returning at once (VARLO_BUSY_POLL=1, a switch for this comparison only).
start_game "$after" VARLO_BUSY_POLL=1
share_during "$game_pid" -- sleep "$seconds"
stop_game
echo "idle with VARLO_BUSY_POLL=1 (this build, default environment): ${shares[0]} % of a core"

if [ -x "$present_bench" ]; then
  echo "== presenting (this build)"
  # The game's own main takes no benchmark options: they come from the environment.
  (cd "$work" && BENCHMARK_COUNTERS_TABULAR=true "$present_bench")
fi

# Fullscreen with the picture filled: a desktop of each size with a window
# manager (which makes a window fullscreen), the game started fullscreen.
# The remembered scaling=fill fills at 1920 x 1080 too, where the game on
# its own would keep 2x.
if command -v openbox >/dev/null 2>&1; then
  echo "== fullscreen, the picture filled (this build, default environment)"
  echo "| desktop | picture | pointer 100/s: CPU, updates | pointer 1000/s: CPU, updates | click to screen: median / worst |"
  echo "|---|---|---|---|---|"
  for desk in "1366 768 171 0 1024 768" "1920 1080 240 0 1440 1080"; do
    read -r dw dh px py pw ph <<<"$desk"
    : >"$work/display2"
    Xvfb -displayfd 3 -screen 0 "${dw}x${dh}x24" -nolisten tcp -noreset 3>"$work/display2" >/dev/null 2>&1 &
    desk_x=$!
    for _ in $(seq 100); do [ -s "$work/display2" ] && break; sleep 0.1; done
    DISPLAY=":$(head -1 "$work/display2")" openbox >/dev/null 2>&1 &
    desk_wm=$!
    others="$desk_x $desk_wm"
    sleep 1
    (
      export DISPLAY=":$(head -1 "$work/display2")" PICTURE="$px $py $pw $ph"
      window_conf=$(printf 'width=640\nheight=480\nfullscreen=1\nscaling=fill')
      xvfb=$desk_x
      start_game "$after"
      share_during "$game_pid" "$xvfb" -- "$drive" motion 100 5 >"$work/slow"
      slow="${shares[0]} % (X ${shares[1]} %), $(field updates_per_s "$(cat "$work/slow")")/s"
      share_during "$game_pid" "$xvfb" -- "$drive" motion 1000 5 >"$work/fast"
      fast="${shares[0]} % (X ${shares[1]} %), $(field updates_per_s "$(cat "$work/fast")")/s"
      clicks=$("$drive" clicks 20 75 10 437 385)
      stop_game
      echo "| $dw x $dh | $pw x $ph | $slow | $fast | $(field median_ms "$clicks") / $(field worst_ms "$clicks") ms |"
    ) || echo "| $dw x $dh | failed |"
    kill $desk_wm $desk_x 2>/dev/null
    wait $desk_wm $desk_x 2>/dev/null
    others=""
  done
fi
