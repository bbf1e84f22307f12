#!/usr/bin/env bash
# Builds the Debian package from a copy of this tree (dpkg-buildpackage puts
# its results beside the source, so the copy lives under the build folder):
#   scripts/deb-build.sh            -> $BUILD/deb/varlo_VERSION_ARCH.deb
# and checks it with lintian, which must report no error and no warning. A
# relative BUILD is taken from the top of the source tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath -m "${BUILD:-build}")"
out="$build/deb"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
tree="$out/varlo-$version"
# A build folder inside the tree is no part of the source (the copy goes
# into it).
inside=""
case "$build/" in "$root/"*) inside="${build#"$root/"}" ;; esac

rm -rf "$out"
mkdir -p "$tree"
# The files of the working tree that git knows or would add; any tree without
# git is copied whole but for its build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
      [ -e "$f" ] && { [ -z "$inside" ] || [[ "$f" != "$inside"/* ]]; } && printf '%s\0' "$f"
    done |
    tar --null -T - -cf - | tar -xf - -C "$tree"
else
  tar --exclude='./build' --exclude='./build-*' --exclude='./obj-*' ${inside:+--exclude="./$inside"} \
    -cf - . | tar -xf - -C "$tree"
fi

(cd "$tree" && dpkg-buildpackage -us -uc -b -j"${JOBS:-$(nproc 2>/dev/null || echo 2)}") \
  >"$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; echo "dpkg-buildpackage failed; see $out/build.log" >&2; exit 1; }
deb=$(ls "$out"/varlo_"$version"_*.deb)
echo "package: $deb"

echo "lintian:"
lintian --fail-on error,warning --info --display-info "$out"/varlo_"$version"_*.changes | tee "$out/lintian.txt"
echo "lintian: no error, no warning"
