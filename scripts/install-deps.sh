#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Varlo need,
# but only those that are missing. Uses sudo when not run as root.
# Elsewhere, install by hand: a C++20 compiler, CMake >= 3.22, SDL2, libpng,
# GoogleTest, Google Benchmark, and the font data of hershey-fonts-data and
# console-setup-linux (see README.md).
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev libbenchmark-dev hershey-fonts-data console-setup-linux)
case "${1:-}" in
  --test) packages+=(clang libclang-rt-14-dev xvfb xdotool imagemagick openbox x11-utils desktop-file-utils appstream man-db) ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "Not a Debian or Ubuntu system: install these packages by hand: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
