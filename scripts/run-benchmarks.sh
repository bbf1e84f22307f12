#!/usr/bin/env bash
# Runs every benchmark program of a Release build, one after the other, so the
# figures in BENCHMARKS.md come from one run on one machine; then the windowed
# backend's idle-CPU comparison and its presenting benchmark under Xvfb.
set -euo pipefail
build="${1:-build/bench}"
here="$(cd "$(dirname "$0")/.." && pwd)"
status=0
while IFS= read -r bench; do
  # Presenting needs a display: it runs with the idle measurement below.
  [ "$(basename "$bench")" = sdl_present_bench ] && continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done < <(find "$build/bench" -type f -executable -not -path '*/CMakeFiles/*' | sort)

if command -v Xvfb >/dev/null 2>&1 && [ -x "$build/tools/demo/varlo-demo" ]; then
  echo "== idle CPU and presenting, under Xvfb"
  "$here/bench/sdl/idle_cpu.sh" "$build" 10 7 || status=1
else
  echo "== idle CPU: skipped (needs Xvfb and the windowed build)"
fi
exit $status
