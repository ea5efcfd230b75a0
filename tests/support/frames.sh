# Sourced by test scripts that run the program with the swap probe preloaded and its
# SWAP_PROBE_COUNT=<file>: the probe writes the number of frames presented so far to the file after
# every frame, so a script waits for frames rather than for guessed times.
#
#   presented_frames <file>                 prints the count (0 before the first frame)
#   wait_presented_frames <file> <n> <pid>  waits until the count reaches n; fails when the process
#                                           ends first, or after a minute without (a hung run)

# The probe rewrites the file after every frame, so a read may catch it empty: read again.
presented_frames() {
  local count
  for _ in $(seq 100); do
    count=$(cat "$1" 2>/dev/null)
    [[ "$count" =~ ^[0-9]+$ ]] && { echo "$count"; return; }
    [ -e "$1" ] || break
    sleep 0.01
  done
  echo 0
}

wait_presented_frames() {
  local file=$1 wanted=$2 pid=$3
  for _ in $(seq 600); do
    [ "$(presented_frames "$file")" -ge "$wanted" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
