#!/usr/bin/env bash
# End to end: the real walkthrough program on a virtual X display (Xvfb, no window manager), in the
# folder of the generated assets, driven with xdotool like a user at the keyboard.
#
# usage: walkthrough_e2e.sh <walkthrough> <asset folder> <swap probe .so> <close helper> <output folder>
#
# The swap probe (preloaded) counts the frames the program presents, so the test waits for frames
# rather than for guessed times. Screenshots of every stage are left in the output folder.
# Exit status: 0 passed, 1 failed, 77 skipped (no generated assets).
set -uo pipefail

mkdir -p "$5"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
program=$(absolute "$1")
assets=$(absolute "$2")
probe=$(absolute "$3")
close_window=$(absolute "$4")
out=$(absolute "$5")
rm -f "$out"/*.png "$out"/*.log "$out"/frames

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

for file in "Tor3.gms" "Диван.gms" "casual02_m_251.bmp" "Дверь.bmp" "123321.bmp"; do
  if [ ! -f "$assets/$file" ]; then
    echo "SKIP: the generated assets are missing ($assets/$file)"
    exit 77
  fi
done

# --- the virtual display ---------------------------------------------------------------------------
display_file=$out/display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>"$out/xvfb.log" &
xvfb_pid=$!
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
if [ ! -s "$display_file" ]; then
  echo "FAIL: Xvfb did not start"; cat "$out/xvfb.log"; exit 1
fi
export DISPLAY=:$(head -n1 "$display_file")
echo "display $DISPLAY"

# --- helpers ---------------------------------------------------------------------------------------
frames_file=$out/frames
# The probe rewrites the file after every frame, so a read may catch it empty: read again.
frames() {
  local count
  for _ in $(seq 100); do
    count=$(cat "$frames_file" 2>/dev/null)
    [[ "$count" =~ ^[0-9]+$ ]] && { echo "$count"; return; }
    sleep 0.01
  done
  echo 0
}

start_program() {
  rm -f "$frames_file"
  (cd "$assets" && LD_PRELOAD=$probe SWAP_PROBE_COUNT=$frames_file exec "$program") >"$out/$1.log" 2>&1 &
  program_pid=$!
}

# Waits until the program has presented N more frames; fails after 60 seconds without them.
wait_frames() {
  local target=$(( $(frames) + $1 ))
  for _ in $(seq 600); do
    [ "$(frames)" -ge "$target" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended"; return 1; }
    sleep 0.1
  done
  echo "no frames for a minute (stuck at $(frames)); a message box open?"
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

keys() { xdotool key --delay 40 "$@"; }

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
# taken here over more than a cycle are set aside.
learn_animation() {
  shot idle-0
  convert "$out/idle-0.png" -threshold 100% "$out/mask-animated.png"
  for i in 1 2 3 4 5 6 7 8; do
    wait_frames 5
    shot idle-$i
    diff_mask "$out/idle-0.png" "$out/idle-$i.png" "$out/mask-idle.png"
    convert "$out/mask-animated.png" "$out/mask-idle.png" -compose lighten -composite "$out/mask-animated.png"
  done
  convert "$out/mask-animated.png" -morphology dilate disk:10 "$out/mask-animated.png"
  rm -f "$out"/idle-*.png "$out/mask-idle.png"
}

# --- start-up ---------------------------------------------------------------------------------------
start_program run
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
  echo "FAIL: no window \"Form1\" appeared"; cat "$out/run.log"; exit 1
fi
pass "the window \"Form1\" appeared ($(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s ", $2}'))"
wait_frames 30 || { fail "the program does not draw"; cat "$out/run.log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 5 5

shot 01-start
colours=$(convert "$out/01-start.png" -format %k info:)
[ "$colours" -gt 50 ] && pass "the first picture shows the building ($colours colours)" \
                      || fail "the first picture is nearly flat ($colours colours)"

# The first key press of any kind puts the viewer's height on the stairs; do it now, so that later
# pictures differ only by what their keys do.
keys shift
wait_frames 5

# --- Space opens door 1 -----------------------------------------------------------------------------
learn_animation
shot 03-door-closed
keys space
wait_frames 60
shot 04-door-open
door=$(changed_outside_animation "$out/03-door-closed.png" "$out/04-door-open.png" door)
# From the start-up view door 1 shows in the upper half, beyond the far end of the stairs.
door_top=$(convert "$out/mask-door.png" -gravity north -crop 100%x50%+0+0 +repage \
  -format '%[fx:round(mean*w*h)]' info:)
if [ "$door" -gt 2000 ] && [ $(( door_top * 10 )) -ge $(( door * 9 )) ]; then
  pass "Space opened door 1 ($door pixels changed, $door_top of them in the upper half)"
else
  fail "Space: $door pixels changed, $door_top of them in the upper half where door 1 is"
fi

# --- Up arrows walk forward -------------------------------------------------------------------------
learn_animation
keys Up Up Up Up Up Up Up Up Up Up
wait_frames 10
shot 05-walked
walk=$(changed_outside_animation "$out/04-door-open.png" "$out/05-walked.png" walk)
[ "$walk" -gt 20000 ] && pass "ten Up arrows moved the view ($walk pixels changed)" \
                     || fail "ten Up arrows changed only $walk pixels"

# --- to the lift and down to level 2 ----------------------------------------------------------------
# Twenty Down arrows undo the ten Up arrows. The start-up view left the heading at -50: eight Left
# arrows face -90, where 45 steps carry the viewer 9 units along the room to the lift; eighteen Right
# arrows face 0, and two steps go through the open door 1 into the lift-call zone.
keys Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
keys Left Left Left Left Left Left Left Left
for _ in 1 2 3 4 5; do keys Up Up Up Up Up Up Up Up Up; done
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys Up Up
wait_frames 10
learn_animation
shot 06-at-the-lift
keys 2
wait_frames 120
shot 07-level-2
ride=$(changed_outside_animation "$out/06-at-the-lift.png" "$out/07-level-2.png" ride)
[ "$ride" -gt 50000 ] && pass "\"2\" rode the lift down ($ride pixels changed)" \
                      || fail "\"2\" changed only $ride pixels"

# The trip back: "3" on level 2 carries the viewer up by the same amount, so the picture is the one
# before the ride, down to the pixel outside the animated model.
keys 3
wait_frames 120
shot 08-back-on-level-3
back=$(changed_outside_animation "$out/06-at-the-lift.png" "$out/08-back-on-level-3.png" back)
[ "$back" -lt 500 ] && pass "\"3\" rode the lift back to the same picture ($back pixels differ)" \
                    || fail "after the ride back $back pixels differ from the picture before the ride"

# --- a drag turns the view ---------------------------------------------------------------------------
xdotool mousemove --window "$window" 300 240 mousedown 1 mousemove --window "$window" 360 240 \
  mousemove --window "$window" 400 250 mouseup 1
wait_frames 5
shot 09-dragged
drag=$(changed_outside_animation "$out/08-back-on-level-3.png" "$out/09-dragged.png" drag)
[ "$drag" -gt 20000 ] && pass "a drag turned the view ($drag pixels changed)" \
                     || fail "a drag changed only $drag pixels"

# --- closing the window ends the program with status 0 -----------------------------------------------
"$close_window" "$window"
wait_exit 20
[ "$exit_status" = 0 ] && pass "closing the window ended the program with status 0" \
                       || fail "closing the window: status $exit_status"

# --- SIGTERM ends it with status 0 too ---------------------------------------------------------------
start_program sigterm
if timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null 2>&1 && wait_frames 10; then
  kill -TERM "$program_pid"
  wait_exit 20
  [ "$exit_status" = 0 ] && pass "SIGTERM ended the program with status 0" || fail "SIGTERM: status $exit_status"
else
  fail "the second run did not start"
fi

echo "screenshots: $out"
[ "$failures" -eq 0 ] && echo "all end-to-end checks passed" && exit 0
echo "$failures end-to-end check(s) failed"
for log in "$out"/run.log "$out"/sigterm.log; do [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }; done
exit 1
