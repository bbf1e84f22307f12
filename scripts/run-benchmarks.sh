#!/usr/bin/env bash
# Runs every benchmark program of a Release build, one after the other, so the
# figures in BENCHMARKS.md come from one run on one machine.
set -euo pipefail
build="${1:-build/bench}"
status=0
while IFS= read -r bench; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done < <(find "$build/bench" -type f -executable -not -path '*/CMakeFiles/*' | sort)
exit $status
