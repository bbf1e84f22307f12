# What the window tests share, sourced by each: the tools they need, counted
# failures, waiting for a condition, Xvfb on a free display, and finding the
# game's window. The test sets $work (its scratch folder) and failures=0.

# Skips the test (status 77) when one of the named programs is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (the window test needs Xvfb, xdotool and ImageMagick)"
      exit 77
    fi
  done
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb on a free display number of its own choosing, a desktop of $1 (WxH)
# at a depth of $2 bits (24 unless given).
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x${2:-24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! wait_for 100 test -s "$work/display"; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  # The window keeps its place in the configuration folder: the test's own.
  export XDG_CONFIG_HOME="$work/config"
}

find_window() {
  window=$(xdotool search --onlyvisible --name '^Varlo$' 2>/dev/null | head -1)
  [ -n "$window" ]
}
