#!/usr/bin/env bash
# The window tests' waits, without a display: a wait whose condition waits
# in turn still ends, with its condition's answer, and a wait leaves its
# caller's variables alone.
#   session_waits_test.sh
set -u
session="$(dirname "$0")/xvfb_session.sh"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each case in a shell of its own, given 30 s: a wait that never ends fails
# its case instead of stopping the test.
run_case() {
  local name=$1 body=$2 status
  timeout 30 bash -c "source '$session'; $body"
  status=$?
  [ $status -eq 124 ] && fail "$name: still waiting after 30 s"
  [ $status -ne 124 ] && [ $status -ne 0 ] && fail "$name: status $status"
}

run_case "an inner wait that fails, in every try of a longer outer wait" '
  inner() { wait_for 2 false; }
  ! wait_for 5 inner'
run_case "an outer wait met at its third try, an inner wait in each" '
  seen=0
  inner() { seen=$((seen + 1)); wait_for 2 false; [ $seen -eq 3 ]; }
  wait_for 5 inner && [ $seen -eq 3 ]'
run_case "a held wait around a wait" '
  sleep 60 & pid=$!
  seen=0
  inner() { seen=$((seen + 1)); wait_for 2 false; [ $seen -eq 2 ]; }
  wait_held $pid 4 inner && [ $seen -eq 2 ]; status=$?
  kill $pid; exit $status'
run_case "the names a condition uses kept: tries, try, pid, status, i" '
  sleep 60 & held=$!
  tries=7 try=8 pid=9 status=10 i=11
  check() { [ $tries$try$pid$status$i = 7891011 ]; }
  wait_for 2 check && wait_held $held 2 check; result=$?
  kill $held; exit $result'

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "session waits: ok"
