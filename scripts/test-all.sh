#!/usr/bin/env bash
# Every test, as CI runs them:
#   0. the house formatting of every C++ file (clang-format);
#   1. GCC, warnings as errors: build everything and run the suite;
#   2. Clang with AddressSanitizer, UndefinedBehaviorSanitizer and fuzzer
#      coverage, warnings as errors: build everything and run the suite again;
#   3. the fuzz targets, side by side, for FUZZ_SECONDS (60 by default);
#   4. the browser build, played in headless Chromium;
#   5. the Debian package, checked by lintian and started from a throwaway root;
#   6. the layering check.
# Each step writes its whole output to a log of its own under BUILD/logs and
# prints one line, with any warnings a build gave; a failing step shows its
# errors and the end of its log, and stops the run. A summary ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
fuzz_seconds="${FUZZ_SECONDS:-60}"
logs="$build/logs"
rm -rf "$logs"
mkdir -p "$logs"

steps=0
summary=()

print_summary() {
  echo
  echo "Summary (whole logs in $logs):"
  printf '  %s\n' "${summary[@]}"
}

# step NAME SHOW COMMAND...: runs COMMAND with its output in the step's log
# (a function given as COMMAND chains its commands with &&, since a command
# tested by if runs without set -e).
# On success it prints the log's lines that match the extended regular
# expression SHOW (the warnings of a build, the count of a test run); on
# failure the errors and the log's last lines.
step() {
  local name=$1 show=$2
  shift 2
  steps=$((steps + 1))
  local log
  log="$logs/$(printf '%02d' "$steps")-$(echo "$name" | tr -cs 'A-Za-z0-9' '-' | sed 's/-$//').log"
  printf '%-62s ' "$name"
  local start=$SECONDS
  if "$@" >"$log" 2>&1; then
    local took=$((SECONDS - start))
    echo "ok ($took s)"
    local shown
    shown=$(grep -E "$show" "$log" | sort -u | head -n 40 || true)
    [ -z "$shown" ] || sed 's/^/    /' <<<"$shown"
    summary+=("$(printf '%-62s ok  %4d s' "$name" "$took")")
  else
    local took=$((SECONDS - start))
    echo "FAILED ($took s)"
    # (ctest pads a test's name with a long row of dots: cut to three)
    grep -E "$failures" "$log" | head -n 40 | sed -E 's/\.{4,}/ ... /; s/^/    /' || true
    echo "    --- the last lines of $log:"
    tail -n 15 "$log" | sed -E 's/\.{4,}/ ... /; s/^/    /'
    summary+=("$(printf '%-62s FAILED after %d s' "$name" "$took")")
    print_summary
    echo "FAILED: $name; the whole output is in $log"
    exit 1
  fi
}

warnings='[Ww]arning[:s ]'
# What a failing step's log says of its failure: compiler and linker errors,
# failed tests and their checks, the browser tests' assertions, sanitizer
# reports, fuzz findings.
failures='[Ee]rror:|CMake Error|undefined reference|\*\*\*Failed|FAIL|Error \[|runtime error|Sanitizer|FINDING|[Ww]arning:'
tests='tests passed|tests failed'

gcc_build() {
  cmake --preset test -S . -B "$build/test" &&
    cmake --build "$build/test" -j "$jobs"
}

sanitizer_build() {
  cmake --preset sanitize -S . -B "$build/sanitize" &&
    cmake --build "$build/sanitize" -j "$jobs"
}

suite() {
  (cd "$1" && ctest --output-on-failure -j "$jobs")
}

debian_package() {
  BUILD="$build" JOBS="$jobs" scripts/deb-build.sh &&
    tests/install/deb_install_test.sh "$build"/deb/varlo_*.deb
}

echo "Testing Varlo with $jobs jobs; each step's output goes to $logs/."
step "Formatting (clang-format --dry-run --Werror)" '^format' scripts/check-format.sh
step "GCC build, warnings as errors" "$warnings" gcc_build
step "GCC build: the tests" "$tests" suite "$build/test"
step "Clang build with ASan, UBSan and fuzzer coverage" "$warnings" sanitizer_build
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
step "Sanitizer build: the tests" "$tests" suite "$build/sanitize"
step "Fuzzing, the targets side by side for ${fuzz_seconds}s" '^fuzz_' \
  scripts/fuzz.sh "$build/sanitize" "$fuzz_seconds"
step "The browser build in headless Chromium" "$warnings|^web: " \
  env BUILD="$build" JOBS="$jobs" scripts/web-test.sh
step "The Debian package: built, lintian, unpacked and started" '^lintian: |^package: ok|SKIPPED' \
  debian_package
step "Layering" '^layering' scripts/check-layering.sh

print_summary
# The plain closing line a reader of the run looks for: the tests of both
# suites (every one passed, or the run would have stopped at its step).
ran=$(grep -hoE 'tests failed out of [0-9]+' "$logs"/*-the-tests.log | awk '{n += $NF} END {print n + 0}')
echo "All checks passed in ${SECONDS} s."
echo "tests: $ran passed, 0 failed"
