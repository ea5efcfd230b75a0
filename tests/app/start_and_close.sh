#!/usr/bin/env bash
# The real program under Xvfb: its window "Form1" appears; it quits with status 0 and prints nothing
# on standard error when its window is closed, and again when it gets SIGTERM.
# usage: start_and_close.sh <build folder> <source folder>
set -uo pipefail
build=$(cd "$1" && pwd)
. "$2/tests/support/xvfb.sh"
start_xvfb || exit 1
cd "$build/run"
failures=0

# start_program: runs walkthrough in the background and waits for its window; sets PROGRAM and WINDOW.
start_program() {
  "$build/walkthrough" 2>"$build/start_and_close.err" &
  PROGRAM=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --name '^Form1$' 2>/dev/null | head -1)
    [ -n "$WINDOW" ] && return 0
    sleep 0.1
  done
  echo "FAIL: no window titled Form1"
  return 1
}

check_exit() {
  local how=$1 status
  for _ in $(seq 100); do kill -0 "$PROGRAM" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PROGRAM" 2>/dev/null; then
    echo "FAIL $how: still running"
    kill -9 "$PROGRAM"
    failures=$((failures + 1))
    return
  fi
  wait "$PROGRAM"
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$build/start_and_close.err" ]; then
    echo "FAIL $how: exit $status, standard error:"
    cat "$build/start_and_close.err"
    failures=$((failures + 1))
  else
    echo "ok   $how: exit 0, nothing on standard error"
  fi
}

start_program || exit 1
sleep 1
"$build/close_window" "$WINDOW"
check_exit "window closed"

start_program || exit 1
sleep 1
kill -TERM "$PROGRAM"
check_exit "SIGTERM"

[ "$failures" -eq 0 ]
