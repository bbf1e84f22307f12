#!/usr/bin/env bash
# A staged install into a temporary root, then the launcher run from there as a
# player would: the game folder is made and seeded, a second run keeps the
# player's own files, varlo-analyse reads a game saved there; the desktop
# entry, the metainfo and the manual pages pass their validators. Then the launcher's own cases: options, a symbolic
# link to it, no display, no HOME, a relative XDG_DATA_HOME, and bundled
# files that cannot be copied.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$root/usr"
for f in bin/varlo bin/varlo-setconv bin/varlo-analyse libexec/varlo/varlo share/varlo/lucky.set \
         share/varlo/instruct.sif share/applications/varlo.desktop \
         share/metainfo/io.github.varlo.Varlo.metainfo.xml share/man/man6/varlo.6 \
         share/man/man1/varlo-setconv.1 share/man/man1/varlo-analyse.1 \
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
if command -v mandoc >/dev/null; then
  mandoc -Tlint "$prefix/share/man/man6/varlo.6" "$prefix/share/man/man1/varlo-setconv.1" \
    "$prefix/share/man/man1/varlo-analyse.1" ||
    fail "mandoc -Tlint finds fault with a manual page"
fi
if command -v man >/dev/null; then
  page=$(MANWIDTH=80 man -l "$prefix/share/man/man6/varlo.6" 2>&1) || fail "manual page"
  grep -q "hiscore.dat" <<<"$page" || fail "the manual page does not name the files"
  grep -q "/usr/share/varlo" <<<"$page" || fail "the manual page does not say where the sets live"
  grep -q "/usr/libexec/varlo/varlo" <<<"$page" || fail "the manual page does not name the game"
fi

# The launcher starts the game binary in the game folder. Here the game is the
# headless runner with a script that closes the about box and quits, so the
# run leaves a hall of fame behind like a real one.
script="$home/quit.script"
printf 'click 320 240\nkey 27\ntype y\n' >"$script"
fake="$home/fake-game"
printf '#!/bin/sh\nexec "%s" "%s"\n' "$build/tools/headless/varlo-headless" "$script" >"$fake"
chmod +x "$fake"
# The stand-in needs no display; the launcher is told one is there.
export HOME="$home" XDG_DATA_HOME="$home/data" SDL_VIDEODRIVER=dummy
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

# The installed varlo-analyse answers for a deal and for a game saved in the
# game folder (deal 1, one stone placed in column 1, row 0, then Quit).
json=$("$prefix/bin/varlo-analyse" --json --deal 1) || fail "varlo-analyse --deal 1: status $?"
grep -q '^{"deal": 1, "placed": 6, "winnable": true, "line": \[{"stone": ' <<<"$json" ||
  fail "varlo-analyse --deal 1 --json: $json"
# shellcheck source=../../scripts/points.sh
source "$(dirname "$0")/../../scripts/points.sh"
load_points "$build/tools/points/varlo-points" || fail "varlo-points printed no points"
printf 'deal 1\nclick %s\nclick %s\nkey 27\nclick %s\n' "$(point_at quiet)" "$(cell_at 1 0)" \
  "$(point_at first_answer)" >"$home/place.script"
"$build/tools/headless/varlo-headless" --dir "$folder" "$home/place.script" >/dev/null ||
  fail "a game of deal 1 was not saved"
json=$("$prefix/bin/varlo-analyse" --json "$folder/savegame.dat") ||
  fail "varlo-analyse savegame.dat: status $?"
grep -q '^{"deal": null, "placed": 7, "winnable": true, ' <<<"$json" ||
  fail "varlo-analyse savegame.dat --json: $json"

# Read whole first: grep -q stops at the match, and under pipefail the
# launcher's write into the closed pipe would fail the check now and then.
help=$("$prefix/bin/varlo" --help)
grep -q "$folder" <<<"$help" || fail "--help does not name the game folder"

# Options: --version answers; anything else, a deal that cannot be played
# among them, is refused before any folder is made.
[ "$("$prefix/bin/varlo" --version)" = "varlo $(sed -n 's/^project(varlo VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")" ] || fail "--version"
fresh="$home/fresh"
for args in --bogus -x "--version extra" "somefile" "--deal -1" "--deal x" "--deal" \
  "--deal 4294967296" "--deal=" "--daily --deal 3"; do
  set +e
  # shellcheck disable=SC2086
  XDG_DATA_HOME="$fresh" "$prefix/bin/varlo" $args >"$home/out" 2>"$home/err"
  status=$?
  set -e
  [ $status -eq 2 ] || fail "varlo $args: status $status, not 2"
  grep -q "^Usage: varlo" "$home/err" || fail "varlo $args: no usage line"
  [ ! -e "$fresh" ] || fail "varlo $args made a game folder"
done

# A deal that can be played reaches the game as its own option.
echo_args="$home/echo-args"
printf '#!/bin/sh\necho "game options: $*"\n' >"$echo_args"
chmod +x "$echo_args"
for args in "--deal 4294967295:--deal 4294967295" "--deal=0042:--deal 0042" "--daily:--daily" \
  ":"; do
  # shellcheck disable=SC2086
  out=$(VARLO_GAME="$echo_args" "$prefix/bin/varlo" ${args%%:*}) || fail "varlo ${args%%:*}: status $?"
  [ "$out" = "game options: ${args#*:}" ] || fail "varlo ${args%%:*}: the game was told '$out'"
done

# The real game, found through a symbolic link to the launcher, without a
# display: the launcher says so first, then the game's own message follows.
ln -s "$prefix/bin/varlo" "$home/varlo-link"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VARLO_GAME "$home/varlo-link" \
  >"$home/out" 2>"$home/err"
status=$?
set -e
[ $status -eq 1 ] || fail "no display: status $status, not 1"
grep -q "no display" "$home/err" || fail "no display: the launcher did not say so"
grep -q "This game requires" "$home/out" || fail "no display: the game was not started"

# HOME unset (and no XDG_DATA_HOME): a clear refusal, no folder at /.
had_root_folder=no
[ -e /.local/share/varlo ] && had_root_folder=yes
set +e
env -u HOME -u XDG_DATA_HOME VARLO_GAME="$fake" "$prefix/bin/varlo" >"$home/out" 2>"$home/err"
status=$?
set -e
[ $status -eq 1 ] || fail "HOME unset: status $status, not 1"
grep -q "HOME is not set" "$home/err" || fail "HOME unset: no clear message"
[ $had_root_folder = yes ] || [ ! -e /.local/share/varlo ] || fail "HOME unset: a folder at /"

# A relative XDG_DATA_HOME is ignored, as the XDG rules say.
mkdir "$home/cwd"
(cd "$home/cwd" && HOME="$home/h2" XDG_DATA_HOME=rel VARLO_GAME="$fake" "$prefix/bin/varlo" >/dev/null) ||
  fail "relative XDG_DATA_HOME: the game did not run"
[ -f "$home/h2/.local/share/varlo/hiscore.dat" ] || fail "relative XDG_DATA_HOME: not ignored"
[ ! -e "$home/cwd/rel" ] || fail "relative XDG_DATA_HOME was used"

# Bundled files that cannot be copied (a file size limit far below them): the
# launcher names each, still starts the game, and leaves no part of any.
set +e
(ulimit -f 1 && HOME="$home/h3" XDG_DATA_HOME= VARLO_GAME="$fake" "$prefix/bin/varlo") \
  >"$home/out" 2>"$home/err"
set -e
grep -q "could not copy the bundled lucky.set" "$home/err" || fail "an uncopied set was not reported"
grep -q "This game requires" "$home/out" || fail "the game did not start without its sets"
leftovers=$(find "$home/h3/.local/share/varlo" -name '*.set' -o -name '.*' -type f | wc -l)
[ "$leftovers" -eq 0 ] || fail "half-copied files left in the game folder"
# --reset-window forgets the window's place, then starts the game.
mkdir -p "$home/config/varlo"
printf 'width=800\nheight=600\n' >"$home/config/varlo/window.conf"
XDG_CONFIG_HOME="$home/config" VARLO_GAME="$fake" "$prefix/bin/varlo" --reset-window \
  >"$home/out" 2>"$home/err" || fail "--reset-window: status $?"
[ ! -e "$home/config/varlo/window.conf" ] || fail "--reset-window kept window.conf"
grep -q "forgotten" "$home/err" || fail "--reset-window did not say so"
grep -q "Thank you for playing Varlo" "$home/out" || fail "--reset-window did not start the game"
mkdir -p "$home/.config/varlo"
: >"$home/.config/varlo/window.conf"
XDG_CONFIG_HOME=relative VARLO_GAME="$fake" "$prefix/bin/varlo" --reset-window >/dev/null 2>&1 ||
  fail "--reset-window with a relative XDG_CONFIG_HOME"
[ ! -e "$home/.config/varlo/window.conf" ] || fail "--reset-window: a relative XDG_CONFIG_HOME was used"
echo "install: ok"
