#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in package manager, on a PATH that
# holds only the stand-ins and the few tools the script runs: a package whose
# triggers are pending counts as installed, one removed to its config files
# does not; a package a command stands in for is left alone when the command
# is there; apt-get is told to wait for the lock; an unknown set is refused
# and nothing at all is installed when nothing is missing.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in bash env grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
# dpkg-query answers from the table in $bin/status ("PACKAGE STATUS" lines, or
# "PACKAGE unknown"); a package not in it is installed.
cat >"$bin/dpkg-query" <<END
#!/bin/bash
for p; do :; done
line=\$(grep "^\$p " "$bin/status") || { echo "install ok installed"; exit 0; }
[ "\${line#* }" = unknown ] && exit 1
echo "\${line#* }"
END
cat >"$bin/apt-get" <<END
#!/bin/bash
echo "\$*" >>"$bin/apt.log"
END
printf '#!/bin/bash\necho 0\n' >"$bin/id"
chmod +x "$bin"/dpkg-query "$bin"/apt-get "$bin"/id

# run STATUS-TABLE ARGS...: the script's exit status; what apt-get was asked
# is in $bin/apt.log.
run() {
  printf '%s\n' "$1" >"$bin/status"
  shift
  rm -f "$bin/apt.log"
  PATH="$bin" "$source_dir/scripts/install-deps.sh" "$@" >"$bin/out" 2>&1
}
# The packages of the install call, one a line; empty when none was made.
installed_now() {
  local line
  line=$(grep ' install ' "$bin/apt.log" 2>/dev/null) || return 0
  printf '%s\n' ${line##*--no-install-recommends}
}
expect() {  # what ARGS... installed: want PACKAGES, never PACKAGES
  local what=$1 want=$2 never=$3 p
  local got
  got=$(installed_now)
  for p in $want; do grep -qx "$p" <<<"$got" || fail "$what: $p is missing but was not installed"; done
  for p in $never; do
    if grep -qx "$p" <<<"$got"; then fail "$what: $p was installed though it is there"; fi
  done
}

run $'cmake install ok triggers-pending\nzlib1g-dev install ok triggers-awaited
libpng-dev deinstall ok config-files\nlibsdl2-dev unknown' || fail "the game's set: status $?"
grep -q -- "-o DPkg::Lock::Timeout=600 update" "$bin/apt.log" || fail "update does not wait for the lock"
grep -q -- "-o DPkg::Lock::Timeout=600 install" "$bin/apt.log" || fail "install does not wait for the lock"
expect "the game's set" "libpng-dev libsdl2-dev" "cmake zlib1g-dev build-essential emscripten"

# The browser's sets: a command on PATH stands in for its package, and
# without the command the package decides.
printf '#!/bin/bash\n' >"$bin/emcmake"
chmod +x "$bin/emcmake"
run $'emscripten unknown\nnodejs unknown\nnpm unknown\nchromium install ok installed' \
  --web --web-test || fail "the browser's sets: status $?"
expect "the browser's sets" "nodejs npm" "emscripten chromium cmake"
rm "$bin/emcmake"

run "" --test --bench || fail "nothing missing: status $?"
[ ! -e "$bin/apt.log" ] || fail "apt-get was called with nothing missing"

set +e
run "" --tests
status=$?
set -e
[ $status -eq 2 ] || fail "an unknown set: status $status, not 2"
grep -q "unknown set '--tests'" "$bin/out" || fail "an unknown set was not named"
[ ! -e "$bin/apt.log" ] || fail "an unknown set installed something"
echo "install-deps: ok"
