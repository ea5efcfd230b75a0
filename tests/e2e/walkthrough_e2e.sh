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

source "$(dirname "$0")/e2e_common.sh"
read_arguments "$@"
close_window=$helper
start_display

keys() { xdotool key --delay 40 "$@"; }

# --- start-up ---------------------------------------------------------------------------------------
start_program run
window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL: no window \"Form1\" appeared"; cat "$out/run.log"; exit 1
fi
pass "the window \"Form1\" appeared ($(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s ", $2}'))"
wait_frames 30 || { fail "the program does not draw"; cat "$out/run.log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 5 5

# The start-up view looks down the stairs: grey steps in the middle, the wooden floor at their foot,
# the cream wallpaper with dark red diamonds on the left, the pale green one on the right and the
# wooden door at the top.
shot 01-start
start=$out/01-start.png
expect_colour "grey steps in the middle" "$start" 30 55 35 15 'r - b < 40 && g - b < 30 && b - g < 10 && r + g + b > 300'
expect_colour "wooden floor at the foot of the stairs" "$start" 0 90 60 10 'r - g > 20 && g - b > 15 && r < 160'
expect_colour "cream wallpaper on the left" "$start" 0 20 12 35 'r - g > 10 && g - b > 10 && b > 100'
expect_colour "green wallpaper on the right" "$start" 85 35 15 25 'g - r > 8 && g - b > 8'
expect_colour "wooden door at the top" "$start" 36 0 18 10 'r - g > 25 && g - b > 20'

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
if [ -n "$(find_window)" ] && wait_frames 10; then
  kill -TERM "$program_pid"
  wait_exit 20
  [ "$exit_status" = 0 ] && pass "SIGTERM ended the program with status 0" || fail "SIGTERM: status $exit_status"
else
  fail "the second run did not start"
fi

finish
