#!/usr/bin/env bash
# Alternates the building's frame drawn by Mesa's fixed-function GL and by the fixed-function layer
# on Mesa's OpenGL ES 3.0, RUNS times each (default 7), and prints each one's median frame time and
# the spread (least to most) of the runs' medians, with the machine's load.
# Usage: bench/fixedgl/frame_bench.sh [build folder] [frames a run]
set -euo pipefail
build=${1:-build-test}
frames=${2:-200}
runs=${RUNS:-7}
bench="$build/bench/fixedgl"
uptime
declare -A medians
for ((i = 0; i < runs; i++)); do
  for pipeline in mesa layer; do
    read -r name value < <("$bench/fixedgl_frame_bench_$pipeline" "$build/run" "$frames")
    medians[$name]+="$value "
  done
done
for name in mesa layer; do
  # shellcheck disable=SC2086 # the runs' medians, one word each
  printf '%s\n' ${medians[$name]} | sort -g | awk -v name="$name" '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%-6s median %.2f ms a frame, runs from %.2f to %.2f ms (%d runs)\n", name, m, v[1], v[NR], NR }'
done
uptime
