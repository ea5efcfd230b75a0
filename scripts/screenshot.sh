#!/usr/bin/env bash
# Takes a screenshot of the real walk-through: starts the built program in its asset folder on a
# virtual X display, lets it draw, optionally presses keys, and saves the window as a PNG.
#   scripts/screenshot.sh [output.png] [key ...]
#   e.g. scripts/screenshot.sh docs/screenshot.png Left Left Up
# Keys are xdotool key names (Left, Right, Up, Down, space, 2, 3); "frames:N" waits for N more frames
# instead.
#
# Every wait counts the frames the program presents, never seconds: each repaint tick draws one, and
# the door and lift timers tick at the same pace (a door swings open in 27 ticks, a lift ride takes
# 51), so a slow machine takes the same picture, only later. Only the pose of the animated model at
# the centre, which plays one of its frames per drawn frame, differs from run to run.
# FRAMES (default 60) is the frames drawn before the first key, KEY_FRAMES (default 2) the frames
# after each key (a key is taken between two frames, so two frames later it has been seen),
# SETTLE_FRAMES (default 30) the frames after the last. BUILD_DIR (default build) is the build folder,
# built first when it has no program. RUN_DIR (default BUILD_DIR/run) is the folder the program runs
# in and reads its files from: a copy of the run folder with your own models, say.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$(pwd)
build_dir=${BUILD_DIR:-build}
output=${1:-docs/screenshot.png}
shift || true
case $output in /*) ;; *) output="$root/$output" ;; esac

[ -x "$build_dir/walkthrough" ] || BUILD_DIR="$build_dir" scripts/build.sh || exit 1
cmake --build "$build_dir" --target walkthrough walkthrough_asset_files swap_probe >/dev/null || exit 1
mkdir -p "$(dirname "$output")"

# The end-to-end tests' own helpers: a private virtual display, the program started with the swap
# probe (it counts the presented frames) and the waits for frames. They read program, assets, probe
# and out.
# shellcheck source=tests/e2e/e2e_common.sh
source tests/e2e/e2e_common.sh
program=$(absolute "$build_dir/walkthrough")
assets=$(absolute "${RUN_DIR:-$build_dir/run}")
probe=$(absolute "$build_dir/libswap_probe.so")
out=$(mktemp -d)
remove_scratch() { rm -rf "$out"; }
cleanup_hooks+=(remove_scratch)

given_up() {
  echo "$1" >&2
  [ -s "$out/screenshot.log" ] && { echo "--- the program's output:" >&2; cat "$out/screenshot.log" >&2; }
  exit 1
}

start_display >&2
start_program screenshot
window=$(find_window)
[ -n "$window" ] || given_up "the program's window did not appear"

wait_frames "${FRAMES:-60}" >&2 || given_up "the program stopped drawing before the first key"
for key in "$@"; do
  case $key in
    frames:*) wait_frames "${key#frames:}" >&2 || given_up "the program stopped drawing (at $key)" ;;
    *)
      xdotool key --window "$window" "$key"
      wait_frames "${KEY_FRAMES:-2}" >&2 || given_up "the program stopped drawing after the key $key"
      ;;
  esac
done
wait_frames "${SETTLE_FRAMES:-30}" >&2 || given_up "the program stopped drawing after the last key"
import -window "$window" "$output" || given_up "the window could not be saved"
echo "wrote $output"
