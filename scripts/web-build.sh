#!/usr/bin/env bash
# Builds Varlo for the browser into $BUILD/web/site (BUILD defaults to build;
# a relative one is taken from the top of the source tree, as make runs it):
# index.html, varlo.js and varlo.wasm (which holds the bundled help text: the
# game draws its stone sets itself, as the native build's varlo-setmaker
# does), the app's manifest and icons, and the service worker that keeps them
# all for offline play (stamped with the build's hash), the scripts and the
# page made smaller for the network (scripts/web-minify.sh). The font
# converter, the stone-set maker and the icon drawer run on this machine, so a
# native build of them comes first, in $BUILD/web/host. varlo-points, built
# there too, writes the points the browser tests click to $BUILD/web/points.txt,
# beside the site and never in it (scripts/web-test.sh hands it to the tests).
# Installs Debian's emscripten (and the native build's packages) when missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath -m "${BUILD:-build}")/web"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

scripts/install-deps.sh --web

# Debian's emscripten runs its JavaScript tools with the machine's node; they
# need Debian's packaged modules (acorn and friends) whichever node that is.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

echo "== the native tools"
cmake --preset web-host -S . -B "$build/host" >/dev/null
cmake --build "$build/host" -j "$jobs" --target varlo_fontconv stonesets icons varlo-points
"$build/host/tools/points/varlo-points" >"$build/points.txt.new"
mv "$build/points.txt.new" "$build/points.txt"

bundle="$build/bundle"
rm -rf "$bundle"
mkdir -p "$bundle"
cp data/instruct.sif "$bundle"/

echo "== the game as WebAssembly"
emcmake cmake --preset web -S . -B "$build/wasm" \
  -DVARLO_FONTCONV="$build/host/src/platform/fonts/varlo_fontconv" \
  -DVARLO_WEB_BUNDLE="$bundle" >/dev/null
# par_pins: the analysis's pinned pars as WebAssembly, which tests/web runs in node.
cmake --build "$build/wasm" -j "$jobs" --target varlo-web par_pins

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/manifest.webmanifest "$site"/
wasm_dir="$build/wasm/src/platform/web"
cp "$wasm_dir"/varlo.js "$wasm_dir"/varlo.wasm "$site"/
# The favicon is the packaged one; an installed app wants larger ones, drawn
# the same way.
cp "$build/host/packaging/icons/32/varlo.png" "$site/icon-32.png"
for size in 192 512; do
  "$build/host/tools/setconv/varlo-setconv" icon "$build/host/data/lucky.set" "$size" \
    "$site/icon-$size.png" >/dev/null
done
# Smaller for the network: the script and the page before the worker takes
# their hashes, the worker once it is stamped.
scripts/web-minify.sh "$site" varlo.js index.html
scripts/web-stamp.sh "$site"
scripts/web-minify.sh "$site" sw.js
echo "The page is in $site (scripts/web-serve.sh serves it)."
