# What the window benchmarks measure with, sourced by them: a process's CPU
# time and its share of a core while a command runs, and a field of
# x11-drive's output.

# CPU time of a process in nanoseconds: the running threads' nanosecond
# counts; utime + stime in clock ticks when a thread ended in between (the
# ticks count ended threads too).
tick_ns=$((1000000000 / $(getconf CLK_TCK)))
cpu_ticks_ns() { awk -v t=$tick_ns '{printf "%.0f", ($14 + $15) * t}' /proc/"$1"/stat; }
cpu_sched_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
threads_of() { ls /proc/"$1"/task | tr '\n' ' '; }

# Runs the command after `share_during PID...` and sets `shares` to each
# process's share of a core meanwhile, in per cent.
share_during() {
  local pids=() p
  while [ "$1" != -- ]; do pids+=("$1"); shift; done
  shift
  local a=() ta=() th=()
  for p in "${pids[@]}"; do a+=("$(cpu_sched_ns "$p")"); ta+=("$(cpu_ticks_ns "$p")"); th+=("$(threads_of "$p")"); done
  local t0 t1
  t0=$(date +%s%N)
  "$@"
  t1=$(date +%s%N)
  shares=()
  local i=0 b
  for p in "${pids[@]}"; do
    if [ "$(threads_of "$p")" = "${th[$i]}" ]; then
      b=$(cpu_sched_ns "$p")
      shares+=("$(awk -v d=$((b - a[i])) -v t=$((t1 - t0)) 'BEGIN {printf "%.3f", 100 * d / t}')")
    else
      b=$(cpu_ticks_ns "$p")
      shares+=("$(awk -v d=$((b - ta[i])) -v t=$((t1 - t0)) 'BEGIN {printf "%.3f", 100 * d / t}')")
    fi
    i=$((i + 1))
  done
}

field() { awk -v k="$1" '$1 == k {print $2}' <<<"$2"; }
