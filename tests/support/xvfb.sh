# Shell helpers for the tests that open a real window, sourced by them:
#   wait_for TENTHS COMMAND...   waits up to TENTHS tenths of a second for
#                                COMMAND to succeed
#   start_xvfb WxH WORK          starts Xvfb on a display number of its own
#                                choosing (logs in WORK), exports DISPLAY and
#                                sets xvfb_pid; the caller kills it
wait_for() {
  local tries=$1
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_xvfb() {
  : >"$2/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$2/display" >"$2/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! wait_for 100 test -s "$2/display"; then
    echo "Xvfb did not start: $(cat "$2/xvfb.log")" >&2
    return 1
  fi
  DISPLAY=":$(head -1 "$2/display")"
  export DISPLAY
}
