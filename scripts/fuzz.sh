#!/usr/bin/env bash
# Runs every fuzz target of a -DVARLO_FUZZ=ON build for a while (60 s each by
# default), starting from its corpus in tests/fuzz/corpus/. Any finding fails
# the run and leaves the input that found it in the build's fuzz-findings/,
# to be fixed and then added to the corpus.
#   scripts/fuzz.sh BUILD [SECONDS]
set -uo pipefail
build="${1:-build/fuzz}"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
findings="$build/fuzz-findings"
mkdir -p "$findings"
findings="$(cd "$findings" && pwd)"  # the targets work in a scratch folder of their own
status=0
for target in $(find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' ! -name '*_replay' | sort); do
  name=$(basename "$target")
  work=$(mktemp -d)
  cp -r "$here/tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       -rss_limit_mb=4096 "$work" >"$build/$name.log" 2>&1; then
    echo "$name: FINDING (see $build/$name.log and $findings/)"
    tail -n 40 "$build/$name.log"
    status=1
  fi
  grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$build/$name.log" | sed "s/^/  /"
  rm -rf "$work"
done
exit $status
