#!/usr/bin/env bash
# Installs what is missing, then runs the whole test suite:
#  1. a normal build with warnings as errors, and its tests (the browser tests among them, in headless
#     Chromium);
#  2. a build with AddressSanitizer and UndefinedBehaviorSanitizer, its tests, the bad-asset-folder
#     runs of the real program and a 2000-frame soak under LeakSanitizer;
#  3. each fuzzer for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
tests/web/setup.sh

echo "== the browser version, for the browser tests"
scripts/web.sh --no-serve

echo "== tests"
BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWALKTHROUGH_WERROR=ON
ctest --test-dir build-test --output-on-failure -j2 -LE robustness

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWALKTHROUGH_WERROR=ON \
  -DWALKTHROUGH_SANITIZE=ON -DWALKTHROUGH_BENCH=OFF
# Leaks are checked where they mean something: in the soak of the real program (which turns leak
# detection on for itself) and in the fuzzers. The unit tests make and drop many GL contexts, and the
# driver that Mesa unloads each time leaves allocations LeakSanitizer can no longer attribute.
export ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j2

echo "== fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
