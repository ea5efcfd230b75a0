#!/usr/bin/env bash
# Start-up benchmark under Xvfb: process start to first frame presented, walkthrough against a
# minimal SDL2 OpenGL program, alternating.
# usage: bench/startup/run.sh [--timeline] [--mutter] [build folder] [rounds]
#   --timeline  prints the steps of one start of each program instead
#   --mutter    runs under GNOME's window manager (X11 mode), where the walkthrough opens maximised
set -euo pipefail
timeline= mutter=
while [[ "${1:-}" == --* ]]; do
  case $1 in
    --timeline) timeline=1 ;;
    --mutter) mutter=1 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
. "$(dirname "$0")/../../tests/support/xvfb.sh"
start_xvfb 1280x800 || exit 1
xvfb=$XVFB_PID
manager=
# Without its display mutter ends, and dbus-run-session then stops its session bus.
stop() {
  kill $xvfb 2>/dev/null
  [ -n "$manager" ] && for _ in $(seq 100); do kill -0 "$manager" 2>/dev/null || break; sleep 0.1; done
  return 0
}
trap stop EXIT
if [ -n "$mutter" ]; then
  dbus-run-session -- mutter --x11 --replace --sm-disable >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  echo "under mutter"
fi
bench=$build/bench/startup
if [ -n "$timeline" ]; then
  for program in "$build/walkthrough" "$bench/minimal_gl_window"; do
    "$bench/startup_bench" --timeline "$bench/libtimeline_probe.so" "$program" "$build/run"
  done
  exit 0
fi
"$bench/startup_bench" "$build/libswap_probe.so" "$build/walkthrough" "$build/run" "$bench/minimal_gl_window" "$rounds"
