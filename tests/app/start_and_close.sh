#!/usr/bin/env bash
# The real program under Xvfb: its window "Form1" appears and it presents frames; it quits with status
# 0 and prints nothing on standard error when its window is closed, and again when it gets SIGTERM.
# When its X server goes away it ends with status 1 and says which display it lost.
# The swap probe (preloaded) counts the presented frames, so the test waits for frames, not for time;
# every wait is bounded by a minute (the end after a lost display by 10 s), which only a hung run
# reaches.
# usage: start_and_close.sh <walkthrough> <asset folder> <swap probe .so> <close helper> <source folder>
set -uo pipefail
program=$1
assets=$2
probe=$3
close_window=$4
. "$5/tests/support/xvfb.sh"
. "$5/tests/support/frames.sh"
start_xvfb || exit 1
scratch=$(mktemp -d)
PROGRAM=
trap 'kill "$XVFB_PID" 2>/dev/null; [ -n "$PROGRAM" ] && kill -KILL "$PROGRAM" 2>/dev/null; rm -rf "$scratch"' EXIT
errors=$scratch/stderr
frames_file=$scratch/frames
failures=0

frames() { presented_frames "$frames_file"; }

# Runs walkthrough in the asset folder and waits for its window "Form1" and for N presented frames.
start_program() {
  local frames_wanted=$1
  rm -f "$frames_file"
  (cd "$assets" && LD_PRELOAD=$probe SWAP_PROBE_COUNT=$frames_file exec "$program") 2>"$errors" &
  PROGRAM=$!
  WINDOW=""
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$PROGRAM" 2>/dev/null || { echo "FAIL: the program ended at start-up"; cat "$errors"; return 1; }
    [ -z "$WINDOW" ] && WINDOW=$(xdotool search --name '^Form1$' 2>/dev/null | head -1)
    [ -n "$WINDOW" ] && [ "$(frames)" -ge "$frames_wanted" ] && return 0
    sleep 0.1
  done
  [ -z "$WINDOW" ] && echo "FAIL: no window titled Form1 in a minute" \
                   || echo "FAIL: $(frames) of $frames_wanted frames presented in a minute"
  kill -0 "$XVFB_PID" 2>/dev/null || echo "  (the X server $DISPLAY has ended)"
  echo "  the program's standard error:"; cat "$errors"
  return 1
}

# Waits (a minute at most, or the seconds given) for the program to end; sets status, or fails when
# it goes on.
wait_exit() {
  local how=$1 deadline=$((SECONDS + ${2:-60}))
  while [ "$SECONDS" -lt "$deadline" ]; do kill -0 "$PROGRAM" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PROGRAM" 2>/dev/null; then
    echo "FAIL $how: still running ${2:-60} s later"
    kill -KILL "$PROGRAM"
    failures=$((failures + 1))
    return 1
  fi
  wait "$PROGRAM"
  status=$?
  PROGRAM=
}

check_exit() {
  local how=$1 status
  wait_exit "$how" || return
  if [ "$status" -ne 0 ] || [ -s "$errors" ]; then
    echo "FAIL $how: exit $status, standard error:"
    cat "$errors"
    failures=$((failures + 1))
  else
    echo "ok   $how: exit 0, nothing on standard error"
  fi
}

# A few frames: the start-up is over and the repaint timer is drawing when the close comes.
start_program 3 || exit 1
echo "ok   window Form1 presented $(frames) frames"
"$close_window" "$WINDOW"
check_exit "window closed"

start_program 3 || exit 1
kill -TERM "$PROGRAM"
check_exit "SIGTERM"

# Last, as it ends the display. Losing it, the program has nothing left to wait for: it ends at once,
# and 10 s only tell a hang.
start_program 3 || exit 1
lost=$DISPLAY
kill "$XVFB_PID"
if wait_exit "display lost" 10; then
  if [ "$status" -eq 1 ] && [ "$(cat "$errors")" = "walkthrough: lost the connection to the display $lost" ]; then
    echo "ok   display lost: exit 1, the display named on standard error"
  else
    echo "FAIL display lost: exit $status, standard error:"
    cat "$errors"
    failures=$((failures + 1))
  fi
fi

[ "$failures" -eq 0 ]
