#!/usr/bin/env bash
# Runs every fuzz target of a -DVARLO_FUZZ=ON build for a while (60 s by
# default), all at once, each on one core from its corpus in
# tests/fuzz/corpus/, and prints a line per target when they are done. Any
# finding fails the run and leaves the input that found it in the build's
# fuzz-findings/, to be fixed and then added to the corpus.
#   scripts/fuzz.sh BUILD [SECONDS]
set -uo pipefail
build="${1:-build/fuzz}"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
mapfile -t targets < <(find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' \
  ! -name '*_replay' 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/tests/fuzz (configure with -DVARLO_FUZZ=ON)"
  exit 1
fi
findings="$build/fuzz-findings"
mkdir -p "$findings"
findings="$(cd "$findings" && pwd)"  # the targets work in a scratch folder of their own

pids=()
works=()
# Interrupted, the run takes its fuzzers and their scratch folders with it.
trap 'kill "${pids[@]}" 2>/dev/null; wait; rm -rf "${works[@]}"; exit 130' INT TERM

echo "${#targets[@]} fuzz targets side by side for ${seconds}s"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  work=$(mktemp -d)
  works+=("$work")
  cp -r "$here/tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    -rss_limit_mb=4096 "$work" >"$build/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  name=$(basename "${targets[$i]}")
  log="$build/$name.log"
  if wait "${pids[$i]}"; then
    result="no finding"
  else
    result="FINDING (see $log and $findings/)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-20s %10s runs, %7s a second, %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
  [ "$result" = "no finding" ] || tail -n 40 "$log"
  rm -rf "${works[$i]}"
done
exit $status
