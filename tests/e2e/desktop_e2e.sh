#!/usr/bin/env bash
# End to end on one desktop of the matrix (the desktops are in desktops.sh): the real walkthrough
# program as a user meets it there. It opens maximised (a tiling manager gives it a tile) and keeps
# the start-up view; minimised and restored it goes on drawing and has dropped the start-up view
# (where the window system reports minimising); unmaximised it has its restored size, centred on X11
# (where the manager decides sizes); closed through the window manager it ends with status 0.
#
# The view is read from the frames the program presents (the swap probe): the size its last resize saw
# and its base view, with or without the start-up view's turns.
#
# usage: desktop_e2e.sh <walkthrough> <asset folder> <swap probe .so> <window_manager helper>
#                       <compositor_keys helper> <output folder> <desktop> [<width>x<height>]
# Exit status: 0 passed, 1 failed, 77 skipped (no generated assets).
set -uo pipefail

source "$(dirname "$0")/e2e_common.sh"
source "$(dirname "$0")/desktops.sh"
read_arguments "$1" "$2" "$3" "$4" "$6"
wm=$helper
keys=$(absolute "$5")
desktop=$7
size=${8:-1024x768}
read -r screen_w screen_h <<<"${size/x/ }"
restored_w=701 restored_h=484

start_desktop "$desktop" "$size"
echo "desktop $desktop, $size, the program on $window_system"
if [ "$window_system" = x11 ]; then
  if ! "$wm" wait-for-manager 60 ${has_work_area:+workarea}; then
    echo "FAIL: $desktop did not take the screen"; cat "$out/manager.log"; exit 1
  fi
  pass "$desktop manages the screen"
fi

# The start-up view holds while no resize has come after it; one resize drops it for good.
expect_view() {
  read_view
  [ "$view" = "$1" ] && pass "$2: the $1 view at $view_width x $view_height" \
                     || fail "$2: the $view view at $view_width x $view_height, not the $1 one"
}

# --- on X11: the window manager's requests and answers ------------------------------------------------
client_size() { local x y w h; read -r x y w h < <("$wm" "$window" client); echo "$w $h"; }
# The program draws the whole client area the manager gave the window.
expect_drawn_size() {
  local w h
  read -r w h < <(client_size)
  read_view
  [ "$view_width $view_height" = "$w $h" ] && pass "$1: it draws the client area, $w x $h" \
                                           || fail "$1: it draws $view_width x $view_height of a client area of $w x $h"
}
# Maximised, the window covers the work area, and its client area lies within it: a manager may put
# the borders of a maximised window off the screen (icewm).
expect_fills_work_area() {
  local x y w h ax ay aw ah cx cy cw ch
  read -r x y w h < <("$wm" "$window" outer)
  read -r ax ay aw ah < <("$wm" workarea)
  read -r cx cy cw ch < <("$wm" "$window" client)
  if (( x <= ax && y <= ay && x + w >= ax + aw && y + h >= ay + ah &&
        cx >= ax && cy >= ay && cx + cw <= ax + aw && cy + ch <= ay + ah )); then
    pass "$1: the window fills the work area $ax $ay $aw $ah (outer $x $y $w $h)"
  else
    fail "$1: outer bounds $x $y $w $h, client area $cx $cy $cw $ch, work area $ax $ay $aw $ah"
  fi
}

# --- on Wayland: the compositor's shortcuts ---------------------------------------------------------
# Presses a key combination on the compositor until the test (see wait_view) holds, again every two
# seconds: the keys of a session that ends at once may go unread. Fails after a minute.
press_until() {
  local combination=$1 test=$2
  for _ in $(seq 30); do
    "$keys" "$combination" || return 1
    for _ in $(seq 20); do
      read_view && eval "$test" && return 0
      sleep 0.1
    done
  done
  echo "waited a minute for $test after $combination: the view is $view at $view_width x $view_height"
  return 1
}

# --- start-up: maximised, the start-up view kept ---------------------------------------------------
start_program run
if [ "$window_system" = x11 ]; then
  window=$(find_window)
  if [ -z "$window" ]; then
    fail "no window \"Form1\" appeared; $(frames) frames presented; the program waits in $(cat /proc/"$program_pid"/wchan 2>/dev/null)"
    xwininfo -root -tree | grep -E '"Form1"|children' | head -5
    finish
  fi
  if [ -n "$has_work_area" ]; then
    "$wm" "$window" wait maximized 30 && pass "the window opened maximised" || fail "the window is not maximised"
    wait_frames 30 || { fail "the program does not draw"; finish; }
    expect_fills_work_area "at start-up"
  else
    wait_frames 30 || { fail "the program does not draw"; finish; }
    read -r frame < <("$wm" "$window" frame)
    [ "$frame" = "0 0 $screen_w $screen_h" ] && pass "the window took its tile, the whole screen" \
                                             || fail "the window's tile is $frame, not the whole screen"
  fi
  expect_drawn_size "at start-up"
else
  # A title bar drawn by the program's toolkit, where it has one, takes some of the height.
  wait_view '[ $view_width = $screen_w ] && [ $view_height -gt $((screen_h - 64)) ]' \
    && pass "the window opened maximised ($view_width x $view_height)" \
    || { fail "the window is not maximised"; finish; }
fi
wait_frames 10 || { fail "the program stopped drawing"; finish; }
expect_view start-up "at start-up"

# --- minimise, then restore --------------------------------------------------------------------------
if [ -n "$minimises" ]; then
  "$wm" "$window" minimize until minimized 30 && pass "the window minimised" || fail "the window did not minimise"
  wait_frames 10 && pass "the program draws while minimised" || fail "the program stopped drawing when minimised"
  "$wm" "$window" activate until maximized 30 && pass "restored, the window is maximised again" \
                                              || fail "restored, the window is not maximised"
  wait_frames 30 || { fail "the program stopped drawing after the restore"; finish; }
  expect_fills_work_area "restored"
  expect_drawn_size "restored"
  expect_view plain "restored"
else
  echo "skip: the window system does not report minimising on $desktop"
fi

# --- unmaximise: the restored bounds ---------------------------------------------------------------
if [ "$window_system" = wayland ]; then
  # Wayland tells a client neither its borders nor its place: the client area is 701 x 484.
  press_until Super_L+Down "[ \"\$view_width \$view_height\" = \"$restored_w $restored_h\" ]" \
    && pass "unmaximised: $restored_w x $restored_h client pixels, placed by the compositor" \
    || fail "unmaximised: the client area is not $restored_w x $restored_h"
  wait_frames 10 || fail "the program stopped drawing after unmaximising"
  expect_view plain "unmaximised"
elif [ -n "$places" ]; then
  if "$wm" "$window" unmaximize until "outer=${restored_w}x$restored_h" 30; then
    # The size and the place are two requests to the manager, which may answer them one at a time.
    centred_x=$(( (screen_w - restored_w) / 2 )) centred_y=$(( (screen_h - restored_h) / 2 ))
    "$wm" "$window" wait "outer=${restored_w}x$restored_h+$centred_x+$centred_y" 10 >/dev/null
    read -r x y _ < <("$wm" "$window" outer)
    [ "$x $y" = "$centred_x $centred_y" ] \
      && pass "unmaximised: $restored_w x $restored_h outer pixels centred at $x, $y" \
      || fail "unmaximised: at $x, $y, centred would be $centred_x, $centred_y"
  else
    fail "unmaximised: the outer size is not $restored_w x $restored_h"
  fi
  wait_frames 10 || fail "the program stopped drawing after unmaximising"
  expect_drawn_size "unmaximised"
  expect_view plain "unmaximised"
else
  echo "skip: $desktop decides the window's size itself"
fi

# --- closing through the window manager --------------------------------------------------------------
if [ "$window_system" = wayland ]; then
  press_until Alt_L+F4 "! kill -0 $program_pid 2>/dev/null" || fail "Alt+F4 did not close the window"
else
  "$wm" "$window" close until gone 30 || fail "the window is still there"
fi
wait_exit 20
[ "$exit_status" = 0 ] && pass "closing through the window manager ended the program with status 0" \
                       || fail "closing through the window manager: status $exit_status"

finish
