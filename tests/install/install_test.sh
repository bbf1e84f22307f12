#!/usr/bin/env bash
# A staged install into a temporary root, then the launcher run from there as a
# player would: the game folder is made and seeded, a second run keeps the
# player's own files; the desktop entry, the metainfo and the manual page
# pass their validators.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$root/usr"
for f in bin/varlo bin/varlo-setconv libexec/varlo/varlo share/varlo/lucky.set \
         share/varlo/instruct.sif share/applications/varlo.desktop \
         share/metainfo/io.github.varlo.Varlo.metainfo.xml share/man/man6/varlo.6 \
         share/icons/hicolor/48x48/apps/varlo.png share/icons/hicolor/256x256/apps/varlo.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ "$(ls "$prefix"/share/varlo/*.set | wc -l)" -ge 3 ] || fail "fewer than three stone sets installed"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/varlo.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.varlo.Varlo.metainfo.xml" >/dev/null ||
    fail "metainfo"
fi
if command -v man >/dev/null; then
  page=$(MANWIDTH=80 man -l "$prefix/share/man/man6/varlo.6" 2>&1) || fail "manual page"
  grep -q "hiscore.dat" <<<"$page" || fail "the manual page does not name the files"
  grep -q "share/varlo" <<<"$page" || fail "the manual page does not say where the sets live"
fi

# The launcher starts the game binary in the game folder. Here the game is the
# headless runner with a script that closes the about box and quits, so the
# run leaves a hall of fame behind like a real one.
script="$home/quit.script"
printf 'click 320 240\nkey 27\ntype y\n' >"$script"
fake="$home/fake-game"
printf '#!/bin/sh\nexec "%s" "%s"\n' "$build/tools/headless/varlo-headless" "$script" >"$fake"
chmod +x "$fake"
export HOME="$home" XDG_DATA_HOME="$home/data"
folder="$home/data/varlo"

VARLO_GAME="$fake" "$prefix/bin/varlo" >"$home/out1" || fail "first run: status $?"
grep -q "Thank you for playing Varlo" "$home/out1" || fail "first run did not reach the farewell"
for f in lucky.set instruct.sif hiscore.dat; do
  [ -f "$folder/$f" ] || fail "first run: $f missing in the game folder"
done

# The player's own files survive the next run: a changed hall of fame, a
# changed help text and a set of their own.
printf 'mine' >"$folder/instruct.sif"
cp "$folder/lucky.set" "$folder/mine.set"
cp "$folder/hiscore.dat" "$home/hiscore.before"
printf '\x01' | dd of="$folder/hiscore.dat" bs=1 seek=38 conv=notrunc status=none
cp "$folder/hiscore.dat" "$home/hiscore.changed"
VARLO_GAME="$fake" "$prefix/bin/varlo" >"$home/out2" || fail "second run: status $?"
[ "$(cat "$folder/instruct.sif")" = mine ] || fail "the player's help text was overwritten"
[ -f "$folder/mine.set" ] || fail "the player's own set is gone"
cmp -s "$folder/hiscore.dat" "$home/hiscore.changed" || fail "the player's hall of fame was replaced"

"$prefix/bin/varlo" --help | grep -q "$folder" || fail "--help does not name the game folder"
echo "install: ok"
