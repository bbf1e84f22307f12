#!/usr/bin/env bash
# Serves the browser build ($BUILD/web/site, from scripts/web-build.sh) on
# http://127.0.0.1:${PORT:-8000}/ until stopped. A relative BUILD is taken from
# the top of the source tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$(cd "$root" && realpath -m "${BUILD:-build}")/web/site"
if [ ! -f "$site/index.html" ]; then
  echo "No page in $site: run scripts/web-build.sh (make web) first." >&2
  exit 1
fi
port="${PORT:-8000}"
echo "Varlo: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
