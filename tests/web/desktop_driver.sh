#!/usr/bin/env bash
# The desktop program's side of the browser tests: the real walkthrough on a private Xvfb display,
# in a given folder, driven by commands read one a line on standard input, each answered with one
# line on standard output ("ok ..." or "error ..."). The page's side (page.mjs) takes the same
# commands, so one table of inputs drives both.
#
# usage: desktop_driver.sh <walkthrough> <folder> <swap probe .so> <output folder>
#
# On start it answers "ok <width> <height>" (the window's client size) once the program has drawn
# its start-up view. Then:
#   key <xdotool key name>       presses the key; answers after two more frames (a key is taken
#                                between two frames)
#   drag <x> <y> <dx>            drags with the left button from (x, y) across dx pixels, in steps
#   wheel <towards|away> <n>     turns the wheel n notches over the middle of the window
#   resize <width> <height>      makes the client area that size; answers once a frame is drawn
#                                with it
#   frames <n>                   waits for n more frames
#   shot <file.png>              saves the client area
#   count                        answers "ok <frames presented so far>"
# Keys and the mouse reach the window through the X server's test extension, as a user's would.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_common.sh
source "$here/../e2e/e2e_common.sh"
program=$(absolute "$1")
assets=$(absolute "$2")
probe=$(absolute "$3")
out=$(absolute "$4")
mkdir -p "$out"

answer() { echo "$*"; }

# Room for the largest size a test asks for.
start_display 1600x1000 >/dev/null
start_program desktop
window=$(find_window)
[ -n "$window" ] || { answer "error the window \"Form1\" did not appear"; exit 1; }
wait_view '[ "$view" = start-up ]' >/dev/null || { answer "error no start-up view"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
answer "ok $view_width $view_height"

after_input() {
  if wait_frames 2 >/dev/null; then answer ok; else answer "error no frames after the input"; fi
}

drag() {
  local x=$1 y=$2 dx=$3 step
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for step in $(seq 1 4); do
    xdotool mousemove --window "$window" $(( x + dx * step / 4 )) "$y"
  done
  xdotool mouseup 1
}

wheel() {
  local direction=$1 notches=$2 width height
  # X reports the wheel as buttons: 4 away from the user, 5 towards.
  local button=4
  [ "$direction" = towards ] && button=5
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
  xdotool mousemove --window "$window" $(( width / 2 )) $(( height / 2 )) click --repeat "$notches" --delay 50 "$button"
}

resize() {
  xdotool windowsize "$window" "$1" "$2"
  if wait_view "[ \$view_width = $1 ] && [ \$view_height = $2 ]" >/dev/null; then answer ok
  else answer "error no frame drawn at $1 x $2"; fi
}

while read -r command arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  set -- $arguments
  case $command in
    key) xdotool key "$1"; after_input ;;
    drag) drag "$1" "$2" "$3"; after_input ;;
    wheel) wheel "$1" "$2"; after_input ;;
    resize) resize "$1" "$2" ;;
    frames) if wait_frames "$1" >/dev/null; then answer ok; else answer "error no frames"; fi ;;
    count) answer "ok $(frames)" ;;
    shot) if import -window "$window" "$1" 2>/dev/null; then answer ok; else answer "error cannot save $1"; fi ;;
    *) answer "error unknown command $command" ;;
  esac
done
