#!/usr/bin/env bash
# The scripts that honour BUILD take it relative (from the top of the source
# tree) or absolute: web-build.sh, web-serve.sh, web-test.sh and deb-build.sh
# run from a scratch copy of the tree, with stand-ins for the tools they
# drive (cmake, emcmake, node, npm, python3, dpkg-buildpackage, lintian and
# the package queries), and must put everything in the one build folder and
# hand the tools only paths that are there.
#   build_folder_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tree: the scripts and the few files they copy.
tree="$scratch/tree"
mkdir -p "$tree/web" "$tree/data" "$tree/debian" "$tree/tests/web"
cp -r "$source_dir/scripts" "$tree/"
cp "$source_dir/web/index.html" "$source_dir/web/manifest.webmanifest" "$source_dir/web/sw.js" "$tree/web/"
cp "$source_dir/data/instruct.sif" "$tree/data/"
cp "$source_dir/debian/changelog" "$tree/debian/"

# The stand-ins, each logging its call. cmake makes what the scripts copy
# out of a build and refuses a -D path that is not there; the package
# queries answer that everything is installed.
bin="$scratch/bin"
log="$scratch/calls.log"
mkdir -p "$bin"
cat >"$bin/cmake" <<'END'
#!/bin/bash
echo "cmake $*" >>"$STAND_IN_LOG"
if [ "$1" = --build ]; then
  dir=$2
  case "$dir" in
    */web/host)
      mkdir -p "$dir/data" "$dir/packaging/icons/32" "$dir/tools/setconv" "$dir/tools/points" \
        "$dir/src/platform/fonts"
      touch "$dir/data/lucky.set" "$dir/packaging/icons/32/varlo.png" "$dir/src/platform/fonts/varlo_fontconv"
      printf '#!/bin/bash\ntouch "${@: -1}"\n' >"$dir/tools/setconv/varlo-setconv"
      printf '#!/bin/bash\necho "quiet 600 300"\n' >"$dir/tools/points/varlo-points"
      chmod +x "$dir/tools/setconv/varlo-setconv" "$dir/tools/points/varlo-points" ;;
    */web/wasm)
      mkdir -p "$dir/src/platform/web"
      touch "$dir/src/platform/web/"varlo.{js,wasm} ;;
    *) echo "cmake: unexpected build folder $dir" >&2; exit 1 ;;
  esac
  exit 0
fi
for arg; do
  case "$arg" in
    -D*=/*) path=${arg#*=}; [ -e "$path" ] || { echo "cmake: $path is not there" >&2; exit 1; } ;;
  esac
done
while [ $# -gt 0 ]; do
  [ "$1" = -B ] && mkdir -p "$2"
  shift
done
END
printf '#!/bin/bash\nexec "$@"\n' >"$bin/emcmake"
cat >"$bin/node" <<'END'
#!/bin/bash
echo "node $* VARLO_WEB_POINTS=${VARLO_WEB_POINTS:-} VARLO_WEB_SITE=${VARLO_WEB_SITE:-}" >>"$STAND_IN_LOG"
[ "${1:-}" = - ] && { cat >/dev/null; exit 0; }
[ -f "${VARLO_WEB_SITE:-}/index.html" ] || { echo "node: no page in ${VARLO_WEB_SITE:-}" >&2; exit 1; }
[ -s "${VARLO_WEB_POINTS:-}" ] || { echo "node: no points in ${VARLO_WEB_POINTS:-}" >&2; exit 1; }
echo "# pass 1"
END
cat >"$bin/python3" <<'END'
#!/bin/bash
echo "python3 $*" >>"$STAND_IN_LOG"
END
cat >"$bin/dpkg-buildpackage" <<'END'
#!/bin/bash
echo "dpkg-buildpackage in $PWD" >>"$STAND_IN_LOG"
touch ../varlo_9.9-1_amd64.deb ../varlo_9.9-1_amd64.changes
END
printf '#!/bin/bash\necho 9.9-1\n' >"$bin/dpkg-parsechangelog"
printf '#!/bin/bash\necho "lintian $*" >>"$STAND_IN_LOG"\n' >"$bin/lintian"
printf '#!/bin/bash\necho "npm $*" >>"$STAND_IN_LOG"\n' >"$bin/npm"
printf '#!/bin/bash\necho "install ok installed"\n' >"$bin/dpkg-query"
printf '#!/bin/bash\necho "apt-get $*" >>"$STAND_IN_LOG"\nexit 1\n' >"$bin/apt-get"
for tool in chromium; do printf '#!/bin/bash\n' >"$bin/$tool"; done
chmod +x "$bin"/*
export STAND_IN_LOG="$log"

# run SCRIPT BUILD: the script from the tree's top with that BUILD; its
# output in $scratch/out.
run() {
  : >"$log"
  local status=0
  (cd "$tree" && PATH="$bin:$PATH" BUILD="$2" JOBS=1 "scripts/$1") >"$scratch/out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$scratch/out" >&2; fail "$1 with BUILD=$2: status $status"; }
}

# Each BUILD as given, and the folder it must mean; in a tree without git and
# then in one with it (deb-build.sh copies what git knows).
cases=("out|$tree/out" "$scratch/absolute|$scratch/absolute" "../beside|$scratch/beside")
runs=0
for vcs in plain git; do
  if [ "$vcs" = git ]; then
    command -v git >/dev/null || { echo "build folders: no git, the tree with git left out"; break; }
    git -C "$tree" init -q && git -C "$tree" add -A
  fi
  for c in "${cases[@]}"; do
    given=${c%%|*}
    want=${c#*|}
    runs=$((runs + 1))
    run web-build.sh "$given"
    for f in index.html manifest.webmanifest varlo.js varlo.wasm icon-32.png icon-192.png; do
      [ -f "$want/web/site/$f" ] || fail "web-build.sh with BUILD=$given: no $f in $want/web/site"
    done
    # The tests' points beside the site, never shipped in it.
    [ -s "$want/web/points.txt" ] || fail "web-build.sh with BUILD=$given: no $want/web/points.txt"
    [ -z "$(find "$want/web/site" -name 'points*')" ] ||
      fail "web-build.sh with BUILD=$given put the points in the site"
    run web-serve.sh "$given"
    grep -q -- "--directory $want/web/site " "$log" ||
      fail "web-serve.sh with BUILD=$given serves $(cat "$log")"
    run web-test.sh "$given"
    grep -q "node --test.* VARLO_WEB_POINTS=$want/web/points.txt VARLO_WEB_SITE=$want/web/site$" "$log" ||
      fail "web-test.sh with BUILD=$given tests another site: $(grep 'node --test' "$log")"
    run deb-build.sh "$given"
    [ -f "$want/deb/varlo_9.9-1_amd64.deb" ] ||
      fail "deb-build.sh with BUILD=$given: no package in $want/deb"
    grep -q "dpkg-buildpackage in $want/deb/varlo-9.9-1$" "$log" ||
      fail "deb-build.sh with BUILD=$given built elsewhere: $(grep dpkg-buildpackage "$log")"
    # The package's source is the tree, without the build folder in it.
    [ -f "$want/deb/varlo-9.9-1/scripts/web-build.sh" ] ||
      fail "deb-build.sh with BUILD=$given: no source copied"
    copied=$(find "$want/deb/varlo-9.9-1" -name varlo.wasm)
    [ -z "$copied" ] || fail "deb-build.sh with BUILD=$given copied the build folder: $copied"
    rm -rf "$want"
  done
done
# Nothing went anywhere else: the tree holds what was copied into it.
extra=$(cd "$tree" && find . -mindepth 1 -maxdepth 1 ! -name scripts ! -name web ! -name data ! -name debian ! -name tests ! -name .git)
[ -z "$extra" ] || fail "written into the tree: $extra"
[ -z "$(ls "$tree/tests/web")" ] || fail "written into tests/web: $(ls "$tree/tests/web")"
echo "build folders: $runs runs of the four scripts, each one's files in the one folder"
