# Sourced by test scripts: starts a private Xvfb display and exports DISPLAY. It sets XVFB_PID and a
# trap that stops the display when the script exits; a script with a trap of its own kills XVFB_PID.
#
#   start_xvfb [<width>x<height> [<log file>]]   (1280x800 and no log by default)
start_xvfb() {
  local size=${1:-1280x800} log=${2:-/dev/null}
  # Xvfb picks a free display itself and writes its number when it listens: scripts running side by
  # side never share a display, which picking a number here could not promise.
  local display_file
  display_file=$(mktemp)
  # -noreset: an X server resets when its last client leaves, and a program that connects meanwhile
  # is turned away; scripts start one program after another on the same display.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" >"$log" 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    echo "Xvfb did not start in 10 s" >&2
    [ -s "$log" ] && cat "$log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}

# Answers every message box of the program (windows titled $1) with Return, until killed.
answer_message_boxes() {
  local title=$1
  while true; do
    # The boxes carry their title only as a UTF-8 name, which xdotool's search does not read. SDL draws
    # a box itself (no window class) or, where zenity is installed, may have zenity show it (class
    # "zenity"): any class is taken.
    for window in $(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\": (" 'index($0, t) {print $1}'); do
      xdotool windowfocus "$window" key Return 2>/dev/null || true
    done
    sleep 0.2
  done
}
