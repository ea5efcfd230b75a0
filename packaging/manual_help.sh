#!/usr/bin/env bash
# What the build's copy of walkthrough ($MANUAL_PROGRAM) prints for --help and --version, as its manual
# page shows it: help2man runs this in place of the program. The usage ends with a note on where the
# files of the running copy are, which for the build's copy is the build's own folder; the note is left
# out here, and the page says where an installed copy keeps them.
set -o pipefail
"$MANUAL_PROGRAM" "$@" | sed -E '/^(This copy is not installed|The installed copies are in )/,/^$/{/^$/!d}'
