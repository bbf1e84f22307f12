#!/usr/bin/env bash
# Every test, as CI runs them:
#   1. GCC, warnings as errors: build everything and run the suite;
#   2. Clang with AddressSanitizer, UndefinedBehaviorSanitizer and fuzzer
#      coverage, warnings as errors: build everything and run the suite again;
#   3. each fuzz target for FUZZ_SECONDS (60 by default);
#   4. the browser build, played in headless Chromium;
#   5. the Debian package, checked by lintian and started from a throwaway root;
#   6. the layering check.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
fuzz_seconds="${FUZZ_SECONDS:-60}"

step() { printf '\n=== %s (at %ds)\n' "$*" "$SECONDS"; }

step "GCC build, warnings as errors"
cmake -S . -B "$build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARLO_WERROR=ON \
  -DVARLO_TESTS=ON -DVARLO_BENCHMARKS=ON \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$build/test" -j "$jobs"
step "GCC build: the tests"
(cd "$build/test" && ctest --output-on-failure -j "$jobs")

step "Clang build with ASan, UBSan and fuzzer coverage, warnings as errors"
cmake -S . -B "$build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARLO_WERROR=ON \
  -DVARLO_FUZZ=ON -DVARLO_TESTS=ON -DVARLO_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/sanitize" -j "$jobs"
step "Sanitizer build: the tests"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
(cd "$build/sanitize" && ctest --output-on-failure -j "$jobs")

step "Fuzzing, ${fuzz_seconds}s a target"
scripts/fuzz.sh "$build/sanitize" "$fuzz_seconds"

step "The browser build in headless Chromium"
BUILD="$build" JOBS="$jobs" scripts/web-test.sh

step "The Debian package: built, checked by lintian, unpacked and started"
BUILD="$build" JOBS="$jobs" scripts/deb-build.sh
tests/install/deb_install_test.sh "$build"/deb/varlo_*.deb

step "Layering"
scripts/check-layering.sh
echo "all checks done in ${SECONDS}s"
