#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for the given number of seconds (default 60), seeded with the generated
# assets and the hand-made cases in fuzz/corpus/. Fails on any finding.
# usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ BUILD_DIR=build-fuzz scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWALKTHROUGH_FUZZ=ON -DWALKTHROUGH_SANITIZE=ON -DWALKTHROUGH_TESTS=OFF -DWALKTHROUGH_BENCH=OFF
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each fuzzer writes its report to a file of its own; the reports are printed in a fixed order.
run_fuzzer() {
  local name=$1 seeds=$2 pattern=$3
  mkdir -p "$work/$name"
  cp fuzz/corpus/"$seeds"/* "$work/$name/"
  find build-fuzz/run -maxdepth 1 -name "$pattern" -exec cp {} "$work/$name/" \;
  {
    echo "== $name for $seconds s"
    build-fuzz/fuzz/"$name" "$work/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=262144 \
      -artifact_prefix="$work/$name-" -print_final_stats=1 2>&1 | grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|INFO: Running|fuzz: broken)|Done [0-9]+ runs' || true
  } > "$work/$name.report"
}
report() {
  local name=$1
  cat "$work/$name.report" || return 1
  local kind found=0
  for kind in crash leak timeout oom; do
    if compgen -G "$work/$name-$kind-*" >/dev/null; then
      mkdir -p build-fuzz/findings && cp "$work/$name-$kind"-* build-fuzz/findings/
      found=1
    fi
  done
  [ "$found" = 0 ] && return 0
  echo "$name: finding saved in build-fuzz/findings/"
  return 1
}
# Seeded with the hand-made cases and small compressed tubes in fuzz/corpus/gltf/, and our own sample
# walker (a skin, two animations, a PNG texture) with its Draco and meshopt copies, which lead into the
# decoders.
mkdir -p "$work/gltf_fuzzer" && build-fuzz/samples/walkthrough_gltf_samples "$work/gltf_fuzzer"
# Two at a time: each fuzzer runs in one process, and a CI machine has two cores.
run_fuzzer gms_fuzzer gms '*.gms' & run_fuzzer bitmap_fuzzer bmp '*.bmp' & wait
run_fuzzer bitmap_decode_fuzzer bmp '*.bmp' & run_fuzzer gltf_fuzzer gltf '*.gltf' & wait
status=0
for name in gms_fuzzer bitmap_fuzzer bitmap_decode_fuzzer gltf_fuzzer; do report "$name" || status=1; done
exit $status
