#!/usr/bin/env bash
# The page benchmark (page_bench.mjs): the page's frame time against the desktop program's and
# against the floor page's, at one size, alternating. Needs a build with the benchmarks (the program,
# the swap probe, frame_capture), the site scripts/web.sh builds, and what tests/web/setup.sh installs.
# usage: bench/web/run.sh [build folder] [--site <folder>] [--size 1280x720] [--rounds 5] [--seconds 5]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
shift || true
"$root/tests/web/setup.sh"
cmake --build "$build" --target walkthrough swap_probe frame_capture >/dev/null
exec node "$root/bench/web/page_bench.mjs" --site "$root/build-web/site" --walkthrough "$build/walkthrough" \
  --probe "$build/libswap_probe.so" --capture "$build/bench/web/frame_capture" --out "$build/bench/web/out" "$@"
