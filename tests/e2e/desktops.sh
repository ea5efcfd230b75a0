# Sourced by the end-to-end scripts after e2e_common.sh: starts one of the desktops users run the
# walk-through on, each on a display of its own, and says what its window manager does.
#
#   start_desktop <desktop> <width>x<height>
#
# Desktops (the rows of the desktop matrix):
#   mutter-x11       GNOME's window manager in its X11 mode, on Xvfb; skipped where mutter has no
#                    X11 mode any more
#   openbox, xfwm4, fluxbox, icewm
#                    stacking window managers on Xvfb (fluxbox maximises a window only after mapping it)
#   i3               a tiling window manager on Xvfb: it gives the window a tile, minimises nothing and
#                    decides the size itself
#   mutter-xwayland  GNOME's compositor in its Wayland mode, headless; the program through Xwayland, as
#                    a GNOME Wayland session runs it by default
#   mutter-wayland   the same compositor without X; the program native (SDL_VIDEODRIVER=wayland)
#
# Sets: window_system (x11 or wayland), has_work_area, minimises (the window system reports minimising),
# places (the restored window is the form's outer size, centred), and exports what the program needs
# to reach the desktop. Every process started here ends with the script.

desktop_home=
desktop_pids=()
desktop_sleeper=

# Managers end once their display has gone (mutter in its Wayland mode once its sleeper has), and a
# session bus started by dbus-run-session ends with the manager it runs. Each is waited for ten
# seconds, then killed.
stop_desktop() {
  [ -n "$desktop_sleeper" ] && kill "$desktop_sleeper" 2>/dev/null
  local pid manager
  for pid in "${desktop_pids[@]}"; do
    manager=$(cat "$desktop_home/manager.$pid" 2>/dev/null)
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "the window manager did not end with its display: killed"
      [ -n "$manager" ] && kill -KILL "$manager" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  [ -n "$desktop_home" ] && rm -rf "$desktop_home"
}
cleanup_hooks+=(stop_desktop)

# Runs a window manager in the background with a home and a session bus of its own, so it neither
# reads nor writes the user's settings; its output goes to <out>/manager.log.
run_manager() {
  local pid_file=$desktop_home/manager.pending
  # shellcheck disable=SC2016 # expanded by the manager's shell
  (export HOME=$desktop_home XDG_CONFIG_HOME=$desktop_home/.config NO_AT_BRIDGE=1 GTK_A11Y=none
   exec dbus-run-session -- sh -c 'echo $$ >"$0" && exec "$@"' "$pid_file" "$@") >"$out/manager.log" 2>&1 &
  desktop_pids+=($!)
  # The manager's own process, for stop_desktop: dbus-run-session passes no signal on.
  for _ in $(seq 100); do [ -s "$pid_file" ] && break; sleep 0.1; done
  mv "$pid_file" "$desktop_home/manager.$!" 2>/dev/null
}

# Starts mutter in its Wayland mode, headless, with one virtual monitor, and takes over the
# environment it gives its clients: WAYLAND_DISPLAY, the session bus, and (unless --no-x11) the
# Xwayland display with the authority file mutter writes in XDG_RUNTIME_DIR. mutter runs until the
# command it was given, a sleeper, is killed.
start_mutter_wayland() {
  local size=$1; shift
  export XDG_RUNTIME_DIR=$desktop_home/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY
  local session=$desktop_home/session
  # shellcheck disable=SC2016 # expanded by the sleeper's shell
  run_manager mutter --wayland --headless --virtual-monitor "$size" "$@" -- \
    sh -c '{ echo "sleeper=$$"; env; } >"$0.partial" && mv "$0.partial" "$0" && exec sleep 100000' "$session"
  for _ in $(seq 600); do [ -s "$session" ] && break; sleep 0.1; done
  if [ ! -s "$session" ]; then
    echo "FAIL: mutter did not start in a minute"; cat "$out/manager.log"; exit 1
  fi
  desktop_sleeper=$(sed -n 's/^sleeper=//p' "$session")
  local name
  for name in WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DISPLAY XAUTHORITY; do
    if grep -q "^$name=" "$session"; then export "$name=$(sed -n "s/^$name=//p" "$session")"; else unset "$name"; fi
  done
}

# Skips the test (status 77) when a program the desktop needs is not installed.
need() {
  local program
  for program in dbus-run-session "$@"; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is missing (scripts/setup.sh installs it)"; exit 77; }
  done
}

start_desktop() {
  local desktop=$1 size=$2
  desktop_home=$(mktemp -d)
  window_system=x11 has_work_area=1 minimises=1 places=1
  case $desktop in
    mutter-x11)
      need mutter
      # Newer mutters have no X11 mode: they refuse the option, which the status of --help shows.
      if ! mutter --x11 --help >/dev/null 2>&1; then
        echo "SKIP: this mutter has no X11 mode (it refuses --x11); GNOME runs X11 programs through Xwayland only (the mutter-xwayland row)"
        exit 77
      fi
      start_display "$size"
      run_manager mutter --x11 --replace --sm-disable ;;
    openbox) need openbox; start_display "$size"; run_manager openbox --sm-disable ;;
    xfwm4) need xfwm4; start_display "$size"; run_manager xfwm4 --compositor=off ;;
    fluxbox) need fluxbox; start_display "$size"; run_manager fluxbox ;;
    icewm) need icewm; start_display "$size"; run_manager icewm ;;
    i3)
      need i3
      start_display "$size"
      # No bar and no programs of its own: only the window manager.
      printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$desktop_home/i3.config"
      run_manager i3 -c "$desktop_home/i3.config"
      has_work_area= minimises= places= ;;
    mutter-xwayland) need mutter Xwayland; start_mutter_wayland "$size" ;;
    mutter-wayland)
      need mutter
      start_mutter_wayland "$size" --no-x11
      export SDL_VIDEODRIVER=wayland
      window_system=wayland has_work_area= minimises= places= ;;
    *) echo "FAIL: no desktop called $desktop"; exit 1 ;;
  esac
}
