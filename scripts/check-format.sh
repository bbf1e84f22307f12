#!/usr/bin/env bash
# Keeps every C++ file in the house style that .clang-format gives: fails,
# naming the files and lines, when clang-format would change any of them.
# `clang-format -i FILE` puts a file right.
set -u
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing (scripts/install-deps.sh --test installs it)"; exit 1
fi
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tools tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "format: these files differ from .clang-format; clang-format -i FILE fixes one"; exit 1
fi
echo "format: ok (${#files[@]} files)"
