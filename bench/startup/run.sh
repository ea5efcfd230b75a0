#!/usr/bin/env bash
# Start-up benchmark under Xvfb: process start to first frame presented, walkthrough against a
# minimal SDL2 OpenGL program. usage: bench/startup/run.sh [build folder] [rounds]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display "$build/bench/startup/startup_bench" "$build/libswap_probe.so" \
  "$build/walkthrough" "$build/run" "$build/bench/startup/minimal_gl_window" "$rounds"
