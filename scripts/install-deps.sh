#!/usr/bin/env bash
# Installs the Debian packages that building and playing Varlo need, and on
# top of them those of each set named:
#   --test      the tests, the sanitizer build, the fuzzers, the package's check
#   --bench     the benchmarks
#   --web       the browser build (scripts/web-build.sh)
#   --web-test  the browser build's test in headless Chromium (scripts/web-test.sh)
# but only those that are missing. Uses sudo when not run as root; waits for
# another package manager to finish. Every script that installs packages
# does it through this one. Elsewhere, install by hand what README.md lists.
set -euo pipefail

# Each entry is a package, or PACKAGE:COMMAND for one that a command on PATH
# stands in for (an Emscripten or a Node.js from elsewhere is used as it is).
# Building and playing: a compiler, CMake, SDL2, libpng, zlib and the font data.
packages=(build-essential cmake libsdl2-dev libpng-dev zlib1g-dev
  hershey-fonts-data console-setup-linux)
for set in "$@"; do
  case "$set" in
    --test)
      packages+=(
        libgtest-dev libbenchmark-dev          # the tests and the benchmarks
        clang libclang-rt-14-dev               # the sanitizer build and the fuzzers
        clang-format                           # the house formatting check
        xvfb xdotool imagemagick openbox x11-utils xdg-user-dirs  # the window's tests
        desktop-file-utils appstream man-db mandoc  # the install's validators
        debhelper dpkg-dev fakeroot lintian    # the Debian package and its check
      ) ;;
    --bench)
      packages+=(
        libbenchmark-dev                       # the benchmark programs
        xvfb libxtst-dev libxdamage-dev openbox  # the game in a window (fullscreen too), driven and watched
      ) ;;
    --web) packages+=(emscripten:emcmake nodejs:node node-terser) ;;
    --web-test) packages+=(chromium:chromium npm:npm) ;;
    *)
      echo "install-deps.sh: unknown set '$set' (--test, --bench, --web, --web-test)" >&2
      exit 2 ;;
  esac
done

names=("${packages[@]%%:*}")
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "Not a Debian or Ubuntu system: install these packages by hand: ${names[*]}" >&2
  exit 0
fi

# A package whose triggers have yet to run is installed all the same.
installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null |
    grep -qE '^install ok (installed|triggers-pending|triggers-awaited)$'
}
missing=()
for entry in "${packages[@]}"; do
  package=${entry%%:*}
  case " ${missing[*]} " in *" $package "*) continue ;; esac
  if [ "$entry" != "$package" ]; then
    command -v "${entry#*:}" >/dev/null 2>&1 && continue
  fi
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
# Another apt or an unattended upgrade may hold the lock: wait up to ten minutes.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}"
$sudo "${apt[@]}" update -qq
$sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
