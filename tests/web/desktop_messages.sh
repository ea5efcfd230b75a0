#!/usr/bin/env bash
# The messages the desktop program gives in a folder: it runs there on a private virtual display for
# the given number of frames, its message boxes answered as a user would, and prints its standard
# error, a line for each message ("walkthrough: [file: ]message").
# usage: desktop_messages.sh <walkthrough> <swap probe .so> <folder> <frames>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
source "$here/../support/xvfb.sh"
start_xvfb >/dev/null || exit 1
answer_message_boxes walkthrough &
answerer=$!
count=$(mktemp)
trap 'kill $answerer 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -f "$count"' EXIT
# Standard error alone goes on; a run that hangs is ended.
(cd "$3" && LD_PRELOAD=$probe SWAP_PROBE_COUNT=$count SWAP_PROBE_LIMIT=$4 timeout -k 5 60 "$program" 2>&1 >/dev/null)
