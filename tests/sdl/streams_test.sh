#!/usr/bin/env bash
# The game in a real window under Xvfb with its standard streams in trouble,
# and F12 with a hostile user-dirs.dirs: standard error closed, or both
# streams into a pipe whose reader has gone (varlo 2>&1 | head -2), the
# game plays, F12 saves its picture, and SIGTERM saves the game with status
# 0; a user-dirs.dirs holding shell code is read, never run, so F12 neither
# freezes the game nor starts a program, and the picture is written whole
# under its own name, no temporary left. Under a file-size limit (ulimit -f
# 0) F12's picture fails as on a full disk: the game says so and goes on.
#   streams_test.sh VARLO SDL-END-FIXTURE
set -u
game=$(realpath "$1")
fixture=$(realpath "$2")

source "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
reader_pid=""
failures=0

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$reader_pid" ] && kill "$reader_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768
folder="$XDG_DATA_HOME/varlo"  # the game plays in its game folder

home="$work/home"
# A fresh folder and home; $1 says how the game's output goes.
start_game() {
  local how=$1
  rm -rf "$folder" "$home"
  mkdir -p "$folder" "$home/.config" "$home/Shots" "$work/bin"
  "$fixture" write "$folder"
  local run=(env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$home" PATH="$work/bin:/usr/bin:/bin"
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$game")
  case $how in
    closed-stderr)
      (cd "$folder" && exec "${run[@]}" >"$work/out" 2>&-) &
      ;;
    broken-pipe)
      rm -f "$work/pipe"
      mkfifo "$work/pipe"
      head -2 <"$work/pipe" >"$work/out" &
      reader_pid=$!
      (cd "$folder" && exec "${run[@]}" >"$work/pipe" 2>&1) &
      ;;
    file-size-limit)
      # The limit holds for every file the game writes, its output too if
      # that were a file: the output goes through a pipe to a reader outside.
      rm -f "$work/pipe"
      mkfifo "$work/pipe"
      cat <"$work/pipe" >"$work/err" &
      reader_pid=$!
      (cd "$folder" && ulimit -f 0 && exec "${run[@]}" >"$work/pipe" 2>&1) &
      ;;
    *)
      (cd "$folder" && exec "${run[@]}" >"$work/out" 2>"$work/err") &
      ;;
  esac
  game_pid=$!
  if ! wait_for 100 find_window; then
    fail "$how: no window named Varlo appeared"; explain_no_window "$game_pid"
    game_pid=""; return 1
  fi
  sleep 0.5  # the about box is drawn
}

# F12, and the picture in the pictures folder within two seconds.
screenshot() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key F12
  wait_for 20 bash -c "ls '$home'/Shots/varlo-*.png >/dev/null 2>&1" ||
    { fail "$1: no picture in the pictures folder within two seconds"; return 1; }
}

# SIGTERM: the game ends with status 0 and the game saved, one stone from
# its end, as the fixture left it.
expect_saved_on_term() {
  kill -TERM "$game_pid"
  if ! wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null"; then
    fail "$1: the game did not end"; kill -9 "$game_pid"
  fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "$1: the game ended with status $status"
  local got
  got=$("$fixture" show "$folder" | tr '\n' ';')
  [ "$got" = "saved 71;" ] || fail "$1: the folder holds '$got'"
}

printf 'XDG_PICTURES_DIR="$HOME/Shots"\n' >"$work/user-dirs"

if start_game closed-stderr; then
  cp "$work/user-dirs" "$home/.config/user-dirs.dirs"
  screenshot "standard error closed"
  expect_saved_on_term "standard error closed"
fi

if start_game broken-pipe; then
  cp "$work/user-dirs" "$home/.config/user-dirs.dirs"
  wait_for 50 bash -c "! kill -0 $reader_pid 2>/dev/null" || fail "the pipe's reader never left"
  reader_pid=""
  screenshot "a broken pipe"  # its line to standard error meets the broken pipe
  expect_saved_on_term "a broken pipe"
fi

# Shell code in user-dirs.dirs, and an xdg-user-dir that would run it.
if start_game hostile-user-dirs; then
  printf '#!/bin/sh\ntouch "%s/ran"\necho /tmp\n' "$work" >"$work/bin/xdg-user-dir"
  chmod +x "$work/bin/xdg-user-dir"
  { cat "$work/user-dirs"; printf '$(sleep 20; touch "%s/ran")\n' "$work"; } >"$home/.config/user-dirs.dirs"
  if screenshot "shell code in user-dirs.dirs"; then
    [ ! -e "$work/ran" ] || fail "F12 ran a program or the file's shell code"
    [ -z "$(ls "$home/Shots" | grep -v '^varlo-[0-9-]*\.png$')" ] ||
      fail "the pictures folder holds more than the picture: $(ls "$home/Shots")"
    shot=$(ls "$home"/Shots/varlo-*.png | head -1)
    [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
      fail "the picture is no PNG"
    grep -q "screenshot saved as $shot" "$work/err" || fail "the terminal does not say where: $(cat "$work/err")"
  fi
  expect_saved_on_term "shell code in user-dirs.dirs"
fi

if start_game file-size-limit; then
  cp "$work/user-dirs" "$home/.config/user-dirs.dirs"
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key F12
  wait_for 100 grep -q "the screenshot could not be saved as $home/Shots/varlo-.*: File too large" "$work/err" ||
    fail "a file-size limit: F12 did not say its picture could not be saved: $(cat "$work/err")"
  kill -0 "$game_pid" 2>/dev/null || fail "a file-size limit: the game did not go on after F12"
  [ -z "$(ls "$home/Shots")" ] || fail "a file-size limit: the pictures folder holds $(ls "$home/Shots")"
  expect_saved_on_term "a file-size limit"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "streams window test: all checks passed"
