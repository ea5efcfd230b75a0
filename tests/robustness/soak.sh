#!/usr/bin/env bash
# The real program, built with AddressSanitizer, draws 2000 frames with the generated assets under
# Xvfb and quits; LeakSanitizer then checks for leaks. Leaks owned by the GL driver and SDL are
# suppressed (lsan.supp says which and why); anything else fails.
# usage: soak.sh <build folder> <source folder> [frames]
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
frames=${3:-2000}
. "$source_dir/tests/support/xvfb.sh"
start_xvfb || exit 1
log=$(mktemp)
cd "$build/run"
start=$(date +%s)
ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0" \
LSAN_OPTIONS="suppressions=$source_dir/tests/robustness/lsan.supp:print_suppressions=1" \
LD_PRELOAD="$build/libswap_probe.so" SWAP_PROBE_COUNT="$log.count" SWAP_PROBE_LIMIT="$frames" \
  timeout -k 10 1500 "$build/walkthrough" 2>"$log"
status=$?
drawn=$(cat "$log.count" 2>/dev/null || echo 0)
echo "soak: $drawn frames in $(( $(date +%s) - start )) s, exit $status"
grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error|SUMMARY" "$log" | head -20
grep -A3 "Suppressions used" "$log" | head -20
if [ "$status" -ne 0 ] || [ "$drawn" -lt "$frames" ] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error" "$log"; then
  sed 's/^/    /' "$log" | head -60
  exit 1
fi
