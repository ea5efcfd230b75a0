#!/usr/bin/env bash
# The real program where no window can be had: with no display named, and with a display that does
# not answer, whether SDL's driver is named or left to SDL, it writes one line "walkthrough: ..." to
# standard error, nothing to standard output and no file, and ends with status 1.
# usage: without_a_display.sh <walkthrough>
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A display number that no server serves: no socket and no lock file for it.
unused_display() {
  local display
  for _ in $(seq 100); do
    display=$((200 + RANDOM % 700))
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || { echo ":$display"; return; }
  done
  echo ":999"
}

# check <what> <env arguments...>: runs the program in an empty folder with that environment.
check() {
  local what=$1 status lines
  shift
  mkdir "$scratch/run"
  (cd "$scratch/run" && exec env "$@" timeout 60 "$program") >"$scratch/out" 2>"$scratch/err"
  status=$?
  lines=$(wc -l <"$scratch/err")
  if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q '^walkthrough: .' "$scratch/err" \
     && [ ! -s "$scratch/out" ] && [ -z "$(ls -A "$scratch/run")" ]; then
    echo "ok   $what: exit 1, $(cat "$scratch/err")"
  else
    echo "FAIL $what: exit $status, $lines line(s) on standard error:"
    cat "$scratch/err"
    echo "standard output:"
    cat "$scratch/out"
    echo "files written: $(ls -A "$scratch/run")"
    failures=$((failures + 1))
  fi
  rm -rf "$scratch/run"
}

check "no display named" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
check "a display that does not answer" -u WAYLAND_DISPLAY DISPLAY="$(unused_display)" SDL_VIDEODRIVER=x11
# Without SDL_VIDEODRIVER SDL would fall back on drawing offscreen, unseen, for ever. An empty runtime
# folder: no Wayland compositor there (and no complaint from the Wayland library about a missing one).
mkdir "$scratch/runtime"
check "no display, no driver named" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$scratch/runtime"
check "a display that does not answer, no driver named" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  DISPLAY="$(unused_display)" XDG_RUNTIME_DIR="$scratch/runtime"

[ "$failures" -eq 0 ]
