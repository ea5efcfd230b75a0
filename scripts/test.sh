#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=build-test scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWALKTHROUGH_WERROR=ON
ctest --test-dir build-test --output-on-failure -j2
