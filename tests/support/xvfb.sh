# Sourced by end-to-end test scripts: starts a private Xvfb display and exports DISPLAY; the display
# is stopped when the script exits.
start_xvfb() {
  local display
  for _ in $(seq 20); do
    display=$((200 + RANDOM % 700))
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
  done
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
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
