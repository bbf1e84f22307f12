#!/usr/bin/env bash
# The game's command line from the outside: a deal that cannot be played is
# refused with the reason and the usage line on standard error and status 2,
# before any window opens or any folder is made; --help and --version answer
# on standard output.
set -uo pipefail
game=$1
fresh=$(mktemp -u)  # never made: no answer here makes a game folder
failures=0
check() {  # expected status, expected text on which stream, then the arguments
  local want=$1 stream=$2 text=$3; shift 3
  local out err status
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$fresh" "$game" "$@" >"$out" 2>"$err"
  status=$?
  local where=$out; [ "$stream" = err ] && where=$err
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" "$where" || [ -e "$fresh" ]; then
    echo "FAIL: varlo $*: status $status (want $want), stdout: $(cat "$out") stderr: $(cat "$err")"
    failures=$((failures + 1))
  fi
  rm -f "$out" "$err"
}
usage="Usage: varlo [--help] [--version] [--reset-window] [--deal N | --daily]"
for bad in "-1" "4294967296" "abc" "12x" "" "0x10"; do
  check 2 err "$usage" --deal "$bad"
  check 2 err "not '$bad'" --deal "$bad"
done
check 2 err "$usage" --deal
check 2 err "unknown option '--bogus'" --bogus
check 2 err "a deal is named twice" --daily --deal 5
check 0 out "$usage" --help
check 0 out "--daily" --help
check 0 out "--reset-window" -h
check 0 out "varlo 1.3" --version
check 2 err "unknown option 'extra'" --help extra
[ "$failures" -eq 0 ] && echo "game arguments: all cases passed"
exit $((failures > 0))
