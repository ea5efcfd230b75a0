#!/usr/bin/env bash
# Installs what is missing, builds the program and its assets (the tests and benchmarks are left to the
# test command) and opens the walk-through.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
TARGETS="walkthrough walkthrough_asset_files" scripts/build.sh -DCMAKE_BUILD_TYPE=Release
cd build/run
exec ../walkthrough
