#!/usr/bin/env bash
# Runs every benchmark program of a Release build, one after the other, so the
# figures in BENCHMARKS.md come from one run on one machine; then the game in
# a window under Xvfb (bench/sdl/window_bench.sh), side by side with the game
# as it was at an earlier commit (VARLO_BENCH_BEFORE, by default the last one
# before the window presented through its own pixels), built once into
# BUILD/before from that commit's files; the game beside its floor program
# (bench/sdl/floor_bench.sh: a pad plugged in, memory at each scale); and the
# browser build, built into BUILD/web, beside its floor page in headless
# Chromium (bench/web/web_bench.js).
#   scripts/run-benchmarks.sh [BUILD]
set -euo pipefail
build="${1:-build/benchmarks}"
here="$(cd "$(dirname "$0")/.." && pwd)"
before_commit="${VARLO_BENCH_BEFORE:-3d95266}"
status=0
while IFS= read -r bench; do
  # The window's benchmarks need a display: they run under Xvfb below.
  case "$(basename "$bench")" in
    sdl_present_bench | x11-drive | sdl-pad-idle | sdl-floor | varlo-with-pad) continue ;;
  esac
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done < <(find "$build/bench" -type f -executable -not -path '*/CMakeFiles/*' | sort)

# The build the window's figures stand beside, from that commit's own files:
# only the game is built.
before_build() {
  local dir="$build/before"
  git -C "$here" cat-file -e "$before_commit^{commit}" 2>/dev/null || return 1
  local want
  want=$(git -C "$here" rev-parse "$before_commit")
  if [ "$(cat "$dir/commit" 2>/dev/null)" != "$want" ] || [ ! -x "$dir/build/src/flow/varlo" ]; then
    rm -rf "$dir" && mkdir -p "$dir/src"
    git -C "$here" archive "$want" | tar -x -C "$dir/src"
    cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DVARLO_TESTS=OFF \
      -DVARLO_BENCHMARKS=OFF >/dev/null
    cmake --build "$dir/build" -j "$(nproc)" --target varlo >/dev/null
    echo "$want" >"$dir/commit"
  fi
  echo "$dir/build"
}

if command -v Xvfb >/dev/null 2>&1 && [ -x "$build/bench/sdl/x11-drive" ]; then
  earlier=""
  if earlier=$(before_build); then
    echo "== the game before and after, under Xvfb (before: $before_commit)"
  else
    earlier=""
    echo "== the game under Xvfb (commit $before_commit is not in this repository: no comparison)"
  fi
  "$here/bench/sdl/window_bench.sh" "$build" "$earlier" 10 || status=1
  "$here/bench/sdl/floor_bench.sh" "$build" 10 || status=1
  if [ -x "$build/bench/sdl/sdl-pad-idle" ]; then
    echo "== what a connected game pad costs a waiting game (SDL's event wait, under Xvfb)"
    pad_display=$(mktemp)
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$pad_display" >/dev/null 2>&1 &
    pad_xvfb=$!
    for _ in $(seq 100); do [ -s "$pad_display" ] && break; sleep 0.1; done
    DISPLAY=":$(head -1 "$pad_display")" "$build/bench/sdl/sdl-pad-idle" || status=1
    kill "$pad_xvfb" 2>/dev/null
    rm -f "$pad_display"
  fi
else
  echo "== the game in a window: skipped (needs Xvfb and x11-drive, which needs libxtst-dev and libxdamage-dev)"
fi

# The browser build and the page's test tools (Debian's emscripten and
# chromium, the tests' playwright-core), installed when missing.
if BUILD="$build" "$here/scripts/web-build.sh" >/dev/null && "$here/scripts/install-deps.sh" --web-test; then
  if [ ! -d "$here/tests/web/node_modules/playwright-core" ]; then
    (cd "$here/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
  fi
  node "$here/bench/web/web_bench.js" "$build/web/site" 10 || status=1
else
  echo "== the page in headless Chromium: skipped (the browser build failed)"; status=1
fi
exit $status
