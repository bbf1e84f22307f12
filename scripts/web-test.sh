#!/usr/bin/env bash
# Builds the browser version (scripts/web-build.sh) and runs its end-to-end
# tests in headless Chromium driven by Playwright (tests/web): the game on the
# page (page.test.js), and the page as an app: offline, updated, on a phone,
# scaled, failing to load (app.test.js). Installs
# Debian's chromium and the test's npm package when missing; downloads no
# browser. WEB_SCREENSHOT=docs/web.png keeps a picture of the page.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${BUILD:-build}/web"

scripts/web-build.sh

scripts/install-deps.sh --web-test
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

shot=()
[ -n "${WEB_SCREENSHOT:-}" ] && shot=(--screenshot "$WEB_SCREENSHOT")
echo "== the page in headless Chromium"
node tests/web/page.test.js "$build/site" "${shot[@]}"
node tests/web/deal.test.js "$build/site"
node tests/web/pad.test.js "$build/site"
echo "== the page as an app: offline, updated, on a phone"
node tests/web/app.test.js "$build/site"
