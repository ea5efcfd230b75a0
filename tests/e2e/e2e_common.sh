# Sourced by the end-to-end scripts: a private Xvfb display, the real program started with the swap
# probe preloaded (it counts presented frames, so the scripts wait for frames rather than for guessed
# times, and tells the view each frame was drawn with), screenshots and checks of known colours in them.
#
# The scripts take: <walkthrough> <asset folder> <swap probe .so> <helper program> <output folder>.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }

# Sets program, assets, probe, helper and out from the arguments (as absolute paths), empties the
# output folder and skips the test (status 77) when the generated assets are missing.
read_arguments() {
  mkdir -p "$5"
  program=$(absolute "$1")
  assets=$(absolute "$2")
  probe=$(absolute "$3")
  helper=$(absolute "$4")
  out=$(absolute "$5")
  rm -f "$out"/*.png "$out"/*.log "$out"/frames
  local file
  for file in "Tor3.gms" "Диван.gms" "casual02_m_251.bmp" "Дверь.bmp" "123321.bmp"; do
    if [ ! -f "$assets/$file" ]; then
      echo "SKIP: the generated assets are missing ($assets/$file)"
      exit 77
    fi
  done
}

# --- the virtual display and the program -----------------------------------------------------------
xvfb_pid=
program_pid=
cleanup_hooks=()
# Hooks run once the display is gone, so whatever still talks to it ends by itself first.
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  local hook
  for hook in "${cleanup_hooks[@]}"; do $hook; done
  wait 2>/dev/null
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# Starts a private Xvfb display of the given size (1024x768 by default: the picture checks were made
# there) and exports DISPLAY.
start_display() {
  start_xvfb "${1:-1024x768}" "$out/xvfb.log" || { echo "FAIL: Xvfb did not start"; exit 1; }
  xvfb_pid=$XVFB_PID
  trap cleanup EXIT
  echo "display $DISPLAY"
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/frames.sh"
frames_file=
frames() { presented_frames "$frames_file"; }

# Starts the program in the asset folder; its output goes to <out>/<name>.log.
start_program() {
  frames_file=$out/frames
  view_file=$out/view
  rm -f "$frames_file" "$view_file"
  (cd "$assets" && LD_PRELOAD=$probe SWAP_PROBE_COUNT=$frames_file SWAP_PROBE_VIEW=$view_file exec "$program") \
    >"$out/$1.log" 2>&1 &
  program_pid=$!
}

# The view the program drew its last presented frame with: sets view_width and view_height (the
# client size its last resize saw) and view (start-up, plain or turned: the base view with the
# start-up view's turns, with none, or with others).
read_view() {
  local swaps m
  view_width=0 view_height=0 view=none
  [ -s "$view_file" ] || return 1
  read -r swaps view_width view_height m < "$view_file" || return 1
  # The base view is a translation by (0, 0, -5); the start-up view turns it 55 degrees about x, then
  # 135 degrees about y. By column:
  local plain="1 0 0 0 0 1 0 0 0 0 1 0 0 0 -5 1"
  local start_up="-0.7071 0.5792 -0.4056 0 0 0.5736 0.8192 0 0.7071 0.5792 -0.4056 0 0 0 -5 1"
  view=turned
  matrix_is "$m" "$plain" && view=plain
  matrix_is "$m" "$start_up" && view=start-up
  return 0
}
# True when two lists of 16 numbers agree to within 0.001.
matrix_is() {
  awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, " "); split(b, y, " "); if (n != 16) exit 1;
    for (i = 1; i <= 16; ++i) { d = x[i] - y[i]; if (d > 0.001 || d < -0.001) exit 1 } }'
}

# Waits until the program presents a frame drawn with a view that makes the test (an expression of
# view, view_width and view_height) true; fails after a minute without one.
wait_view() {
  for _ in $(seq 600); do
    read_view && eval "$1" && return 0
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended"; return 1; }
    sleep 0.1
  done
  echo "waited a minute for $1: the view is $view at ${view_width} x ${view_height}"
  return 1
}

# The id of the program's window "Form1" once it is shown; empty after 30 seconds without it. The
# title alone is not the program's: a manager that draws frames in a client of its own titles them
# after the window they frame (mutter 48's mutter-x11-frames), so the window must also be the started
# program's, by the process id it declares (_NET_WM_PID). A search gives up at once when a window it
# looks at goes away meanwhile (window managers make and drop windows of their own as they start), so
# it is made again until it finds the window.
find_window() {
  local window
  for _ in $(seq 300); do
    window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Form1$' 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
}

# Waits until the program has presented N more frames; fails after 60 seconds without them.
wait_frames() {
  wait_presented_frames "$frames_file" $(( $(frames) + $1 )) "$program_pid" && return 0
  kill -0 "$program_pid" 2>/dev/null && echo "no frames for a minute (stuck at $(frames)); a message box open?" \
    || echo "the program ended"
  return 1
}

# Waits at most N seconds for the program to end; sets exit_status (to "running" if it goes on).
wait_exit() {
  exit_status=running
  for _ in $(seq $(( $1 * 10 ))); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      wait "$program_pid"
      exit_status=$?
      program_pid=
      return
    fi
    sleep 0.1
  done
}

shot() { import -window "$window" "$out/$1.png"; }

# --- colours of regions --------------------------------------------------------------------------
# A region is given in per cent of the picture: left top width height.
crop_region() {
  local w h
  read -r w h < <(identify -format '%w %h' "$1")
  echo "$(( w * $4 / 100 ))x$(( h * $5 / 100 ))+$(( w * $2 / 100 ))+$(( h * $3 / 100 ))"
}

# Mean colour of a region: "R G B", 0 to 255.
mean_colour() {
  convert "$1" -crop "$(crop_region "$@")" +repage \
    -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:
}

# True when every pixel of the region is the background's cyan (0, 255, 255).
all_cyan() {
  [ "$(convert "$1" -crop "$(crop_region "$@")" +repage \
    -format '%[fx:round(255*maxima.r)] %[fx:round(255*minima.g)] %[fx:round(255*minima.b)]' info:)" = "0 255 255" ]
}

# Checks that a region's mean colour satisfies a test on r, g and b (an arithmetic expression).
# usage: expect_colour <what> <picture> left top width height '<expression of r g b>'
expect_colour() {
  local what=$1 picture=$2 r g b
  read -r r g b < <(mean_colour "$picture" "$3" "$4" "$5" "$6")
  if (( $7 )); then pass "$what (mean $r $g $b)"; else fail "$what: mean colour $r $g $b fails $7"; fi
}

# --- changes between pictures ---------------------------------------------------------------------
# Pixels that differ by more than a few per cent between two screenshots, as a white-on-black mask.
diff_mask() { convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 6% "$3"; }
white_pixels() { convert "$1" -format '%[fx:round(mean*w*h)]' info:; }

# Pixels changed between two screenshots outside the parts that change by themselves (the animated
# model at the centre), learnt from two idle screenshots and widened a little.
changed_outside_animation() {
  diff_mask "$1" "$2" "$out/mask-change.png"
  convert "$out/mask-change.png" \( "$out/mask-animated.png" -negate \) -compose multiply -composite \
    "$out/mask-$3.png"
  white_pixels "$out/mask-$3.png"
}

# What changes without any input: the animated model at the centre, which plays a cycle of frames
# and is partly hidden by whatever stands in front of it. Pixels that change between idle pictures
# are set aside. A picture is taken when it is taken, so which frames of the cycle are seen is left
# to chance (more so on a loaded machine): pictures are taken until six in a row add next to nothing
# to the set (fewer than 100 pixels, edges that the widening at the end covers), and at most 40.
learn_animation() {
  shot idle-0
  convert "$out/idle-0.png" -threshold 100% "$out/mask-animated.png"
  local known=0 grown unchanged=0 pictures
  for pictures in $(seq 40); do
    wait_frames 3
    shot idle-next
    diff_mask "$out/idle-0.png" "$out/idle-next.png" "$out/mask-idle.png"
    convert "$out/mask-animated.png" "$out/mask-idle.png" -compose lighten -composite "$out/mask-animated.png"
    grown=$(white_pixels "$out/mask-animated.png")
    if [ "$grown" -ge $((known + 100)) ]; then unchanged=0; else unchanged=$((unchanged + 1)); fi
    known=$grown
    [ "$unchanged" -ge 6 ] && break
  done
  echo "the animated model: $known pixels in $pictures idle pictures"
  convert "$out/mask-animated.png" -morphology dilate disk:10 "$out/mask-animated.png"
  rm -f "$out"/idle-*.png "$out/mask-idle.png"
}

# Ends the script: a summary and the tails of the program's logs on failure.
finish() {
  echo "output (screenshots, logs): $out"
  [ "$failures" -eq 0 ] && echo "all end-to-end checks passed" && exit 0
  echo "$failures end-to-end check(s) failed"
  local log
  for log in "$out"/*.log; do [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }; done
  exit 1
}
