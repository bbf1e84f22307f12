#!/usr/bin/env bash
# Builds the browser version (scripts/web-build.sh) and runs its end-to-end
# tests in headless Chromium driven by Playwright, under node's own test
# runner: tests/web/*.test.js, one concern a file (the game on the page, its
# storage, deals, pads, offline play, updates, a phone, the page's sizes, a
# page that cannot load), sharing their start-up through tests/web/harness.js,
# and clicking the game's points by name (tests/web/points.js), which
# scripts/web-build.sh wrote beside the site from varlo-points.
# Arguments go to `node --test`: `scripts/web-test.sh --test-name-pattern=offline`
# runs the tests so named. WEB_TEST_JOBS test files run side by side (3 by
# default). Installs Debian's chromium and the test's npm package when
# missing; downloads no browser. WEB_SCREENSHOT=docs/web.png keeps a picture
# of the page.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath -m "${BUILD:-build}")/web"  # relative: from the top of the tree

scripts/web-build.sh

scripts/install-deps.sh --web-test
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

echo "== the page in headless Chromium (node --test tests/web/)"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
VARLO_WEB_SITE="$(realpath "$build/site")" VARLO_WEB_POINTS="$(realpath "$build/points.txt")" \
  node --test --test-reporter=tap \
  --test-concurrency="${WEB_TEST_JOBS:-3}" "$@" tests/web/ 2>&1 | tee "$out" || status=$?
if [ "$status" -ne 0 ]; then
  # Each failed test once more, on a line of its own.
  sed -n 's/^not ok [0-9]* - \(.*\)$/FAIL: \1/p' "$out"
  exit "$status"
fi
# The figures the tests told, and the count, as lines of their own.
sed -n 's/^ *# \(web: \)/\1/p' "$out"
echo "web: $(sed -n 's/^# pass //p' "$out") browser tests passed in Chromium"
