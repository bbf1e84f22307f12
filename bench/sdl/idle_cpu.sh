#!/usr/bin/env bash
# How much CPU the waiting program uses: varlo-demo sits at its input wait in
# a window under Xvfb for 10 s, once sleeping in the event wait (as shipped)
# and once with VARLO_BUSY_POLL=1, which makes every poll return at once (the
# switch exists only for this comparison). Both in one run, side by side,
# with the peak memory; then the presenting benchmark under the same display.
# The measurement starts SETTLE seconds after start-up (default 7: the sound
# device is let go after 5 s of silence; 2 includes those seconds).
#   bench/sdl/idle_cpu.sh BUILD-DIR [SECONDS] [SETTLE]
set -eu
build=$(realpath "${1:-build}")
seconds=${2:-10}
settle=${3:-7}
demo="$build/tools/demo/varlo-demo"
bench="$build/bench/sdl/sdl_present_bench"
[ -x "$demo" ] || { echo "no $demo: build the varlo-demo target first" >&2; exit 1; }

work=$(mktemp -d)
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export XDG_CONFIG_HOME="$work/config"  # the window's remembered place is this run's own
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# CPU time of a process in nanoseconds: utime + stime, which counts threads
# that have ended too, in clock ticks; refined by the running threads'
# nanosecond counts when no thread ended in between.
tick_ns=$((1000000000 / $(getconf CLK_TCK)))
cpu_ticks_ns() { awk -v t=$tick_ns '{printf "%.0f", ($14 + $15) * t}' /proc/"$1"/stat; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
threads_of() { ls /proc/"$1"/task | tr '\n' ' '; }

measure() {
  local label=$1
  shift
  (cd "$work" && exec env "$@" "$demo" >/dev/null 2>&1) &
  local pid=$!
  sleep "$settle"  # start-up, the first picture, the sound device let go
  local a b ta tb before
  a=$(cpu_ns $pid) ta=$(cpu_ticks_ns $pid) before=$(threads_of $pid)
  sleep "$seconds"
  b=$(cpu_ns $pid) tb=$(cpu_ticks_ns $pid)
  if [ "$(threads_of $pid)" != "$before" ]; then
    a=$ta b=$tb  # a thread ended: only the ticks count it
  fi
  local hwm
  hwm=$(awk '/VmHWM/ {print $2, $3}' /proc/$pid/status)
  local threads
  threads=$(for t in /proc/$pid/task/*; do
    printf '%s %.1f ms; ' "$(cat "$t/comm")" "$(awk '{print $1 / 1e6}' "$t/schedstat")"; done)
  kill -TERM $pid
  wait $pid || true
  awk -v l="$label" -v d=$((b - a)) -v s="$seconds" -v m="$hwm" \
    'BEGIN {printf "%-28s %8.1f ms CPU in %d s = %6.3f %% of a core, VmHWM %s\n", l, d / 1e6, s, d / (s * 1e7), m}'
  echo "    threads over the whole run: $threads"
}

echo "== idle CPU of varlo-demo waiting for input, from ${settle} s after start ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), $(date -u +%FT%TZ))"
measure "event wait (as shipped)" VARLO_BUSY_POLL=0
measure "busy polling (VARLO_BUSY_POLL=1)" VARLO_BUSY_POLL=1

if [ -x "$bench" ]; then
  echo "== presenting"
  "$bench" --benchmark_counters_tabular=true
fi
