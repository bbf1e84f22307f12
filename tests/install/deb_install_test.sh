#!/usr/bin/env bash
# The Debian package unpacked into a throwaway root (dpkg -x), checked for the
# games layout (the game itself in /usr/games, the tools in /usr/bin, the
# documents in /usr/share/doc/varlo) and the hardening of its programs, then
# started from there under Xvfb as a player would, with a deal named: the
# game fills its game folder from the package's data, the window opens, the
# title names the deal once the about box is gone, and SIGTERM ends the game
# as a Quit does.
#   deb_install_test.sh VARLO.DEB
set -u
deb=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=../sdl/xvfb_session.sh
. "$(dirname "$0")/../sdl/xvfb_session.sh"
fail() { echo "FAIL: $*"; exit 1; }  # stops at the first

root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
for f in usr/games/varlo usr/bin/varlo-setconv usr/bin/varlo-analyse \
         usr/share/games/varlo/lucky.set usr/share/games/varlo/instruct.sif \
         usr/share/man/man6/varlo.6.gz usr/share/man/man1/varlo-setconv.1.gz \
         usr/share/man/man1/varlo-analyse.1.gz \
         usr/share/applications/varlo.desktop usr/share/doc/varlo/copyright \
         usr/share/doc/varlo/changelog.gz usr/share/doc/varlo/README.md.gz \
         usr/share/icons/hicolor/48x48/apps/varlo.png; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
for f in usr/libexec usr/lib/games usr/share/varlo usr/games/varlo-setconv usr/games/varlo-analyse; do
  [ ! -e "$root/$f" ] || fail "$f is in the package: outside the games layout"
done
zcat "$root/usr/share/man/man6/varlo.6.gz" | grep -q '/usr/share/games/varlo' ||
  fail "the manual page does not give the package's data folder"

# Hardening: position-independent, full RELRO, stack protector, fortified calls.
for exe in usr/games/varlo usr/bin/varlo-setconv usr/bin/varlo-analyse; do
  elf="$root/$exe"
  readelf -h "$elf" | grep -q 'Type:.*DYN' || fail "$exe is not position-independent"
  readelf -l "$elf" | grep -q GNU_RELRO || fail "$exe has no RELRO"
  readelf -d "$elf" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "$exe is not bound now"
  readelf --dyn-syms -W "$elf" | grep -q '__stack_chk_fail' || fail "$exe has no stack protector"
  readelf --dyn-syms -W "$elf" | grep -qE '__[a-z]+_chk' || fail "$exe has no fortified calls"
done

"$root/usr/bin/varlo-analyse" --json --deal 1 | grep -q '^{"deal": 1, "placed": 6, "winnable": true, ' ||
  fail "the package's varlo-analyse does not analyse deal 1"

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb and xdotool are needed to start the game"
  exit 77
fi
start_xvfb 1024x768  # the window at 1x: screen pixels are window pixels
export HOME="$work/home" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

"$root/usr/games/varlo" --deal 42 >"$work/out" 2>"$work/err" &
game_pid=$!
wait_for 200 find_window || fail "no window; the game said: $(cat "$work/err" "$work/out")"
folder="$HOME/.local/share/varlo"
for f in lucky.set numbers.set contrast.set patterns.set instruct.sif; do
  cmp -s "$folder/$f" "$root/usr/share/games/varlo/$f" || fail "$f was not seeded from the package"
done
if command -v xprop >/dev/null 2>&1; then
  xprop -id "$window" _NET_WM_ICON | head -1 | grep -q "Icon (64 x 64)" || fail "the window has no icon"
fi
# The game writes its hall of fame in the folder when it starts there.
wait_for 100 test -f "$folder/hiscore.dat" || fail "the game did not run in its game folder"
# The named deal is the game's: the title says so once the about box is
# clicked away (at a place where no command lies, so a click that comes
# early, or one more, does nothing else) and the game is dealt.
titled=no
for _ in $(seq 20); do
  xdotool mousemove --window "$window" 600 300 click 1
  if wait_for 10 xdotool search --name '^Varlo - deal 42$' >/dev/null; then titled=yes; break; fi
done
[ $titled = yes ] || fail "the title never named deal 42: $(xdotool getwindowname "$window")"
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
game_pid=""
[ $status -eq 0 ] || fail "SIGTERM: status $status; $(cat "$work/err")"
grep -q "Thank you for playing Varlo" "$work/out" || fail "no farewell: $(cat "$work/out")"
echo "package: ok"
