#!/usr/bin/env bash
# Takes a screenshot of the real walk-through: starts the built program in its asset folder on a
# virtual X display, lets it draw, optionally presses keys, and saves the window as a PNG.
#   scripts/screenshot.sh [output.png] [key ...]
#   e.g. scripts/screenshot.sh docs/screenshot.png Left Left Up
# Keys are xdotool key names (Left, Right, Up, Down, space, 2, 3); "sleep:N" waits N seconds instead.
# BUILD_DIR (default build) is the build folder, built first when it has no program; WAIT (default 6)
# is the seconds of drawing before the first key, KEY_DELAY (default 0.3) the seconds after each key,
# SETTLE (default 3) the seconds after the last. RUN_DIR (default BUILD_DIR/run) is the folder the
# program runs in and reads its files from: a copy of the run folder with your own models, say.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_dir=${BUILD_DIR:-build}
output=${1:-docs/screenshot.png}
shift || true
case $output in /*) ;; *) output="$root/$output" ;; esac

[ -x "$build_dir/walkthrough" ] || BUILD_DIR="$build_dir" scripts/build.sh
cmake --build "$build_dir" --target walkthrough walkthrough_asset_files >/dev/null
mkdir -p "$(dirname "$output")"

# Xvfb picks a free display number itself and reports it, so several runs can share a machine.
number_file=$(mktemp)
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$number_file"
}
trap cleanup EXIT

for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
[ -s "$number_file" ] || { echo "the virtual display did not start" >&2; exit 1; }
display=":$(head -n 1 "$number_file")"

program=$(cd "$build_dir" && pwd)/walkthrough
(cd "${RUN_DIR:-$build_dir/run}" && DISPLAY="$display" exec "$program") &
program_pid=$!
window=$(DISPLAY="$display" timeout 30 xdotool search --sync --name '^Form1$' | head -n 1)
[ -n "$window" ] || { echo "the program's window did not appear" >&2; exit 1; }

sleep "${WAIT:-6}"
for key in "$@"; do
  case $key in
    sleep:*) sleep "${key#sleep:}" ;;
    *)
      DISPLAY="$display" xdotool key --window "$window" "$key"
      sleep "${KEY_DELAY:-0.3}"
      ;;
  esac
done
sleep "${SETTLE:-3}"
kill -0 "$program_pid" 2>/dev/null || { echo "the program ended before the screenshot" >&2; exit 1; }
DISPLAY="$display" import -window "$window" "$output"
echo "wrote $output"
