#!/usr/bin/env bash
# A staged install into a temporary root, then the installed game run from
# there as a player would: it makes and fills its game folder from the
# install's own bundled files, and a second run keeps the player's own files;
# varlo-analyse reads a game saved there; the desktop entry, the metainfo and
# the manual pages pass their validators.
# Then the start's own cases: options, a symbolic link to the game, no
# display, no HOME, a relative XDG_DATA_HOME, bundled files that cannot be
# copied, and --reset-window. The game runs without a window (SDL's dummy
# video) and is ended by SIGTERM, or it finds no display and ends by itself.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root=$(mktemp -d)
home=$(mktemp -d)
game_pid=""
trap '[ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; rm -rf "$root" "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$root/usr"
for f in bin/varlo bin/varlo-setconv bin/varlo-analyse share/varlo/lucky.set \
         share/varlo/instruct.sif share/applications/varlo.desktop \
         share/metainfo/io.github.varlo.Varlo.metainfo.xml share/man/man6/varlo.6 \
         share/man/man1/varlo-setconv.1 share/man/man1/varlo-analyse.1 share/doc/varlo/README.md \
         share/icons/hicolor/48x48/apps/varlo.png share/icons/hicolor/256x256/apps/varlo.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ "$(ls "$prefix"/share/varlo/*.set | wc -l)" -ge 3 ] || fail "fewer than three stone sets installed"
# The game itself is the program on PATH: no script starts it from elsewhere.
head -c 4 "$prefix/bin/varlo" | grep -q "ELF" || fail "bin/varlo is not the game's program"
[ ! -e "$prefix/libexec" ] || fail "something was installed in libexec"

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
fi

# A set only this staged install has: whoever finds it in the game folder
# was filled from the install's own files, not from the build or /usr.
cp "$prefix/share/varlo/lucky.set" "$prefix/share/varlo/staged.set"

# The installed game without a window: it runs until SIGTERM ends it as a
# closed window does, once it has entered the game folder (and started far
# enough to write the hall of fame, when WAIT_FOR names it).
export HOME="$home" XDG_DATA_HOME="$home/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
folder="$home/data/varlo"
play() {  # [ARGS...]: the game's output in $home/out and $home/err
  "$prefix/bin/varlo" "$@" >"$home/out" 2>"$home/err" &
  game_pid=$!
  local tries=0
  until [ "$(readlink "/proc/$game_pid/cwd" 2>/dev/null)" = "$folder" ] &&
    { [ -z "${WAIT_FOR:-}" ] || [ -f "$folder/$WAIT_FOR" ]; }; do
    kill -0 "$game_pid" 2>/dev/null || break
    tries=$((tries + 1))
    [ $tries -lt 600 ] || fail "the game never ran in $folder: $(cat "$home/err")"
    sleep 0.1
  done
  kill -TERM "$game_pid" 2>/dev/null || true
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "varlo $*: status $status: $(cat "$home/err")"
  grep -q "Thank you for playing Varlo" "$home/out" || fail "varlo $*: no farewell: $(cat "$home/out")"
}
# Without a display the game ends by itself, after the start did its part.
no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" >"$home/out" 2>"$home/err"
}

WAIT_FOR=hiscore.dat play
for f in lucky.set instruct.sif staged.set hiscore.dat; do
  [ -f "$folder/$f" ] || fail "first run: $f missing in the game folder"
done
for f in "$prefix"/share/varlo/*; do
  cmp -s "$f" "$folder/$(basename "$f")" || fail "first run: $(basename "$f") is no whole copy"
done
[ -z "$(find "$folder" -name '*.tmp')" ] || fail "first run: temporary files left"

# The player's own files survive the next run: a changed hall of fame, a
# changed help text and a set of their own.
printf 'mine' >"$folder/instruct.sif"
cp "$folder/lucky.set" "$folder/mine.set"
printf '\x01' | dd of="$folder/hiscore.dat" bs=1 seek=38 conv=notrunc status=none
cp "$folder/hiscore.dat" "$home/hiscore.changed"
play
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
# game's write into the closed pipe would fail the check now and then.
help=$("$prefix/bin/varlo" --help)
grep -q "$folder" <<<"$help" || fail "--help does not name the game folder"
help=$(env -u HOME -u XDG_DATA_HOME "$prefix/bin/varlo" --help)
grep -q 'game folder, \$XDG_DATA_HOME/varlo or ~/.local/share/varlo' <<<"$help" ||
  fail "--help without HOME does not say where the folder would be"

# Options: --version answers; anything else, a deal that cannot be played
# among them, is refused before any folder is made.
[ "$("$prefix/bin/varlo" --version)" = "varlo $(sed -n 's/^project(varlo VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")" ] || fail "--version"
fresh="$home/fresh"
for args in --bogus -x "--version extra" "somefile" "--deal -1" "--deal x" "--deal" \
  "--deal 4294967296" "--deal=" "--daily --deal 3" "--help --bogus"; do
  set +e
  # shellcheck disable=SC2086
  XDG_DATA_HOME="$fresh" "$prefix/bin/varlo" $args >"$home/out" 2>"$home/err"
  status=$?
  set -e
  [ $status -eq 2 ] || fail "varlo $args: status $status, not 2"
  grep -q "^Usage: varlo" "$home/err" || fail "varlo $args: no usage line"
  [ ! -e "$fresh" ] || fail "varlo $args made a game folder"
done

# Through a symbolic link, without a display: the game fills the folder from
# its own tree, says first that there is no display, then gives its own message.
ln -s "$prefix/bin/varlo" "$home/varlo-link"
rm -rf "$folder"
set +e
no_display "$home/varlo-link"
status=$?
set -e
[ $status -eq 1 ] || fail "no display: status $status, not 1"
grep -q "no display" "$home/err" || fail "no display: the game did not say so"
grep -q "This game requires" "$home/out" || fail "no display: the game was not started"
cmp -s "$prefix/share/varlo/staged.set" "$folder/staged.set" ||
  fail "through a link: the folder was not filled from the game's own tree"

# The game alone, away from any tree of its own (and with nothing where the
# build would install its data): it says that its files are not there, and
# starts with what the folder holds.
mkdir "$home/lone"
cp "$prefix/bin/varlo" "$home/lone/"
configured="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")/share/varlo"
if [ ! -e "$configured" ]; then
  no_display env HOME="$home/h4" XDG_DATA_HOME= "$home/lone/varlo" || true
  grep -q "the bundled stone sets and help text are not there" "$home/err" ||
    fail "a game without its files did not say so: $(cat "$home/err")"
  grep -q "This game requires" "$home/out" || fail "a game without its files did not start"
fi

# HOME unset (and no XDG_DATA_HOME): a clear refusal, no folder at /.
had_root_folder=no
[ -e /.local/share/varlo ] && had_root_folder=yes
set +e
env -u HOME -u XDG_DATA_HOME "$prefix/bin/varlo" >"$home/out" 2>"$home/err"
status=$?
set -e
[ $status -eq 1 ] || fail "HOME unset: status $status, not 1"
grep -q "HOME is not set" "$home/err" || fail "HOME unset: no clear message"
[ $had_root_folder = yes ] || [ ! -e /.local/share/varlo ] || fail "HOME unset: a folder at /"

# A relative XDG_DATA_HOME is ignored, as the XDG rules say.
mkdir "$home/cwd"
(cd "$home/cwd" && no_display env HOME="$home/h2" XDG_DATA_HOME=rel "$prefix/bin/varlo") || true
grep -q "This game requires" "$home/out" || fail "relative XDG_DATA_HOME: the game did not run"
[ -f "$home/h2/.local/share/varlo/lucky.set" ] || fail "relative XDG_DATA_HOME: not ignored"
[ ! -e "$home/cwd/rel" ] || fail "relative XDG_DATA_HOME was used"

# Bundled files that cannot be copied (a file size limit far below them): the
# game names each, still starts, and leaves no part of any.
set +e
(ulimit -f 1 && no_display env HOME="$home/h3" XDG_DATA_HOME= "$prefix/bin/varlo")
set -e
grep -q "could not copy the bundled lucky.set" "$home/err" || fail "an uncopied set was not reported"
grep -q "This game requires" "$home/out" || fail "the game did not start without its sets"
for f in "$home/h3/.local/share/varlo"/* "$home/h3/.local/share/varlo"/.*; do
  [ -f "$f" ] || continue
  cmp -s "$f" "$prefix/share/varlo/$(basename "$f")" || fail "$(basename "$f") is left half-copied"
done

# --reset-window forgets the window's place, then starts the game (here
# without a display, so no window of this run keeps a place of its own).
mkdir -p "$home/config/varlo"
printf 'width=800\nheight=600\n' >"$home/config/varlo/window.conf"
no_display env XDG_CONFIG_HOME="$home/config" "$prefix/bin/varlo" --reset-window || true
[ ! -e "$home/config/varlo/window.conf" ] || fail "--reset-window kept window.conf"
grep -q "forgotten" "$home/err" || fail "--reset-window did not say so"
grep -q "This game requires" "$home/out" || fail "--reset-window did not start the game"
mkdir -p "$home/.config/varlo"
: >"$home/.config/varlo/window.conf"
no_display env XDG_CONFIG_HOME=relative "$prefix/bin/varlo" --reset-window || true
[ ! -e "$home/.config/varlo/window.conf" ] || fail "--reset-window: a relative XDG_CONFIG_HOME was used"
mkdir "$home/config/varlo/window.conf"
no_display env XDG_CONFIG_HOME="$home/config" "$prefix/bin/varlo" --reset-window || true
grep -q "could not forget the window's place" "$home/err" || fail "--reset-window: a folder was not reported"
grep -q "This game requires" "$home/out" || fail "--reset-window: the game did not start after all"
echo "install: ok"
