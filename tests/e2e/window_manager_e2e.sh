#!/usr/bin/env bash
# End to end under a real window manager: the real walkthrough program on a virtual X display with
# GNOME's window manager, mutter, in its X11 mode. The window opens maximised; minimised and restored
# it goes on drawing and has dropped the start-up view; unmaximised it has its restored outer size,
# centred on the screen; closed through the window manager the program ends with status 0.
#
# usage: window_manager_e2e.sh <walkthrough> <asset folder> <swap probe .so> <window_manager helper>
#                              <output folder>
# Exit status: 0 passed, 1 failed, 77 skipped (no generated assets, or no mutter).
set -uo pipefail

source "$(dirname "$0")/e2e_common.sh"
read_arguments "$@"
wm=$helper
if ! command -v mutter >/dev/null || ! command -v dbus-run-session >/dev/null; then
  echo "SKIP: mutter or dbus-run-session is missing (scripts/setup.sh installs them)"
  exit 77
fi
start_display

# --- the window manager, in a session bus of its own ------------------------------------------------
dbus-run-session -- mutter --x11 --replace --sm-disable >"$out/mutter.log" 2>&1 &
mutter_pid=$!
# Without its display mutter ends, and dbus-run-session then stops the session bus it started;
# killing dbus-run-session itself would leave that bus running.
stop_mutter() {
  for _ in $(seq 100); do kill -0 "$mutter_pid" 2>/dev/null || return 0; sleep 0.1; done
  echo "mutter did not end with its display"
  kill "$mutter_pid" 2>/dev/null
}
cleanup_hooks+=(stop_mutter)
if ! "$wm" wait-for-manager 60; then
  echo "FAIL: mutter did not take the screen"; cat "$out/mutter.log"; exit 1
fi
pass "mutter manages the screen"
read -r area_x area_y area_w area_h < <("$wm" workarea)
read -r screen_w screen_h < <("$wm" screen)

outer() { "$wm" "$window" outer; }

expect_fills_work_area() {
  local bounds
  bounds=$(outer)
  [ "$bounds" = "$area_x $area_y $area_w $area_h" ] && pass "$1: the window fills the work area ($bounds)" \
    || fail "$1: outer bounds $bounds, work area $area_x $area_y $area_w $area_h"
}

# The view with no turn of its own looks along the heading out of the building's side: the left
# edge of the picture is the cyan background. The start-up view looks down the stairs instead.
left_edge_is_sky() { all_cyan "$1" 0 10 4 70; }

# --- start-up: maximised ------------------------------------------------------------------------------
start_program run
window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL: no window \"Form1\" appeared"; cat "$out/run.log"; exit 1
fi
"$wm" "$window" wait maximized 30 && pass "the window opened maximised" || fail "the window is not maximised"
wait_frames 30 || { fail "the program does not draw"; finish; }
expect_fills_work_area "at start-up"
shot 01-start
left_edge_is_sky "$out/01-start.png" && fail "the start-up view shows the sky at the left edge" \
                                      || pass "the start-up view looks down the stairs"

# --- minimise, then restore ---------------------------------------------------------------------------
"$wm" "$window" minimize until minimized 30 && pass "the window minimised" || fail "the window did not minimise"
wait_frames 10 && pass "the program draws while minimised" || fail "the program stopped drawing when minimised"
"$wm" "$window" activate until maximized 30 && pass "restored, the window is maximised again" \
                                            || fail "restored, the window is not maximised"
wait_frames 30 || { fail "the program stopped drawing after the restore"; finish; }
pass "the program draws after the restore"
expect_fills_work_area "restored"
shot 02-restored
left_edge_is_sky "$out/02-restored.png" && pass "restoring dropped the start-up view (sky at the left edge)" \
                                        || fail "restored, the start-up view is still there"
expect_colour "restored: the lift shaft's grey wall right of the middle" "$out/02-restored.png" 52 20 10 50 \
  'r - b < 15 && b - r < 25 && g - r < 15 && r + g + b > 360'

# --- unmaximise: the restored bounds -------------------------------------------------------------------
if "$wm" "$window" unmaximize until outer=701x484 30; then
  read -r x y _ < <(outer)
  centred_x=$(( (screen_w - 701) / 2 )) centred_y=$(( (screen_h - 484) / 2 ))
  [ "$x $y" = "$centred_x $centred_y" ] && pass "unmaximised: 701 x 484 outer pixels centred at $x, $y" \
                                        || fail "unmaximised: at $x, $y, centred would be $centred_x, $centred_y"
else
  fail "unmaximised: the outer size is not 701 x 484"
fi
wait_frames 10 || fail "the program stopped drawing after unmaximising"
shot 03-unmaximised
left_edge_is_sky "$out/03-unmaximised.png" && pass "unmaximised: the view is the plain one" \
                                           || fail "unmaximised: no sky at the left edge"

# --- closing through the window manager ----------------------------------------------------------------
"$wm" "$window" close until gone 30 || fail "the window is still there"
wait_exit 20
[ "$exit_status" = 0 ] && pass "closing through the window manager ended the program with status 0" \
                       || fail "closing through the window manager: status $exit_status"

finish
