#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in package manager: a package whose
# triggers are pending counts as installed, one removed to its config files
# does not, and apt-get is told to wait for the lock.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# dpkg-query answers from a table; apt-get records how it was called.
cat >"$bin/dpkg-query" <<'END'
#!/bin/sh
for p; do :; done
case "$p" in
  cmake) echo "install ok triggers-pending" ;;
  zlib1g-dev) echo "install ok triggers-awaited" ;;
  libpng-dev) echo "deinstall ok config-files" ;;
  libsdl2-dev) exit 1 ;;
  *) echo "install ok installed" ;;
esac
END
cat >"$bin/apt-get" <<END
#!/bin/sh
echo "\$*" >>"$bin/apt.log"
END
printf '#!/bin/sh\necho 0\n' >"$bin/id"
chmod +x "$bin"/*

PATH="$bin:$PATH" "$source_dir/scripts/install-deps.sh" >"$bin/out"
install_line=$(grep ' install ' "$bin/apt.log") || fail "apt-get install was not called"
grep -q -- "-o DPkg::Lock::Timeout=600 update" "$bin/apt.log" || fail "update does not wait for the lock"
grep -q -- "-o DPkg::Lock::Timeout=600 install" <<<"$install_line" || fail "install does not wait for the lock"
packages=" ${install_line##*--no-install-recommends} "
for p in libpng-dev libsdl2-dev; do
  grep -q " $p " <<<"$packages" || fail "$p is missing but was not installed"
done
for p in cmake zlib1g-dev build-essential; do
  if grep -q " $p " <<<"$packages"; then fail "$p is installed but was installed again"; fi
done
echo "install-deps: ok"
